// geooutline.h: the reduced country outlines (data/world/outlines.txt) as rings of points.
#pragma once
#include <string>
#include <vector>

// One closed ring, its points in degrees (longitude continuous along the ring, so a ring that
// crosses 180 degrees may run past it). Outer rings and holes are not told apart: the rings of
// a country are filled even-odd.
struct georing {
    std::vector<double> lon, lat;
};

struct geocountry {
    std::string name; // the Natural Earth short name, e.g. "Dem. Rep. Congo"
    std::vector<georing> rings;
};

// Reads the outline file. Prints the line of the first fault and returns false on a malformed
// file.
bool readoutlines(const std::string& path, std::vector<geocountry>& countries);
