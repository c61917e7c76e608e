// picturerect.cpp: the picture rectangle and the pointer mapping.
#include "platform/emulated/picturerect.h"

#include <algorithm>
#include <cstdint>

picturerect picturefit(int outw, int outh)
{
    if (outw <= 0 || outh <= 0)
        return {0, 0, 0, 0};
    int w, h;
    if (int64_t(outw) * 3 >= int64_t(outh) * 4)
        h = outh, w = int(int64_t(outh) * 4 / 3);
    else
        w = outw, h = int(int64_t(outw) * 3 / 4);
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(outw - w) / 2, (outh - h) / 2, w, h};
}

// Division rounding toward minus infinity, so points left of or above the picture stay out.
static int64_t floordiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void pointermap(const picturerect& r, int px, int py, int rows, int* x, int* y)
{
    if (r.w <= 0 || r.h <= 0) {
        *x = *y = 0;
        return;
    }
    *x = int(std::clamp<int64_t>(floordiv(int64_t(px - r.x) * 640, r.w), 0, 639));
    *y = int(std::clamp<int64_t>(floordiv(int64_t(py - r.y) * rows, r.h), 0, rows - 1));
}

bool pointeroverpicture(const picturerect& r, int px, int py)
{
    return px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
}
