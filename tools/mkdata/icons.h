// icons.h: the program's icon, drawn for each size from the board's own art: a piece of the
// world picture around Europe with the counters standing on it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "preview.h"

// The sizes the desktop's icon theme is given (pixels, square).
constexpr int iconsizes[] = {16, 32, 48, 64, 128, 256};

// The window's own icon, compiled into kxboard (the size of platform/sdl/windowicon.h).
constexpr int windowiconsize = 64;

// One icon, size x size pixels of red, green, blue, alpha (transparent corners). Each size
// is composed afresh, with the map and the counters at whole magnifications chosen for it,
// so every pixel is a pixel of the board's art and nothing is smoothed.
std::vector<uint8_t> drawicon(int size, const datasetparts& parts);

// Writes dir/NxN/apps/kxboard.png for every size of iconsizes, and the window icon as C++
// source (an array of windowiconsize^2 RGBA pixels) into cpp.
bool writeicons(const std::string& dir, const std::string& cpp, const datasetparts& parts);
