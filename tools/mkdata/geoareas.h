// geoareas.h: the area-index picture made from the outlines, the area plan and the warp.
#pragma once
#include <cstdint>
#include <vector>

#include "geooutline.h"
#include "geoplan.h"
#include "georaster.h"
#include "geowarp.h"

// What the pictures are painted from.
struct worldlayout {
    uint8_t borders[64000]; // the area-index picture
    uint8_t land[64000];    // 1 where the point is land (of an area or of none), before borders
    float lon[64000];       // the geographic point of each picture point's centre (NaN: none)
    float lat[64000];
};

// Builds the area-index picture: every land area and sea zone of the plan present, a line of
// 128 between any two different areas (coasts included), 128 on points of no area, and every
// value box on its area or its coast. Prints the reason and returns false when the plan cannot
// give such a picture.
bool buildareas(const worldplan& plan, const std::vector<geocountry>& countries, const worldwarp& warp,
                const warpgrid& grid, worldlayout& out);
