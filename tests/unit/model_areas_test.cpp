// The table of areas the board starts with, compiled from data/areas.txt, held to the values
// the board has always had: every name, income value, value position and default owner.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/areas.h"
#include "model/rules.h"
#include "model/state.h"
#include "model_fixture.h"

using namespace modeltest;

namespace {

// One expected row. The number is the index into the board's areaname, value, flagx and flagy
// arrays, so a row's place in the table carries no meaning.
struct landarea {
    int number;
    const char* name;
    // Rows with value 0 also have flagx and flagy 0, and the test expects those zeros on the board
    // too.
    int value, flagx, flagy;
};

// Numbers run from 16 to 86 without a gap. South Europe stands twice: 26 is all zeros, while 86
// carries the value 6 and its position. Numbers must stay below 100, the size of the arrays they
// index in the first test.
const landarea lands[] = {
    {16, "Karelia", 3, 140, 5},
    {17, "Caucasus", 3, 132, 45},
    {18, "Russia", 8, 162, 20},
    {19, "Kazakh", 2, 151, 57},
    {20, "Evenki", 2, 176, 18},
    {21, "Novosibirsk", 2, 184, 33},
    {22, "Yakut", 2, 200, 19},
    {23, "Sov Far East", 2, 221, 18},
    {24, "West Europe", 6, 76, 55},
    {25, "Germany", 10, 92, 46},
    {26, "South Europe", 0, 0, 0},
    {27, "East Europe", 3, 109, 48},
    {28, "Finland", 2, 86, 19},
    {29, "Ukraine", 3, 118, 43},
    {30, "Algeria", 1, 73, 80},
    {31, "Libya", 1, 92, 84},
    {32, "UK", 8, 69, 20},
    {33, "West Africa", 1, 68, 104},
    {34, "Eq Africa", 1, 86, 105},
    {35, "Egypt", 2, 110, 95},
    {36, "Congo", 1, 98, 127},
    {37, "Kenya", 1, 117, 133},
    {38, "East Africa", 1, 125, 112},
    {39, "South Africa", 2, 99, 161},
    {40, "Madagascar", 1, 135, 153},
    {41, "Syria", 1, 123, 75},
    {42, "Persia", 1, 141, 70},
    {43, "India", 3, 162, 76},
    {44, "Australia", 2, 210, 156},
    {45, "New Zealand", 1, 252, 173},
    {46, "East Canada", 3, 3, 22},
    {47, "West Canada", 1, 292, 22},
    {48, "Japan", 8, 235, 64},
    {49, "Manchuria", 3, 216, 44},
    {50, "Kwangtung", 3, 206, 80},
    {51, "Burma", 3, 187, 89},
    {52, "East Indies", 2, 186, 123},
    {53, "Borneo", 1, 208, 120},
    {54, "Philipenes", 3, 216, 100},
    {55, "Okinawa", 1, 232, 87},
    {56, "Wake", 0, 0, 0},
    {57, "Carolines", 0, 0, 0},
    {58, "New Guinea", 1, 227, 123},
    {59, "Solomons", 0, 0, 0},
    {60, "East US", 12, 3, 59},
    {61, "West US", 10, 296, 57},
    {62, "West Indies", 1, 18, 92},
    {63, "Panama", 1, 3, 99},
    {64, "Brazil", 3, 23, 116},
    {65, "Mexico", 2, 307, 85},
    {66, "Alaska", 2, 270, 20},
    {67, "Sinkiang", 2, 178, 57},
    {68, "China", 2, 194, 60},
    {69, "Venezuela", 0, 0, 0},
    {70, "Peru", 0, 0, 0},
    {71, "Chile", 0, 0, 0},
    {72, "Eire", 0, 0, 0},
    {73, "Sweden", 0, 0, 0},
    {74, "Spain", 0, 0, 0},
    {75, "Switzerland", 0, 0, 0},
    {76, "Rio de Oro", 0, 0, 0},
    {77, "Angola", 0, 0, 0},
    {78, "Mozambique", 0, 0, 0},
    {79, "Turkey", 0, 0, 0},
    {80, "Saudi Arabia", 0, 0, 0},
    {81, "Afghan", 0, 0, 0},
    {82, "Mongolia", 0, 0, 0},
    {83, "Gibraltar", 0, 0, 0},
    {84, "Hawaii", 1, 281, 96},
    {85, "Midway", 0, 0, 0},
    {86, "South Europe", 6, 94, 61},
};

// The sea zones 144..200, in number order.
const char* const seazones[] = {
    "Hudson Bay SZ",
    "East US SZ",
    "West Indies SZ",
    "West Panama SZ",
    "Peru SZ",
    "South Chile SZ",
    "UK SZ",
    "Karelia SZ",
    "Baltic Sea SZ",
    "West Spain SZ",
    "Mid Atlantic SZ",
    "North Brazil SZ",
    "South Brazil SZ",
    "East Chile SZ",
    "West Africa SZ",
    "Congo SZ",
    "Angola SZ",
    "South Atlantic SZ",
    "Antarctic SZ",
    "West Med SZ",
    "Central Med SZ",
    "East Med SZ",
    "Black Sea SZ",
    "Red Sea SZ",
    "Mozambique SZ",
    "East S Africa SZ",
    "Indian Ocean SZ",
    "West Compass SZ",
    "East Compass SZ",
    "SE Madagascar SZ",
    "South Compass SZ",
    "East Indies SZ",
    "Burma SZ",
    "Kwangtung SZ",
    "Japan SZ",
    "Far East SZ",
    "W Australia SZ",
    "S Australia SZ",
    "E Australia SZ",
    "Borneo SZ",
    "Philipenes SZ",
    "Carolines SZ",
    "Okinawa SZ",
    "Wake SZ",
    "Solomons SZ",
    "New Zealand SZ",
    "North Pacific SZ",
    "Alaska SZ",
    "West Canada SZ",
    "Midway SZ",
    "West US SZ",
    "Mexico SZ",
    "South Pacific SZ",
    "Easter Island SZ",
    "Gulf of Mexico SZ",
    "New Guinea SZ",
    "Hawaii SZ",
};

// The default owner of each land area: 16..23 Russia, 24..31 Germany (26 none), 32..47 UK,
// 48..59 Japan, 60..68 US, 69..82 none, 83 UK, 84 and 85 US, 86 Germany.
int defaultowner(int a)
{
    // Must come before the 24..31 test below, which would otherwise give area 26 to Germany (2).
    if (a == 26)
        return 0;
    // Owner codes: 0 none, 1 UK, 2 Germany, 3 Japan, 4 Russia, 5 US.
    if (a >= 16 && a <= 23)
        return 4;
    if ((a >= 24 && a <= 31) || a == 86)
        return 2;
    // 83 is named apart because it follows the ownerless run 69..82.
    if ((a >= 32 && a <= 47) || a == 83)
        return 1;
    if (a >= 48 && a <= 59)
        return 3;
    if ((a >= 60 && a <= 68) || a == 84 || a == 85)
        return 5;
    // Reached by 69..82 and also by the unnamed slots 0..15 and 87..99, so a caller may ask about
    // any index below 100.
    return 0;
}

using Areas = board;

} // namespace

