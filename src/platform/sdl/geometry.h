// geometry.h: where the picture sits in the window, how it is scaled, and where the pointer is.
#pragma once

// A rectangle in the window's drawable pixels.
struct picturerect {
    int x, y, w, h;
};

// The largest 4:3 rectangle centred in a drawable of outw x outh pixels (black bars around).
// Both modes fill it: 320x200 pixels are 1.2 times as tall as wide, 640x480 square.
picturerect picturefit(int outw, int outh);

// The size of the crisp intermediate image: the screen of srcw x srch scaled by whole
// numbers to at least dstw x dsth (nearest neighbour), which a smooth scale then brings to
// the picture rectangle; kept within maxw x maxh (0: no limit), and never below 1x.
void prescalesize(int srcw, int srch, int dstw, int dsth, int maxw, int maxh, int* w, int* h);

// The mouse-driver position of the drawable point (px, py): x 0..639, y 0..rows-1, clamped,
// so a pointer over the bars or outside the window sits on the nearest edge.
void pointermap(const picturerect& r, int px, int py, int rows, int* x, int* y);

// Is the drawable point over the picture (where the board draws its own pointer)?
bool pointeroverpicture(const picturerect& r, int px, int py);

// The window's default size: 960x720, or the largest 4:3 size that fits availw x availh.
void defaultwindowsize(int availw, int availh, int* w, int* h);
