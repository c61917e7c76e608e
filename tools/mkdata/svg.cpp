// svg.cpp: pixel art as SVG paths of rectangles.
#include "svg.h"

#include <cstdio>
#include <map>

namespace {

// Covers the opaque pixels with rectangles that do not overlap. svgpixels takes the pixels row by
// row, grows a rectangle from each one not yet covered, marks it in done and adds it to its
// colour's path. colourat keeps 0 for transparent pixels; opaque black is 0xFF000000, and a partly
// transparent pixel counts as opaque.
uint32_t colourat(const std::vector<uint8_t>& rgba, int w, int x, int y)
{
    const uint8_t* p = &rgba[size_t(y * w + x) * 4];
    return p[3] == 0 ? 0 : 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

} // namespace

std::string svgpixels(const std::vector<uint8_t>& rgba, int w, int h)
{
    std::vector<bool> done(size_t(w) * size_t(h), false);
    std::map<uint32_t, std::string> paths; // by colour, so the output is the same every time
    auto free = [&](int x, int y, uint32_t c) {
        return !done[size_t(y * w + x)] && colourat(rgba, w, x, y) == c;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colourat(rgba, w, x, y);
            if (c == 0 || done[size_t(y * w + x)])
                continue;
            // Width is settled first; a row below joins only if the whole run is free in it.
            int x1 = x + 1;
            while (x1 < w && free(x1, y, c))
                ++x1;
            auto rowfree = [&](int r) {
                for (int k = x; k < x1; ++k)
                    if (!free(k, r, c))
                        return false;
                return true;
            };
            int y1 = y + 1;
            while (y1 < h && rowfree(y1))
                ++y1;
            for (int r = y; r < y1; ++r)
                for (int k = x; k < x1; ++k)
                    done[size_t(r * w + k)] = true;
            char rect[64];
            // Three wide and two high at (2, 1) gives "M2 1h3v2h-3z".
            std::snprintf(rect, sizeof rect, "M%d %dh%dv%dh-%dz", x, y, x1 - x, y1 - y, x1 - x);
            paths[c] += rect;
        }
    std::string out;
    for (const auto& [c, d] : paths) {
        char fill[8];
        std::snprintf(fill, sizeof fill, "#%06x", unsigned(c & 0xFFFFFFu));
        out += std::string("<path fill=\"") + fill + "\" d=\"" + d + "\"/>\n";
    }
    return out;
}
