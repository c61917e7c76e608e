// crisp.h: the crisp enlargement done on the processor, for renderers without a graphics card.
// It gives what the card path gives: the screen enlarged by whole numbers with nearest-
// neighbour sampling, then smoothly (bilinear) scaled to the picture rectangle; and it redoes
// only the rows that depend on screen rows that changed, so a moving pointer costs little.
#pragma once

#include <cstdint>

// Scale screens of sw x sh pixels to dw x dh from now on; the next crispscale does every row.
void crispsetup(int sw, int sh, int dw, int dh);

// Scale `src` (sw*sh pixels 0xAARRGGBB, row by row) into `dst` (dw*dh pixels, row by row).
// Rows of `dst` whose screen rows are as in the last call are left as they are; the band of
// rows written is [*y0, *y1), empty (false) when nothing changed.
bool crispscale(const uint32_t* src, uint32_t* dst, int* y0, int* y1);
