// text.h: characters, text lines, numbers, boxes and panels drawn into the back buffer.
// Everything is clipped to the 320x200 picture: nothing is written outside the buffer.
#pragma once

// What the text routines draw: the line of printstring and shadowprint, which the text entry
// also fills, and the digits of printbignumber, which bigdiss fills.
extern char text[80];
extern signed char numbers[8]; // 7 digits and a blank; 255 is a blank position
void resettext();              // both empty, as at start

void plot(int x, int y, int color);                       // one pixel
void fillrect(int x0, int y0, int x1, int y1, int color); // columns x0..x1, rows y0..y1, inclusive
void printchar(int xc, int yc, signed char c, int color); // one 8x8 character, transparent
void printstring(int stx, int sty, int color);            // text, cell i at (stx + 8i, sty)
void shadowprint(int stx, int sty, int color);            // text over a shadow of colour 128
void printbignumber(int startx, int starty);              // numbers[0..6], shadowed; 255 blank
void drawbox(int dx, int dy, int dxlength, int dylength); // colour 15 frame around 128
void printbox(int bx, int by, int bmaxx, int bmaxy);      // raised panel 21 / 23 / 25
