// world_files_test.cpp: the built world pictures and opening position, read as the board
// reads them: every area present, value numerals on their areas, borders where the pictures
// draw them and no black patches, and the opening's pieces on free points of the areas they
// were ordered to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/gamefile.h"
#include "model/state.h"
#include "screen/pcx.h"

namespace {

std::string built(const std::string& name)
{
    return std::string(KX_DATA_DIR) + "/" + name;
}

std::vector<uint8_t> readbytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> picture(const std::string& name)
{
    std::vector<uint8_t> bytes = readbytes(built(name)), out(64000, 0);
    EXPECT_EQ(decodepcx320(bytes.data(), bytes.size(), out.data()), 64000) << name;
    return out;
}

bool island(int a)
{
    return a >= 16 && a <= 86;
}
bool sea(int a)
{
    return a >= 144 && a <= 200;
}

TEST(WorldFiles, AreaIndexPictureHoldsEveryAreaAndNothingElse)
{
    std::vector<uint8_t> b = picture("kxbord2.pcx");
    std::map<int, int> count;
    for (uint8_t v : b)
        ++count[v];
    for (int a = 16; a <= 86; ++a)
        EXPECT_GT(count[a], 0) << "land area " << a << " missing";
    for (int a = 144; a <= 200; ++a)
        EXPECT_GT(count[a], 0) << "sea zone " << a << " missing";
    for (auto [v, n] : count)
        EXPECT_TRUE(island(v) || sea(v) || v == 128) << n << " points of " << v;
}

TEST(WorldFiles, DifferentAreasNeverTouch)
{
    // Any two different areas, coasts included, have a line of 128 between them: no two
    // neighbouring points (diagonals too) hold different areas.
    std::vector<uint8_t> b = picture("kxbord2.pcx");
    int faults = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            int p = b[y * 320 + x];
            if (p == 128)
                continue;
            const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
            for (const auto& s : steps) {
                int nx = x + s[0], ny = y + s[1];
                if (nx < 0 || nx >= 320 || ny >= 200)
                    continue;
                int q = b[ny * 320 + nx];
                if (q != 128 && q != p && ++faults <= 5)
                    ADD_FAILURE() << p << " at " << x << "," << y << " touches " << q;
            }
        }
    EXPECT_EQ(faults, 0);
}

TEST(WorldFiles, EveryValueStandsOnItsArea)
{
    // The board's own tables: the numeral of value v is drawn with its top-left at
    // (flagx, flagy), 10 x 10; that point lies in the area, and the box covers only the
    // area, its border lines and the sea off its coast.
    resetstate();
    std::vector<uint8_t> b = picture("kxbord2.pcx");
    for (int a = 0; a < 100; ++a) {
        if (value[a] < 1 || value[a] > 12)
            continue;
        ASSERT_TRUE(flagx[a] >= 0 && flagx[a] <= 310 && flagy[a] >= 0 && flagy[a] <= 190) << a;
        EXPECT_EQ(b[flagy[a] * 320 + flagx[a]], a) << areaname[a] << " at its value position";
        for (int y = flagy[a]; y < flagy[a] + 10; ++y)
            for (int x = flagx[a]; x < flagx[a] + 10; ++x) {
                int v = b[y * 320 + x];
                EXPECT_TRUE(v == a || v == 128 || sea(v))
                    << areaname[a] << "'s numeral reaches " << areaname[v] << " at " << x << "," << y;
            }
    }
}

TEST(WorldFiles, WorldPicturesDrawBordersWhereTheAreasHaveThemAndNoBlackPatches)
{
    // A point of 128 that touches an area (8 neighbours) is a border line, a coast or the rim
    // of a patch of no area: drawn 128. One that touches none lies inside such a patch
    // (Greenland, the Caspian): drawn as land no area uses or as water, never black.
    std::vector<uint8_t> b = picture("kxbord2.pcx");
    auto touchesarea = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && nx < 320 && ny >= 0 && ny < 200 && b[ny * 320 + nx] != 128)
                    return true;
            }
        return false;
    };
    for (const char* name : {"kxblur1.pcx", "kxclear1.pcx"}) {
        std::vector<uint8_t> w = picture(name);
        bool onland[256] = {}, onsea[256] = {};
        for (int p = 0; p < 64000; ++p) {
            onland[w[p]] = onland[w[p]] || island(b[p]);
            onsea[w[p]] = onsea[w[p]] || sea(b[p]);
        }
        int faults = 0, patch = 0;
        for (int p = 0; p < 64000; ++p) {
            int x = p % 320, y = p / 320;
            bool line = b[p] == 128 && touchesarea(x, y);
            bool inpatch = b[p] == 128 && !line;
            patch += inpatch;
            bool sound = line      ? w[p] == 128
                         : inpatch ? w[p] != 128 && (onsea[w[p]] || !onland[w[p]])
                                   : w[p] != 128;
            if (!sound && ++faults <= 3)
                ADD_FAILURE() << name << " at " << x << "," << y << ": " << int(w[p]) << " over area "
                              << int(b[p]) << (inpatch ? " (inside a patch of no area)" : "");
        }
        EXPECT_EQ(faults, 0) << name;
        EXPECT_GT(patch, 100) << "Greenland and the Caspian are patches of no area";
    }
}

