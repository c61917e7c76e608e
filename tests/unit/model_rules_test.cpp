// Ownership, income, the digit buffer, the control map, the census and the combat rule.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/rules.h"
#include "model_fixture.h"
#include "screen/pc.h"
#include "screen/text.h"

using namespace modeltest;

namespace {

class Rules : public board {
protected:
    std::vector<int> incomes()
    {
        calculatemoney();
        return {money[1], money[2], money[3], money[4], money[5]};
    }
};

std::vector<int> digits()
{
    return std::vector<int>(numbers, numbers + 8);
}

} // namespace

TEST_F(Rules, EmptyBoardGivesTheDefaultOwnersAndIncomes)
{
    EXPECT_EQ(incomes(), (std::vector<int>{30, 32, 25, 24, 36}));
    EXPECT_EQ(ownership[26], 0);
    EXPECT_EQ(ownership[86], 2);
    EXPECT_EQ(ownership[83], 1);
    EXPECT_EQ(ownership[85], 5);
    EXPECT_EQ(ownership[69], 0);
}

TEST_F(Rules, ControlMarkersOverrideDefaultOwners)
{
    put(45, 25); // US marker in Germany
    EXPECT_EQ(incomes(), (std::vector<int>{30, 22, 25, 24, 46}));
    EXPECT_EQ(ownership[25], 5);

    put(42, 74); // German marker in Spain, worth nothing
    EXPECT_EQ(incomes(), (std::vector<int>{30, 22, 25, 24, 46}));
    EXPECT_EQ(ownership[74], 2);

    put(44, 25); // a Russian marker in a higher slot decides
    calculatemoney();
    EXPECT_EQ(ownership[25], 4);
    object[nextslot - 1] = 0; // deleting it hands the area back to the US marker
    spriteon[nextslot - 1] = 0;
    calculatemoney();
    EXPECT_EQ(ownership[25], 5);
}

TEST_F(Rules, MarkersThatChangeNothing)
{
    const std::vector<int> plain{30, 32, 25, 24, 36};
    put(41, 150); // UK marker in "UK SZ"
    put(46, 25);  // plain markers
    put(47, 25);
    put(45, 25, 0);   // a US marker being carried
    put(45, 128);     // on a border line
    putat(45, -1, 5); // off the picture (only a game file can do this)
    putat(45, 5, 200);
    putat(45, 32767, -32768);
    put(45, 120); // an unnamed number from 100 up
    put(9, 32);   // a unit
    put(48, 25);  // a five-unit marker
    EXPECT_EQ(incomes(), plain);
}

TEST_F(Rules, BigdissDigits)
{
    const int b = 32;
    struct {
        long n;
        std::vector<int> want;
    } cases[] = {
        {0, {b, b, b, b, b, b, 0, b}},         {30, {b, b, b, b, b, 3, 0, b}},
        {1234567, {1, 2, 3, 4, 5, 6, 7, b}},   {1000005, {1, 0, 0, 0, 0, 0, 5, b}},
        {-5, {b, b, b, b, b, b, b, b}},        {9999999, {9, 9, 9, 9, 9, 9, 9, b}},
        {123456789, {9, 9, 9, 9, 9, 9, 9, b}}, // more than the field holds: a full field
    };
    for (const auto& c : cases) {
        bigdiss(c.n);
        EXPECT_EQ(digits(), c.want) << c.n;
    }
}

TEST_F(Rules, IncomeBoxShowsEachNationsIncome)
{
    std::memset(screensafe, 0, screenbytes);
    calculatemoney();
    money[4] = 0;
    drawtotalmoney();
    // The income box reaches the screen; a units digit sits in the cell at x 148.
    EXPECT_EQ(std::memcmp(pcvideo13, screensafe, screenbytes), 0);
    auto inked = [](int x0, int y0) {
        int n = 0;
        for (int y = y0 - 1; y < y0 + 7; ++y) // a digit is drawn one up and one right
            for (int x = x0 + 1; x < x0 + 8; ++x)
                n += screensafe[y * 320 + x] == 15;
        return n;
    };
    EXPECT_GT(inked(148, 75), 0) << "Russia's 0";
    EXPECT_EQ(inked(140, 75), 0) << "nothing left of a single 0";
    EXPECT_GT(inked(140, 45), 0) << "UK's 3 of 30";
    EXPECT_EQ(inked(132, 45), 0);
}

