// bench.h: what the benchmarks share: the data set in a folder of their own, the board as
// start-up leaves it, and boards filled to the last place.
#pragma once

#include <string>

namespace bench {

// The folder the benchmarks run in: a copy of the built data set, made once, removed at exit.
// The board reads and writes its files in the current folder, so the benchmarks chdir there.
const std::string& datafolder();

// The board as start-up leaves it: the 320x200 mode and palette, both pictures, the sprite
// table and the opening position loaded, the view built and the first frame drawn. The
// scripted PC gets a script that only waits, so the polls of the cursor never run it out.
void openboard();

// Puts 999 pieces (the board's limit) of random types 1..57 on random points of the area
// picture inside columns x0..x1 and rows y0..y1, never on a border line; the seed is fixed,
// so every run gets the same board.
void fullboard(int x0, int y0, int x1, int y1);

// The largest game log the board reads, beside game (a board of its own), in the current
// folder.
void writelargestlog(const char* game);

} // namespace bench