// The units each area should hold by data/opening.txt: (area, piece type of one unit) -> units.
std::map<std::pair<int, int>, int> orderedunits()
{
    std::ifstream in(std::string(KX_SOURCE_DIR) + "/data/opening.txt");
    const std::vector<std::string> nations{"UK", "Germany", "Japan", "Russia", "US"};
    const std::vector<std::string> kinds{"infantry", "armor",     "fighter",    "bomber",
                                         "sub",      "transport", "battleship", "carrier"};
    std::map<std::pair<int, int>, int> units;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream w(line.substr(0, line.find('#')));
        int area, count;
        std::string nation, kind;
        if (!(w >> area >> nation))
            continue;
        int n = int(std::find(nations.begin(), nations.end(), nation) - nations.begin()) + 1;
        while (w >> count >> kind) {
            int k = int(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin()) + 1;
            units[{area, (n - 1) * 8 + k}] += count;
        }
    }
    return units;
}

TEST(WorldFiles, OpeningPutsEveryOrderedUnitOnAFreePointOfItsArea)
{
    std::vector<uint8_t> b = picture("kxbord2.pcx");
    std::vector<uint8_t> text = readbytes(built("atstart.gmf"));
    // The exact file form: 4000 numbers, each followed by one space.
    int spaces = 0;
    for (uint8_t c : text) {
        ASSERT_TRUE(c == ' ' || c == '-' || (c >= '0' && c <= '9')) << "byte " << int(c);
        spaces += c == ' ';
    }
    EXPECT_EQ(spaces, 4000);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), ' ');

    resetstate();
    ASSERT_EQ(readgamefile(built("atstart.gmf").c_str()), 4000);
    EXPECT_EQ(object[0] | spritex[0] | spritey[0] | spriteon[0], 0) << "slot 0 is left empty";
    std::map<std::pair<int, int>, int> units;
    int pieces = 0;
    bool ended = false;
    for (int s = 1; s < maxnoofsprites; ++s) {
        int t = object[s];
        if (t == 0) {
            ended = true;
            continue;
        }
        EXPECT_FALSE(ended) << "slot " << s << " after an empty slot";
        ++pieces;
        ASSERT_TRUE((t >= 1 && t <= 40) || (t >= 48 && t <= 57)) << "type " << t;
        ASSERT_TRUE(spritex[s] >= 0 && spritex[s] < 320 && spritey[s] >= 0 && spritey[s] < 200);
        EXPECT_EQ(spriteon[s], 1);
        int a = b[spritey[s] * 320 + spritex[s]];
        ASSERT_NE(a, 128) << "piece " << s << " on a border at " << spritex[s] << "," << spritey[s];
        bool ship = t <= 40 && (t - 1) % 8 + 1 >= 5;
        if (ship) {
            EXPECT_TRUE(sea(a)) << "ship " << s << " in " << a;
        }
        if (t >= 48 || (t - 1) % 8 + 1 <= 2) {
            EXPECT_TRUE(island(a)) << "land unit " << s << " in " << a;
        }
        if (t >= 48 && t <= 52)
            units[{a, (t - 48) * 8 + 1}] += 5;
        else if (t >= 53)
            units[{a, (t - 53) * 8 + 2}] += 5;
        else
            units[{a, t}] += 1;
    }
    EXPECT_GE(pieces, 150);
    EXPECT_LE(pieces, 250);
    EXPECT_EQ(units, orderedunits());
}

TEST(WorldFiles, MkdataRefusesAFaultyPlanAndSaysWhere)
{
    // Each line appended to a copy of the plan must stop mkdata, with the message naming the
    // fault, before any file of the data set is written.
    namespace fs = std::filesystem;
    struct fault {
        std::string line, said;
    };
    // A point east of Germany's anchor pinned far west of it turns the map over; the message
    // names the pin by its line (the plan's length plus one).
    int lines = 0;
    {
        std::ifstream plan(fs::path(KX_SOURCE_DIR) / "data" / "areas.txt");
        for (std::string l; std::getline(plan, l);)
            ++lines;
    }
    const fault faults[] = {
        {"pin 14.0 51.0 60 51", "pin (line " + std::to_string(lines + 1) + ")"},
        {"country \"Atlantis\" 25", "no country \"Atlantis\""},
        {"land 25 \"Germany\" Germany 10 92 46 anchor 10.5 51.0", "given twice"},
    };
    fs::path dir = fs::temp_directory_path() / ("kxworld" + std::to_string(::getpid()));
    for (const fault& f : faults) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(KX_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
        std::ofstream(dir / "data" / "areas.txt", std::ios::app) << f.line << "\n";
        std::string log = (dir / "log").string();
        int status = std::system(("'" KX_MKDATA "' '" + (dir / "data").string() + "' '" +
                                  (dir / "out").string() + "' >'" + log + "' 2>&1")
                                     .c_str());
        std::ifstream in(log);
        std::string said((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(status, 0) << f.line;
        EXPECT_NE(said.find(f.said), std::string::npos) << f.line << ":\n" << said;
        EXPECT_FALSE(fs::exists(dir / "out" / "kxbord2.pcx")) << f.line;
    }
    fs::remove_all(dir);
}

} // namespace
