// svg.h: pixel art as SVG, so an icon drawn pixel by pixel stays crisp at every size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The opaque pixels of w x h RGBA pixels as SVG path elements, one a colour (in a fixed
// order), each a union of whole-pixel rectangles: a run of a row joined with the same run of
// the rows below it. Transparent pixels are left out.
std::string svgpixels(const std::vector<uint8_t>& rgba, int w, int h);
