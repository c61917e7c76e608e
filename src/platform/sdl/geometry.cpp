// geometry.cpp: the picture rectangle, the prescale size and the pointer mapping.
#include "platform/sdl/geometry.h"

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

static int wholefactor(int src, int dst, int max)
{
    int k = std::max(1, (dst + src - 1) / src);
    if (max > 0)
        k = std::max(1, std::min(k, max / src));
    return k;
}

void prescalesize(int srcw, int srch, int dstw, int dsth, int maxw, int maxh, int* w, int* h)
{
    *w = srcw * wholefactor(srcw, dstw, maxw);
    *h = srch * wholefactor(srch, dsth, maxh);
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

void defaultwindowsize(int availw, int availh, int* w, int* h)
{
    *w = 960;
    *h = 720;
    if (availw <= 0 || availh <= 0 || (availw >= 960 && availh >= 720))
        return;
    picturerect r = picturefit(availw, availh);
    *w = std::max(320, r.w / 4 * 4); // whole 4:3 steps
    *h = std::max(240, *w / 4 * 3);
}
