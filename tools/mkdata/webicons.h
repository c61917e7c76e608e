// webicons.h: the web page's icons (its manifest names them).
#pragma once
#include <string>

#include "preview.h"

// The sizes a browser takes for a page put on a home screen and for its splash screen.
constexpr int webiconsizes[] = {192, 512};

// Writes dir/icon-N.png for every size of webiconsizes.
bool writewebicons(const std::string& dir, const datasetparts& parts);