TEST_F(Areas, TheBoardStartsWithEveryAreaAsItHasAlwaysBeen)
{
    // Entries start empty and stay so where no row fills them, so 0..15 and 87..143 are expected
    // to have empty names on the board.
    std::string expectedname[201];
    int expectedvalue[100] = {}, expectedx[100] = {}, expectedy[100] = {};
    for (const landarea& a : lands) {
        expectedname[a.number] = a.name;
        expectedvalue[a.number] = a.value;
        expectedx[a.number] = a.flagx;
        expectedy[a.number] = a.flagy;
    }
    // Zones 144 to 200 inclusive make 57. A name added or dropped stops the build here, before the
    // loop below could read past the list or write past expectedname[200].
    static_assert(sizeof seazones / sizeof seazones[0] == 57);
    for (int s = 0; s < 57; ++s)
        expectedname[144 + s] = seazones[s];

    for (int a = 0; a <= 200; ++a) {
        EXPECT_EQ(std::string(areaname[a]), expectedname[a]) << "area " << a;
        // A name has at most 19 characters, so the byte at index 19 must be zero even when the
        // name is shorter.
        EXPECT_EQ(areaname[a][19], 0) << "area " << a;
        // Only indexes below 100 have expected values and positions; sea zones are compared by
        // name alone.
        if (a < 100) {
            EXPECT_EQ(value[a], expectedvalue[a]) << "area " << a;
            EXPECT_EQ(flagx[a], expectedx[a]) << "area " << a;
            EXPECT_EQ(flagy[a], expectedy[a]) << "area " << a;
        }
    }
}

TEST_F(Areas, AnEmptyBoardGivesEveryLandAreaItsDefaultOwner)
{
    // No piece is placed before this call, so the owners it works out must be the defaults.
    evaluateownership();
    for (int a = 0; a < 100; ++a)
        EXPECT_EQ(ownership[a], defaultowner(a)) << "area " << a;
}

TEST_F(Areas, TheCompiledTableHoldsEveryAreaOnceInNumberOrder)
{
    // Each number must be strictly greater than the last, which rules out duplicates as well as
    // disorder.
    int previous = 0;
    for (const areadefault& a : areadefaults) {
        EXPECT_GT(a.number, previous);
        EXPECT_TRUE((a.number >= 16 && a.number <= 86) || (a.number >= 144 && a.number <= 200)) << a.number;
        EXPECT_LT(std::strlen(a.name), 20u) << a.number;
        // Updated even after a failed check, since EXPECT carries on: with 20, 18, 19 only the 18
        // is reported as out of order.
        previous = a.number;
    }
}
