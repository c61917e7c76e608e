// text.cpp: the text and box primitives. Every pixel is clipped to the 320x200 picture.
#include "screen/text.h"

#include <cstring>

#include "screen/pc.h"
#include "screen/screen.h"

char text[80];
signed char numbers[8];

void resettext()
{
    std::memset(text, 0, sizeof text);
    std::memset(numbers, 0, sizeof numbers);
}

void plot(int x, int y, int color)
{
    if (x >= 0 && x < 320 && y >= 0 && y < 200)
        screensafe[y * 320 + x] = uint8_t(color);
}

void fillrect(int x0, int y0, int x1, int y1, int color)
{
    if (x0 < 0)
        x0 = 0;
    if (y0 < 0)
        y0 = 0;
    if (x1 > 319)
        x1 = 319;
    if (y1 > 199)
        y1 = 199;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            screensafe[y * 320 + x] = uint8_t(color);
}

void printchar(int xc, int yc, signed char c, int color)
{
    const uint8_t* glyph = pcfont[uint8_t(c) & 127];
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k)
            if (glyph[r] & (0x80 >> k))
                plot(xc + k, yc + r, color);
}

void printstring(int stx, int sty, int color)
{
    for (int i = 0; i < int(sizeof text) && text[i]; ++i)
        printchar(stx + 8 * i, sty, text[i], color);
}

// Each character is finished, shadow then face, before the next begins: the next shadow
// covers the last column of the face before it, which is how the lines are meant to look.
void shadowprint(int stx, int sty, int color)
{
    for (int i = 0; i < int(sizeof text) && text[i]; ++i) {
        printchar(stx + 8 * i, sty, text[i], 128);
        printchar(stx + 8 * i + 1, sty - 1, text[i], color);
    }
}

void printbignumber(int startx, int starty)
{
    for (int i = 0; i < 7; ++i) {
        if (uint8_t(numbers[i]) == 255) {
            printchar(startx + 8 * i, starty, ' ', 15);
            continue;
        }
        signed char d = static_cast<signed char>('0' + numbers[i]);
        printchar(startx + 8 * i, starty, d, 128);
        printchar(startx + 8 * i + 1, starty - 1, d, 15);
    }
}

void drawbox(int dx, int dy, int dxlength, int dylength)
{
    fillrect(dx, dy, dx + dxlength - 1, dy + dylength - 1, 15);
    fillrect(dx + 1, dy + 1, dx + dxlength - 2, dy + dylength - 2, 128);
}

void printbox(int bx, int by, int bmaxx, int bmaxy)
{
    fillrect(bx, by, bmaxx - 1, bmaxy - 1, 25);
    fillrect(bx, by, bmaxx - 2, bmaxy - 2, 21);
    fillrect(bx + 1, by + 1, bmaxx - 2, bmaxy - 2, 23);
}
