// spritesdraw.h: sprites drawn into pictures as the board draws them (pages and previews).
#pragma once
#include <cstdint>

#include "sprites.h"

// The size the board draws sprite s at: its derived size, with the toolbar's and the file's
// fixed 16x16 for sprites 62..67, 83 and 84.
void boardspritesize(const spritesheet& sheet, int s, int& w, int& h);

// Draws sprite s with its top-left cell at (x, y) into a picture of pw x ph bytes: the block
// of boardspritesize, or all 16x16 cells when whole (as the cursor draws). Transparent cells
// are skipped and pixels outside the picture are not drawn.
void drawspriteinto(const spritesheet& sheet, int s, int x, int y, uint8_t* picture, int pw, int ph,
                    bool whole = false);

// The toolbar as the board draws it over rows 180..199 of a 320x200 picture, with the
// pieces of nation countryup + 1.
void drawtoolbarinto(const spritesheet& sheet, int countryup, uint8_t* picture);
