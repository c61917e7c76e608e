// The five nations told apart by every player, colour-blind players included: the pieces'
// bodies, and each nation's land on both world pictures and on the control map, as they look
// with normal colour vision and with protanopia, deuteranopia and tritanopia. The simulation
// is that of Machado, Oliveira and Fernandes (2009) at severity 1, applied in linear RGB, and
// colours are compared by CIEDE2000 (Sharma, Wu and Dalal 2005); both are in
// tools/mkdata/vision.cpp, with their sources, and the previews show the same.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "art_files.h"
#include "mapview/mapview.h"
#include "model/areas.h"
#include "model/state.h"
#include "screen/intreader.h"
#include "screen/pcx.h"
#include "mkdata/vision.h"

namespace {

namespace fs = std::filesystem;

TEST(ColourDifference, GivesThePublishedTestValues)
{
    // Pairs from the test data of Sharma, Wu and Dalal (2005), table 1, chosen for the places
    // an implementation goes wrong: hues either side of 0 and 180 degrees, a neutral colour,
    // the blue region's rotation term, and a large difference.
    struct pair {
        vision::lab x, y;
        double de;
    };
    const pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {{50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const pair& p : pairs) {
        EXPECT_NEAR(vision::ciede2000(p.x, p.y), p.de, 1e-4) << p.x.l << " " << p.x.a << " " << p.x.b;
        EXPECT_NEAR(vision::ciede2000(p.y, p.x), p.de, 1e-4) << "the other way round";
    }
}

TEST(ColourVision, KeepsGreysAndTellsRedFromGreenOnlyWhereItShould)
{
    // A grey is seen as the same grey in every vision; pure red and pure green, far apart to
    // normal vision and to tritanopes, come close for protanopes and deuteranopes.
    const uint8_t grey[3] = {120, 120, 120}, red[3] = {200, 40, 30}, green[3] = {90, 120, 20};
    for (int k = 0; k < vision::kinds; ++k) {
        const vision::lab seen = vision::seen(grey, vision::kind(k)),
                          normal = vision::seen(grey, vision::normal);
        EXPECT_NEAR(vision::ciede2000(seen, normal), 0, 0.05) << vision::name(vision::kind(k));
    }
    EXPECT_GT(vision::apart(red, green, vision::normal), 40);
    EXPECT_GT(vision::apart(red, green, vision::tritanopia), 30);
    EXPECT_LT(vision::apart(red, green, vision::protanopia), 15);
    EXPECT_LT(vision::apart(red, green, vision::deuteranopia), 15);
}

// Sets of palette colours, one for each nation (and [0] the land of no nation), and the
// closest two colours of two of the sets in one vision.
using coloursets = std::array<std::set<int>, 6>;

class Visions : public ::testing::Test {
protected:
    std::vector<int32_t> palette = std::vector<int32_t>(768, 0);

    void SetUp() override
    {
        ASSERT_EQ(readintegerfile(art::datafile("blur1.pal").c_str(), palette.data(), 768), 768);
        fs::path home = fs::current_path();
        fs::current_path(KX_DATA_DIR);
        resetmapview();
        resetstate();
        loadspritetable();
        fs::current_path(home);
    }
    void TearDown() override
    {
        resetmapview();
        resetstate();
    }

    std::array<uint8_t, 3> rgb(int index) const
    {
        std::array<uint8_t, 3> c{};
        for (size_t k = 0; k < 3; ++k)
            c[k] = uint8_t(((palette[size_t(3 * index) + k] & 63) * 255 + 31) / 63);
        return c;
    }

    struct closest {
        double apart = 1e9;
        int a = -1, b = -1;
    };
    closest nearest(const std::set<int>& as, const std::set<int>& bs, vision::kind k) const
    {
        closest c;
        for (int a : as)
            for (int b : bs) {
                const double d = vision::apart(rgb(a).data(), rgb(b).data(), k);
                if (d < c.apart)
                    c = {d, a, b};
            }
        return c;
    }

    // Every two of the sets (those not empty) at least `least` apart in every vision.
    void expectapart(const coloursets& sets, double least, const std::string& where) const
    {
        for (int k = 0; k < vision::kinds; ++k)
            for (int n = 0; n < 6; ++n)
                for (int m = n + 1; m < 6; ++m) {
                    if (sets[size_t(n)].empty() || sets[size_t(m)].empty())
                        continue;
                    const closest c = nearest(sets[size_t(n)], sets[size_t(m)], vision::kind(k));
                    EXPECT_GE(c.apart, least) << where << ", " << vision::name(vision::kind(k)) << ": "
                                              << (n ? playername[n] : "no nation") << " " << c.a << " and "
                                              << playername[m] << " " << c.b;
                }
    }

    static std::vector<uint8_t> picture(const std::string& name)
    {
        std::vector<uint8_t> bytes = art::readbytes(art::datafile(name)), out(64000, 0);
        EXPECT_EQ(decodepcx320(bytes.data(), bytes.size(), out.data()), 64000) << name;
        return out;
    }
};

TEST_F(Visions, PiecesOfEachNationLookUnlikeThoseOfEveryOther)
{
    // The body of each piece (the cell inside its outline's corner) tells its nation: of the
    // units of each kind, the control markers and the five-unit markers. The marks of W draw
    // in the same bodies' colours.
    auto piecetype = [](int kind, int nation) {
        return kind <= 8    ? (nation - 1) * 8 + kind
               : kind == 9  ? 40 + nation
               : kind == 10 ? 47 + nation
                            : 52 + nation;
    };
    for (int kind = 1; kind <= 11; ++kind) {
        coloursets bodies;
        for (int n = 1; n <= 5; ++n)
            bodies[size_t(n)] = {spritetable[piecetype(kind, n)][1][1] & 255};
        expectapart(bodies, 20, "pieces of kind " + std::to_string(kind));
    }
}

TEST_F(Visions, EachNationsLandLooksUnlikeEveryOtherNationsOnBothWorldsAndTheControlMap)
{
    // Every colour a nation's land is painted in (the soft world's shades of relief, the clean
    // world's one tone), against every colour of every other nation's land and of the land of
    // no nation; and the control map's colours of the nations and of no nation.
    const std::vector<uint8_t> borders = picture("kxbord2.pcx");
    int owner[256];
    std::fill(owner, owner + 256, -1);
    for (const areadefault& a : areadefaults)
        if (a.number < 128)
            owner[a.number] = a.owner;
    for (const char* name : {"kxblur1.pcx", "kxclear1.pcx"}) {
        const std::vector<uint8_t> world = picture(name);
        coloursets lands;
        for (int p = 0; p < 64000; ++p)
            if (owner[borders[p]] >= 0)
                lands[size_t(owner[borders[p]])].insert(world[p]);
        for (const std::set<int>& land : lands)
            ASSERT_FALSE(land.empty()) << name;
        expectapart(lands, 15, name);
    }
    coloursets control;
    for (int n = 0; n <= 5; ++n)
        control[size_t(n)] = {nationalcolor[n]};
    expectapart(control, 15, "the control map");
}

} // namespace
