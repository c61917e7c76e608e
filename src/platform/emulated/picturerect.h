// picturerect.h: where the 4:3 picture sits on a screen (a window, a page's canvas) and where
// a pointer over it is for the mouse driver.
#pragma once

// A rectangle in the screen's pixels.
struct picturerect {
    int x, y, w, h;
};

// The largest 4:3 rectangle centred in a drawable of outw x outh pixels (black bars around).
// Both modes fill it: 320x200 pixels are 1.2 times as tall as wide, 640x480 square.
picturerect picturefit(int outw, int outh);

// The mouse-driver position of the drawable point (px, py): x 0..639, y 0..rows-1, clamped,
// so a pointer over the bars or outside the window sits on the nearest edge.
void pointermap(const picturerect& r, int px, int py, int rows, int* x, int* y);

// Is the drawable point over the picture (where the board draws its own pointer)?
bool pointeroverpicture(const picturerect& r, int px, int py);
