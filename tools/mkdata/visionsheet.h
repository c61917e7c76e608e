// visionsheet.h: pictures as players of every colour vision see them, side by side, for
// judging the art and the board's screens by eye.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vision.h"

// A picture of w x h pixels, three bytes (red, green, blue) a pixel, row by row.
struct rgbpicture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};

// The picture as it looks in the vision given.
rgbpicture asseen(const rgbpicture& in, vision::kind k);

// Pictures of one size in rows of `columns`, a dark gap between them, each pixel scale x
// scale, as red, green, blue and alpha.
std::vector<uint8_t> tiled(const std::vector<rgbpicture>& pictures, int columns, int scale, int& w, int& h);

// mkdata --visions: the PNG `in` (a kxplay shot, say) in the four visions, normal and
// protanopia above, deuteranopia and tritanopia below, twice as large, into the PNG `out`.
bool writevisions(const std::string& in, const std::string& out);
