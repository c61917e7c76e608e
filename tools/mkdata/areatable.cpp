// areatable.cpp: the area plan as the board's compiled table of areas.
#include "areatable.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "geoplan.h"
#include "output.h"

namespace {

// Lands and seas share this shape so that one sort and one print loop serve both; a sea has 0 for
// its owner, value and position.
struct row {
    int area, owner, value, flagx, flagy;
    std::string name;
};

// The board keeps a name in 20 characters, its end marker included.
constexpr std::size_t longestname = 19;

// Puts a backslash before each quote or backslash, so a"b becomes "a\"b" in the C++ source; other
// characters pass unchanged.
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

// Reading the plan and checking the names come before the output file is set up, so a bad plan
// returns early.
bool writeareascpp(const std::string& plan, const std::string& out)
{
    worldplan p;
    if (!readplan(plan, p))
        return false;
    std::vector<row> rows;
    for (const planland& a : p.lands)
        rows.push_back({a.area, a.owner, a.value, a.flagx, a.flagy, a.name});
    for (const plansea& s : p.seas)
        rows.push_back({s.area, 0, 0, 0, 0, s.name});
    // The rows carry no array index, so this order decides their places in areadefaults. More rows
    // than areadefaultcount would not compile, while fewer leave zeroed entries at the end.
    std::sort(rows.begin(), rows.end(), [](const row& a, const row& b) { return a.area < b.area; });
    // The size counts bytes: 19 pass, 20 fail, and an accented letter in UTF-8 takes two.
    for (const row& r : rows)
        if (r.name.size() > longestname) {
            std::fprintf(stderr, "%s: the name of area %d is longer than %zu characters\n", plan.c_str(),
                         r.area, longestname);
            return false;
        }

    outputfile output(out);
    std::FILE* f = output.file();
    if (!f) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", out.c_str());
        return false;
    }
    std::fprintf(f, "// Made by mkdata --areas from data/areas.txt; edit that file, not this one.\n");
    std::fprintf(f, "#include \"model/areas.h\"\n\n");
    std::fprintf(f, "// area, name, default owner, income value, value position x, y\n");
    std::fprintf(f, "const areadefault areadefaults[areadefaultcount] = {\n");
    for (const row& r : rows)
        std::fprintf(f, "    {%d, %s, %d, %d, %d, %d},\n", r.area, quoted(r.name).c_str(), r.owner, r.value,
                     r.flagx, r.flagy);
    std::fprintf(f, "};\n");
    return output.close();
}
