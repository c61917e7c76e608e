// world.h: the world pictures and the opening position, made from the geography sources.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct worldpictures {
    uint8_t borders[64000]; // the area-index picture: areas 16..86 and 144..200, 128 elsewhere
    uint8_t blur[64000];    // the soft, shaded world picture (palette indices)
    uint8_t clear[64000];   // the clean, flat world picture (palette indices)
};

// 1 at every point of 128 whose eight neighbours are all 128 (off the picture counting as
// 128): the inside of a patch of no area (Greenland, the Caspian), which a border line never
// is. The world pictures paint these points as land or water.
std::vector<uint8_t> patchinterior(const uint8_t* borders);

// Builds the three pictures from the sources in datadir. Prints the reason and returns false
// when the sources are faulty (a folded warp, a missing area, a value box off its area).
bool buildworld(const std::string& datadir, worldpictures& world);

// The opening position as the text of a game file (4000 numbers, each followed by a space),
// placed on the area-index picture.
bool buildopening(const std::string& datadir, const uint8_t* borders, std::string& gamefile);
