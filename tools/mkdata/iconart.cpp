// iconart.cpp: the canvas of the icons and the board's art laid on it.
#include "iconart.h"

#include <algorithm>

#include "palette.h"

// Art is laid on a square canvas that starts transparent, with the palette converted once here.
// The map and sprite routines write through put, which looks up the colour and leaves clipping to
// putrgb, so they may run over the edge; later drawing covers earlier.
iconcanvas::iconcanvas(int pixels, const datasetparts& parts)
    : size(pixels), rgba(size_t(pixels) * size_t(pixels) * 4, 0)
{
    palettergb8(parts.palette, rgb8);
}

void iconcanvas::putrgb(int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    if (x < 0 || y < 0 || x >= size || y >= size)
        return;
    uint8_t* p = &rgba[size_t(y * size + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
}

void iconcanvas::put(int x, int y, int colour)
{
    putrgb(x, y, rgb8[colour * 3], rgb8[colour * 3 + 1], rgb8[colour * 3 + 2]);
}

void iconcanvas::clear(int x, int y)
{
    if (x >= 0 && y >= 0 && x < size && y < size)
        std::fill_n(&rgba[size_t(y * size + x) * 4], 4, 0);
}

void drawiconmap(iconcanvas& c, const datasetparts& parts, int x, int y, int w, int h, int zoom)
{
    const int spanx = (w + zoom - 1) / zoom, spany = (h + zoom - 1) / zoom;
    // A box 256 wide at zoom 8 spans 32 map points, so left is 84 - 16 = 68 and the centre point
    // starts at pixel 128.
    const int left = iconcentrex - spanx / 2, top = iconcentrey - spany / 2;
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k) {
            // Past the picture's edge the border points repeat, which keeps the index within 320 x
            // 200.
            int px = std::clamp(left + k / zoom, 0, 319), py = std::clamp(top + r / zoom, 0, 199);
            c.put(x + k, y + r, parts.world.blur[py * 320 + px]);
        }
}

void drawiconsprite(iconcanvas& c, const datasetparts& parts, int s, int x, int y, int zoom)
{
    int w = 0, h = 0;
    spritedrawnsize(parts.sheet, s, w, h);
    // Cells below 0 are skipped, so whatever was drawn beneath shows through.
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k)
            if (int v = parts.sheet.cells[s][r][k]; v >= 0)
                for (int dy = 0; dy < zoom; ++dy)
                    for (int dx = 0; dx < zoom; ++dx)
                        c.put(x + k * zoom + dx, y + r * zoom + dy, v);
}
