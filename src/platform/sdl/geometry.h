// geometry.h: how the picture is scaled in the window, and the window's default size (where
// the picture sits and where the pointer is: picturerect.h).
#pragma once

#include "platform/emulated/picturerect.h"

// The size of the crisp intermediate image: the screen of srcw x srch scaled by whole
// numbers to at least dstw x dsth (nearest neighbour), which a smooth scale then brings to
// the picture rectangle; kept within maxw x maxh (0: no limit), and never below 1x.
void prescalesize(int srcw, int srch, int dstw, int dsth, int maxw, int maxh, int* w, int* h);

// The window's default size: 960x720, or the largest 4:3 size that fits availw x availh.
void defaultwindowsize(int availw, int availh, int* w, int* h);
