// contactsheet.h: every piece on every ground it can stand on, for judging the art by eye.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "font.h"
#include "geoplan.h"
#include "sprites.h"
#include "world.h"

// The 57 piece sprites (types 1..57), one column each, on a row of each ground: every nation's
// land, the land of no nation, land of no area and the sea, cut from both world pictures,
// and the toolbar panel. Each cell's ground is a piece of the picture itself, taken from
// another spot of that ground, so the rows show its shading and its border lines.
// 8-bit palette indices, `width` x `height`.
struct contactsheet {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

void makecontactsheet(const fontbitmaps& font, const spritesheet& sheet, const worldpictures& world,
                      const worldplan& plan, contactsheet& out);
