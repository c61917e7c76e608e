// winicon.h: the Windows programs' icons (.ico), made of the desktop's PNG icons.
#pragma once

#include <string>
#include <vector>

// Writes out, an icon file holding each PNG file of pngs as one of its images (the form every
// Windows since Vista reads), sized as the PNG's header says. False when a PNG cannot be read,
// is no PNG, or is larger than 256 pixels a side.
bool writewindowsicon(const std::string& out, const std::vector<std::string>& pngs);
