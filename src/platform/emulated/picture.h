// picture.h: the emulated VGA as a screen shows it: its colours as pixels, and what the screen
// last showed of it (the window's and the page's).
#pragma once

#include <cstdint>

#include "platform/emulated/vga.h"

// The current screen as 0xAARRGGBB pixels, vgawidth()*vgaheight() of them, row by row.
void picturergb(uint32_t* out);

// Rows y0 to y1 (not included) of the same as red, green, blue, alpha bytes, four a pixel (a
// canvas's order), each row at its place in out, which holds the whole screen; the others are
// left as they are.
void picturergba(uint8_t* out, int y0, int y1);

// Does the screen differ from the one last marked shown (video memory, DAC, palette
// registers, mode), or has the screen asked for it again (picturetouch)?
bool picturechanged();

// The band of screen rows [*y0, *y1) outside which the screen is as last marked shown (all
// rows when the colours, the mode or the whole picture changed; empty when nothing did).
void picturechangedrows(int* y0, int* y1);

// The screen as it is now has reached the screen.
void picturemarkshown();

// The screen lost or gained its contents (exposed, resized): show the screen again.
void picturetouch();

// From now on, when a new palette arrives while the one before it has not yet been on screen,
// `hold` is called first: the screen shows the pending one and holds it for one refresh, so
// quick palette sequences (the flash on a refused drop) are seen step by step. The colours a
// mode set loads are not a palette to hold. Null: palettes replace each other unseen.
void pictureholdeach(void (*hold)());
