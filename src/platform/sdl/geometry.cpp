// geometry.cpp: the prescale size and the default window size.
#include "platform/sdl/geometry.h"

#include <algorithm>
#include <cstdint>

static int wholefactor(int src, int dst, int max)
{
    // Division rounded up, so the enlarged size reaches at least dst: 640 to 960 gives 1599 / 640
    // = 2, hence 1280.
    int k = std::max(1, (dst + src - 1) / src);
    // Rounding the cap down keeps src * k within max; a src already larger than max still gets 1.
    if (max > 0)
        k = std::max(1, std::min(k, max / src));
    return k;
}

void prescalesize(int srcw, int srch, int dstw, int dsth, int maxw, int maxh, int* w, int* h)
{
    *w = srcw * wholefactor(srcw, dstw, maxw);
    *h = srch * wholefactor(srch, dsth, maxh);
}

void defaultwindowsize(int availw, int availh, int* w, int* h)
{
    *w = 960;
    *h = 720;
    // A size of zero or less on either axis keeps 960x720.
    if (availw <= 0 || availh <= 0 || (availw >= 960 && availh >= 720))
        return;
    picturerect r = picturefit(availw, availh);
    *w = std::max(320, r.w / 4 * 4); // whole 4:3 steps
    *h = std::max(240, *w / 4 * 3);
}