TEST_F(Rules, ControlMapColoursEveryPoint)
{
    put(45, 25);
    put(42, 150); // no owner at sea
    drawcontrolmap();
    auto colour = [](int a) { return screensafe[celly(a) * 320 + cellx(a)]; };
    EXPECT_EQ(colour(26), 200);
    EXPECT_EQ(colour(86), 23);
    EXPECT_EQ(colour(25), 107);
    EXPECT_EQ(colour(32), 212);
    EXPECT_EQ(colour(48), 70);
    EXPECT_EQ(colour(16), 40);
    EXPECT_EQ(colour(0), 200);
    EXPECT_EQ(colour(120), 200); // 100..127 is land without a nation
    EXPECT_EQ(colour(150), 134);
    EXPECT_EQ(colour(255), 134);
    EXPECT_EQ(screensafe[0], 128); // border line
    EXPECT_EQ(std::memcmp(pcvideo13, screensafe, screenbytes), 0);
}

// Each case: pieces (type, area, shown), then whether their area is in combat.
TEST_F(Rules, CombatCases)
{
    struct piece {
        int type, area, on = 1;
    };
    struct {
        const char* what;
        std::vector<piece> pieces;
        int area;
        int combat;
    } cases[] = {
        {"German infantry and UK fighter in Egypt", {{9, 35}, {3, 35}}, 35, 1},
        {"Russian infantry alone in Germany", {{25, 25}}, 25, 1},
        {"German infantry alone in Egypt", {{9, 35}}, 35, 1},
        {"German infantry alone in Germany", {{9, 25}}, 25, 0},
        {"Japanese infantry alone in Spain, no owner", {{17, 74}}, 74, 0},
        {"UK marker and German infantry in Germany", {{41, 25}, {9, 25}}, 25, 1},
        {"UK marker alone in Germany", {{41, 25}}, 25, 0},
        {"carried UK marker and German infantry in Germany", {{41, 25, 0}, {9, 25}}, 25, 0},
        {"ships of both sides in Mid Atlantic SZ", {{15, 154}, {7, 154}}, 154, 1},
        {"ships of one side alone in a sea zone", {{15, 154}, {23, 154}}, 154, 0},
        {"both sides on a border line", {{9, 128}, {1, 128}}, 128, 0},
        {"US five-armor and Japanese five-infantry in China", {{57, 68}, {50, 68}}, 68, 1},
        {"plain markers in the UK", {{46, 32}, {47, 32}}, 32, 0},
        {"a carried German piece still counts in the UK", {{9, 32, 0}}, 32, 1},
        {"types outside the table count for no side", {{200, 32}, {-3, 32}, {58, 32}}, 32, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetstate();
        nextslot = 0;
        for (const piece& p : c.pieces)
            put(p.type, p.area, p.on);
        evaluateownership();
        areain = c.area;
        unitsin();
        EXPECT_EQ(conflict[c.area], c.combat);
    }
}

TEST_F(Rules, CensusCountsPiecesAndUnits)
{
    put(1, 32);
    put(1, 32);
    put(48, 32);   // UK five-infantry
    put(3, 32, 0); // a UK fighter being carried counts where it was picked up
    put(55, 32);   // Japanese five-armor
    put(41, 32);   // control and plain markers count for nobody
    put(46, 32);
    areain = 32;
    unitsin();
    EXPECT_EQ(std::vector<int>(unitsinarea, unitsinarea + 7), (std::vector<int>{0, 4, 0, 1, 0, 0, 0}));
    nationup = 1;
    areacount();
    EXPECT_EQ(std::vector<int>(unitcount, unitcount + 10), (std::vector<int>{0, 7, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(nationtotal, 8);
    nationup = 3;
    areacount();
    EXPECT_EQ(unitcount[2], 5);
    EXPECT_EQ(nationtotal, 5);
    nationup = 0; // no nation: nothing counts, nothing is indexed with it
    areacount();
    EXPECT_EQ(nationtotal, 0);
}

TEST_F(Rules, EmptySlotsAndPointsOffThePictureCountNowhere)
{
    borders[0] = 25; // an empty slot's point (0, 0) now lies in Germany
    putat(9, -1, 0);
    putat(9, 320, 5);
    putat(1, 5, 200);
    putat(1, -32768, 32767);
    for (areain = 0; areain <= 200; ++areain) {
        unitsin();
        for (int n = 0; n < 7; ++n)
            EXPECT_EQ(unitsinarea[n], 0) << "area " << areain;
        for (nationup = 1; nationup <= 5; ++nationup) {
            areacount();
            EXPECT_EQ(nationtotal, 0) << "area " << areain;
        }
    }
}
