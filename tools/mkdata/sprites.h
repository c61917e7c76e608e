// sprites.h: the sprite art (data/sprites/*.txt) and the sprite file made from it.
#pragma once
#include <cstdint>
#include <string>

constexpr int spritesinsheet = 100;

struct spritesheet {
    int16_t cells[spritesinsheet][16][16]; // -1 transparent, else a palette index
    std::string names[spritesinsheet];     // what each sprite shows, for messages
};

// Reads legend.txt (the characters and their colours, and each nation's colours) and then
// every other .txt file of dir in name order. Sprites nobody draws stay transparent.
// Prints the line of the first fault and returns false.
bool readspriteart(const std::string& dir, spritesheet& sheet);

// The drawn size the board derives from the transparent cells: the first transparent cell
// of the row-by-row visit outside column 0 gives the width, the first row from row 1 on
// whose column-0 cell is transparent gives the height; 0 when there is none.
void spritedrawnsize(const spritesheet& sheet, int s, int& w, int& h);

// Each sprite against the place it is drawn in: pieces and small icons inside their toolbar
// buttons, nothing opaque outside what is drawn, numerals inside 10x10. Prints every fault.
bool checkspritesizes(const spritesheet& sheet);

// The sprite file: 25,600 integers, 16 to a line, CR LF.
bool writespritefile(const std::string& path, const spritesheet& sheet);
