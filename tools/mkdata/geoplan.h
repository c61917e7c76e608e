// geoplan.h: the area plan (data/areas.txt): which real regions make up each land area and
// sea zone, where each area sits in the warped picture, and the pins that shape the warp.
#pragma once
#include <string>
#include <vector>

// A land area 16..86: its income value and value position as the board shows them, its
// default owner (for tinting the world pictures) and its anchor: the geographic point that the
// warp takes to the picture point (tox, toy), by default the middle of the value box.
struct planland {
    int area = 0;
    std::string name;
    int owner = 0; // 0 none, 1 UK, 2 Germany, 3 Japan, 4 Russia, 5 US
    int value = 0, flagx = 0, flagy = 0;
    bool anchored = false;   // false: the area goes where the warp puts it
    double lon = 0, lat = 0; // the anchor, degrees
    double tox = 0, toy = 0; // its picture point (continuous: pixel (x, y) spans x..x+1)
    int line = 0;            // where it stands in the plan, for messages
};

// A sea zone 144..200: the water nearest (over water) to one of its seed points is the zone's.
struct plansea {
    int area = 0;
    std::string name;
    std::vector<double> lon, lat;
};

// One rule of the country table: land of country `country` inside the box goes to area `area`
// (0: land of no area). A country's rules are tried in plan order; the first that holds wins.
// Countries with no rule at all are left out of the picture (open sea).
struct planrule {
    std::string country;
    int area = 0;
    double lonmin = -1e9, lonmax = 1e9, latmin = -1e9, latmax = 1e9;
    int line = 0;
};

// A pin: a geographic point held at a picture x, a picture y or both.
struct planpin {
    double lon = 0, lat = 0;
    bool hasx = false, hasy = false;
    double x = 0, y = 0;
    int line = 0;
    std::string name; // the comment on its line, e.g. "Berlin", for messages
};

// A point of land the outlines lack or lose (Midway, Wake): the pixel under it is the area's.
struct planisland {
    int area = 0;
    double lon = 0, lat = 0;
};

struct worldplan {
    double seam = -94.5;           // the meridian at the left and right edges
    double top = 75, bottom = -60; // latitudes of the top and bottom rows before the warp
    std::vector<planland> lands;
    std::vector<plansea> seas;
    std::vector<planrule> rules;
    std::vector<planpin> pins;
    std::vector<planisland> islands;
};

// Reads the plan. Prints the line of the first fault and returns false on a malformed plan
// (unknown word, bad number, an area number out of range or given twice).
bool readplan(const std::string& path, worldplan& plan);
