// iconart.h: what the board's icons are drawn with: a square of RGBA pixels, the world picture
// and the sprites laid on it at whole magnifications, so every pixel is one of the board's art.
#pragma once
#include <cstdint>
#include <vector>

#include "preview.h"

struct iconcanvas {
    int size;                  // size x size pixels
    std::vector<uint8_t> rgba; // red, green, blue, alpha, row by row; transparent at first
    uint8_t rgb8[768];         // the board's palette at 8 bits

    iconcanvas(int pixels, const datasetparts& parts);
    void put(int x, int y, int colour);                         // a palette colour, opaque
    void putrgb(int x, int y, uint8_t r, uint8_t g, uint8_t b); // any colour, opaque
    void clear(int x, int y);                                   // transparent
};

// The map point the icons' maps are centred on: the Channel, between Britain and France.
constexpr int iconcentrex = 84, iconcentrey = 38;

// The soft world picture into the box (x, y, w, h), centred on the Channel, each picture point
// zoom x zoom pixels.
void drawiconmap(iconcanvas& c, const datasetparts& parts, int x, int y, int w, int h, int zoom);

// The drawn part of sprite s at a whole magnification, its top left corner at (x, y).
void drawiconsprite(iconcanvas& c, const datasetparts& parts, int s, int x, int y, int zoom);
