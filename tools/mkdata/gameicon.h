// gameicon.h: the icon of the board's game files (*.gmf), so a file manager shows them as the
// board's and not as plain text: a sheet of paper with a corner turned down and a piece of the
// map with a counter on it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "preview.h"

// The icon's name in the icon theme: the game files' type, application/x-kxboard-game, with
// its slash as a dash, as the shared MIME database looks it up.
constexpr const char gameiconname[] = "application-x-kxboard-game";

// The icon at size x size pixels of red, green, blue, alpha, drawn afresh for each size.
std::vector<uint8_t> drawgameicon(int size, const datasetparts& parts);

// The scalable icon: the sheet as smooth outlines, the map and the counter as the pixels of
// the largest size.
std::string gameiconsvg(const datasetparts& parts);
