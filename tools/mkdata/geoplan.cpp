// geoplan.cpp: reading the area plan.
#include "geoplan.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "sourcefile.h"

namespace {

// Splits a line into words; a word in double quotes may hold spaces. '#' starts a comment.
bool splitwords(const std::string& line, std::vector<std::string>& words)
{
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            // Reached only where a word would start, so a '#' inside quotes or in the middle of a
            // word is kept as text.
            break;
        } else if (c == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            // The quotes are dropped, and "" still yields an empty word, so the word counts
            // checked by readplan hold.
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t')
                ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// The whole word must be used up by strtod, so "12x" is refused. The empty test is needed because
// strtod stops at the terminator of an empty string too, which would pass as 0.
bool number(const std::string& s, double& v)
{
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == 0;
}

// Accepts any spelling of a whole value, so "5.0" reads as 5 while "5.5" is refused. v is left
// untouched on failure.
bool whole(const std::string& s, int& v)
{
    double d;
    if (!number(s, d) || d != int(d))
        return false;
    v = int(d);
    return true;
}

// The position in the table is the owner code stored in planland, so the order of the names must
// not change. The match is exact, case included, and -1 marks an unknown name.
int ownernumber(const std::string& s)
{
    static const char* names[] = {"none", "UK", "Germany", "Japan", "Russia", "US"};
    for (int i = 0; i < 6; ++i)
        if (s == names[i])
            return i;
    return -1;
}

} // namespace

bool readplan(const std::string& path, worldplan& plan)
{
    // Starts again from the defaults, so a plan without a seam or frame line keeps those of
    // worldplan and nothing of an earlier plan survives.
    plan = worldplan{};
    sourcefile src(path);
    if (!src.opened())
        return false;
    std::string line;
    std::vector<std::string> w;
    // Shared by land areas and sea zones, which is possible because their number ranges do not
    // overlap.
    std::set<int> seen;
    while (src.next(line)) {
        if (!splitwords(line, w))
            return src.fault("unclosed quote");
        if (w.empty())
            continue;
        const std::string& k = w[0];
        if (k == "seam") {
            if (w.size() != 2 || !number(w[1], plan.seam))
                return src.fault("expected: seam LONGITUDE");
        } else if (k == "frame") {
            // The order matters as well as the form: the top latitude must be the greater, so
            // "frame 75 -60" passes and "frame -60 75" does not.
            if (w.size() != 3 || !number(w[1], plan.top) || !number(w[2], plan.bottom) ||
                plan.top <= plan.bottom)
                return src.fault("expected: frame TOPLATITUDE BOTTOMLATITUDE");
        } else if (k == "land") {
            // land N "Name" OWNER VALUE FLAGX FLAGY [anchor LON LAT [to X Y]]
            planland a;
            a.line = src.lineno;
            // The conditions fill the fields as they test them, and the size test comes first so
            // that w[1] to w[6] exist.
            if (w.size() < 7 || !whole(w[1], a.area) || (a.owner = ownernumber(w[3])) < 0 ||
                !whole(w[4], a.value) || !whole(w[5], a.flagx) || !whole(w[6], a.flagy))
                return src.fault(
                    "expected: land N \"Name\" OWNER VALUE FLAGX FLAGY [anchor LON LAT [to X Y]]");
            a.name = w[2];
            // The range is tested before the insert, so only valid numbers enter the set that the
            // completeness check at the end relies on.
            if (a.area < 16 || a.area > 86 || !seen.insert(a.area).second)
                return src.fault("land area outside 16..86 or given twice");
            if (a.value < 0 || a.value > 12 || a.flagx < 0 || a.flagx > 310 || a.flagy < 0 || a.flagy > 190)
                return src.fault("value outside 0..12 or value position off the picture");
            // The default target is 5 right and 5 down of the value position: 100, 50 gives 105,
            // 55. A "to" pair below overwrites it.
            a.tox = a.flagx + 5;
            a.toy = a.flagy + 5;
            // Words 0 to 6 are the fixed part; the index now steps over each optional group, and
            // anything left at the end is a fault.
            size_t i = 7;
            if (i < w.size()) {
                if (w[i] != "anchor" || i + 2 >= w.size() || !number(w[i + 1], a.lon) ||
                    !number(w[i + 2], a.lat))
                    return src.fault("expected: anchor LON LAT");
                a.anchored = true;
                i += 3;
                if (i < w.size()) {
                    if (w[i] != "to" || i + 2 >= w.size() || !number(w[i + 1], a.tox) ||
                        !number(w[i + 2], a.toy))
                        return src.fault("expected: to X Y");
                    i += 3;
                }
                if (i != w.size())
                    return src.fault("words after the anchor");
            } else if (a.value != 0) {
                // Only an area of value 0 may be left for the warp to place.
                return src.fault("an area with a value needs an anchor");
            }
            plan.lands.push_back(a);
        } else if (k == "sea") {
            // sea N "Name" LON LAT [LON LAT ...]
            plansea s;
            // Three fixed words plus coordinate pairs always make an odd count: 5 for one seed, 7
            // for two. An even count means half a pair.
            if (w.size() < 5 || w.size() % 2 == 0 || !whole(w[1], s.area))
                return src.fault("expected: sea N \"Name\" LON LAT [LON LAT ...]");
            s.name = w[2];
            if (s.area < 144 || s.area > 200 || !seen.insert(s.area).second)
                return src.fault("sea zone outside 144..200 or given twice");
            for (size_t i = 3; i + 1 < w.size(); i += 2) {
                double lon, lat;
                if (!number(w[i], lon) || !number(w[i + 1], lat))
                    return src.fault("seed is not two numbers");
                s.lon.push_back(lon);
                s.lat.push_back(lat);
            }
            plan.seas.push_back(s);
        } else if (k == "country") {
            // country "Name" AREA|none [lon<X] [lon>X] [lat<X] [lat>X]
            planrule r;
            r.line = src.lineno;
            if (w.size() < 3)
                return src.fault("expected: country \"Name\" AREA|none [lon<X] [lon>X] [lat<X] [lat>X]");
            r.country = w[1];
            // The word none is tested first because it is not a number; it becomes area 0, which
            // the numeric branch would refuse.
            if (w[2] == "none")
                r.area = 0;
            else if (!whole(w[2], r.area) || r.area < 16 || r.area > 86)
                return src.fault("country rule names no land area 16..86");
            for (size_t i = 3; i < w.size(); ++i) {
                const std::string& c = w[i];
                double v;
                // The shortest condition has five characters, such as "lat>5": three letters, the
                // sign and at least one digit. A space around the sign would split it into
                // separate words and fail here.
                if (c.size() < 5 || (c[3] != '<' && c[3] != '>') || !number(c.substr(4), v))
                    return src.fault("condition is not lon<X, lon>X, lat<X or lat>X");
                std::string what = c.substr(0, 3);
                // Sides not mentioned keep their wide defaults, so a rule without conditions
                // covers the whole country. A side given twice keeps the last value.
                if (what == "lon")
                    (c[3] == '<' ? r.lonmax : r.lonmin) = v;
                else if (what == "lat")
                    (c[3] == '<' ? r.latmax : r.latmin) = v;
                else
                    return src.fault("condition is not lon<X, lon>X, lat<X or lat>X");
            }
            plan.rules.push_back(r);
        } else if (k == "pin") {
            // pin LON LAT X Y, either of X Y may be '-'
            planpin p;
            p.line = src.lineno;
            if (w.size() != 5 || !number(w[1], p.lon) || !number(w[2], p.lat))
                return src.fault("expected: pin LON LAT X|- Y|-");
            // Only a lone "-" leaves a coordinate free; "-5" is still read as a number. At least
            // one of the two must be held.
            p.hasx = w[3] != "-";
            p.hasy = w[4] != "-";
            if ((p.hasx && !number(w[3], p.x)) || (p.hasy && !number(w[4], p.y)) || (!p.hasx && !p.hasy))
                return src.fault("expected: pin LON LAT X|- Y|-");
            // The name comes from the raw line because splitwords has already dropped the comment.
            // If only blanks follow the '#', the erase removes them all and the name is empty.
            size_t hash = line.find('#');
            if (hash != std::string::npos) {
                p.name = line.substr(hash + 1);
                p.name.erase(0, p.name.find_first_not_of(" \t"));
            }
            plan.pins.push_back(p);
        } else if (k == "island") {
            planisland s;
            if (w.size() != 4 || !whole(w[1], s.area) || !number(w[2], s.lon) || !number(w[3], s.lat) ||
                s.area < 16 || s.area > 86)
                return src.fault("expected: island AREA LON LAT");
            plan.islands.push_back(s);
        } else {
            return src.fault("unknown word " + k);
        }
    }
    // Range and duplicate checks were made while reading, so passing both loops means each number
    // from 16 to 86 and from 144 to 200 was given exactly once.
    for (int a = 16; a <= 86; ++a)
        if (!seen.count(a))
            return std::fprintf(stderr, "%s: land area %d is missing\n", path.c_str(), a), false;
    for (int a = 144; a <= 200; ++a)
        if (!seen.count(a))
            return std::fprintf(stderr, "%s: sea zone %d is missing\n", path.c_str(), a), false;
    return true;
}
