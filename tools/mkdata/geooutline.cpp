// geooutline.cpp: reading the reduced, delta-coded country outlines.
#include "geooutline.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "sourcefile.h"

// Lines are taken strictly in order: an "F" line opens a country, an "R" line opens a ring with
// its point count and absolute first point, and plain lines carry dx dy steps added to the last
// point. The count of points still owed ties them together, so a new country, a new ring or the
// end of the file is refused while a ring is short. After a failure, countries holds whatever was
// read so far.
bool readoutlines(const std::string& path, std::vector<geocountry>& countries)
{
    countries.clear();
    sourcefile src(path);
    if (!src.opened())
        return false;
    std::string line;
    // Used only while points are owed; no country or ring can be added then, so the vectors cannot
    // move it.
    georing* ring = nullptr;
    long left = 0, x = 0, y = 0; // points still to come in the open ring, the last point
    while (src.next(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("F ", 0) == 0) {
            if (left > 0)
                return src.fault("country begins inside an unfinished ring");
            countries.push_back({line.substr(2), {}});
            continue;
        }
        std::istringstream words(line);
        if (line.rfind("R ", 0) == 0) {
            if (countries.empty())
                return src.fault("ring before the first country");
            if (left > 0)
                return src.fault("ring begins inside an unfinished ring");
            std::string r;
            long n;
            if (!(words >> r >> n >> x >> y) || n < 3)
                return src.fault("expected \"R count x y\" with at least 3 points");
            countries.back().rings.emplace_back();
            ring = &countries.back().rings.back();
            // Values are hundredths of a degree: 1250 -300 gives 12.5, -3.0.
            ring->lon.push_back(x / 100.0);
            ring->lat.push_back(y / 100.0);
            left = n - 1;
            continue;
        }
        if (left <= 0)
            return src.fault("steps outside a ring");
        long dx, dy;
        // A ring's steps may spread over several lines, but a pair may not.
        while (words >> dx) {
            if (!(words >> dy))
                return src.fault("odd number of step values");
            if (left <= 0)
                return src.fault("more steps than the ring's count");
            x += dx;
            y += dy;
            ring->lon.push_back(x / 100.0);
            ring->lat.push_back(y / 100.0);
            --left;
        }
        if (!words.eof())
            return src.fault("not a number");
    }
    if (left > 0)
        return src.fault("file ends inside a ring");
    if (countries.empty())
        return src.fault("no countries");
    return true;
}
