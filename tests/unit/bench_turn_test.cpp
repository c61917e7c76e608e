// The turn report from the census of all areas at once against the report as first written,
// area by area with a census of its own for each area: the same table byte for byte and the
// same census variables left behind, over random boards of every size.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/rules.h"
#include "model/state.h"
#include "screen/text.h"
#include "model_fixture.h"

using namespace modeltest;

namespace {

// ---- The reference: the report built area by area, some 600 passes over the slots -------------

constexpr int width = 39, textlines = turnlines - 1;

// The census of one area, written out as the rules state it: a pass over every slot.
int refarea(int i)
{
    // A point off the 320 by 200 picture gives -1, which matches no areain from 0 to 200, so such
    // a piece is counted nowhere. The range test has to come first, or borders would be read
    // outside the picture.
    const int x = spritex[i], y = spritey[i];
    return x < 0 || x >= 320 || y < 0 || y >= 200 ? -1 : borders[y * 320 + x];
}

int refnation(int t)
{
    // Eight types to a nation: 8 gives 7 / 8 + 1 = 1, 9 gives 2 and 40 gives 5.
    if (t >= 1 && t <= 40)
        return (t - 1) / 8 + 1;
    if (t >= 48 && t <= 52)
        return t - 47;
    if (t >= 53 && t <= 57)
        return t - 52;
    // Empty slots (0), types 41 to 47 and wild values all fall into entry 0, which refunitsin
    // clears again.
    return 0;
}

// Fills unitsinarea for the single area in areain. The area's conflict flag is only raised here,
// not lowered, so the caller must clear conflict before its first pass.
void refunitsin()
{
    std::memset(unitsinarea, 0, sizeof unitsinarea);
    for (int i = 0; i < maxnoofsprites; ++i)
        if (refarea(i) == areain)
            ++unitsinarea[refnation(object[i])];
    unitsinarea[0] = 0;
    if (incombat(areain, unitsinarea))
        conflict[areain] = 1;
    // Done on each call, whatever areain is: area 128 is never listed as in combat, but can still
    // be listed as not in combat.
    conflict[128] = 0;
}

void refareacount()
{
    std::memset(unitcount, 0, sizeof unitcount);
    nationtotal = 0;
    for (int i = 0; i < maxnoofsprites; ++i) {
        const int t = object[i];
        if (refnation(t) != nationup || refarea(i) != areain)
            continue;
        // Types up to 40 count one each under 1 to 8: type 9 of nation 2 goes to 9 - 8 = 1. Types
        // 48 to 52 add five to entry 1, and 53 to 57 add five to entry 2.
        if (t <= 40)
            ++unitcount[t - 8 * (nationup - 1)];
        else
            unitcount[t <= 52 ? 1 : 2] += 5;
        nationtotal += t <= 40 ? 1 : 5;
    }
}

void refputline(int line, const char* s, int column = 0)
{
    // A long report may run past the table: its lines are dropped here while the caller's line
    // counter goes on.
    if (line < 0 || line >= textlines)
        return;
    for (int c = column; *s && c < width; ++c)
        turntext[line][c] = *s++;
}

void refputnumber(int line, long number)
{
    bigdiss(number);
    char field[9];
    // All eight columns are written, with a blank for each entry of numbers that is no digit, so
    // the text after a number can start at column 8.
    for (int p = 0; p < 8; ++p)
        field[p] = numbers[p] >= 0 && numbers[p] <= 9 ? char('0' + numbers[p]) : ' ';
    field[8] = 0;
    refputline(line, field);
}

void refputindented(int line, const char* s)
{
    refputline(line, "  ");
    refputline(line, s, 2);
}

int refputunits(int line)
{
    for (int k = 1; k <= 8; ++k)
        if (unitcount[k] > 0) {
            refputnumber(line, unitcount[k]);
            refputline(line++, unitname[k], 8);
        }
    return line;
}

void refcreateturn()
{
    // nationup is borrowed below to count each nation in turn, so the reporting nation is kept in
    // n.
    const int n = nationup;
    if (n < 1 || n > 5)
        return;
    std::memset(conflict, 0, sizeof conflict);
    // This pass settles the conflict flags. The loop variable is the global areain itself, which
    // stands at 201 after each such loop; the fast report has to leave the same value.
    for (areain = 0; areain <= 200; ++areain)
        refunitsin();
    for (int l = 0; l < textlines; ++l) {
        std::memset(turntext[l], ' ', width);
        turntext[l][width] = 0;
    }
    std::memset(turntext[textlines], 0, sizeof turntext[textlines]);
    refputline(0, (std::string(playername[n]) + " update").c_str());
    refputline(2, "Areas in combat");
    int l = 4;
    for (areain = 0; areain <= 200; ++areain) {
        // unitsinarea holds one area at a time, so it must be counted again before the entry of n
        // is read.
        refunitsin();
        if (conflict[areain] != 1 || unitsinarea[n] <= 0)
            continue;
        refputline(l++, areaname[areain]);
        for (int m = 1; m <= 5; ++m) {
            nationup = m;
            refareacount();
            if (nationtotal > 0) {
                refputindented(l++, playername[m]);
                l = refputunits(l);
            }
        }
        nationup = n;
    }
    l += 1;
    refputline(l, "Areas not in combat");
    l += 2;
    for (areain = 0; areain <= 200; ++areain) {
        refunitsin();
        if (conflict[areain] != 0 || unitsinarea[n] <= 0)
            continue;
        refputindented(l++, areaname[areain]);
        // Runs only for areas that are listed, so unitcount and nationtotal end with the figures
        // of the last one listed, not with those of area 200.
        refareacount();
        l = refputunits(l);
    }
    l += 2;
    refputline(l, "Areas controlled");
    l += 2;
    evaluateownership();
    for (int a = 0; a < 100; ++a)
        if (ownership[a] == n)
            refputindented(l++, areaname[a]);
    l += 2;
    refputline(l, (std::string(playername[n]) + " IPC update").c_str());
    l += 2;
    refputnumber(l, money[n]);
    refputline(l, "IPC on the board", 8);
    l += 5;
    // Stored directly because l may be the last row, textlines, which refputline refuses.
    if (l < turnlines)
        turntext[l][0] = '&';
    for (int line = 0; line < textlines; ++line) {
        for (int c = 0; c < width; ++c)
            if (turntext[line][c] == 0)
                turntext[line][c] = ' ';
        turntext[line][width] = '\n';
    }
}

// Everything a report reads or leaves behind.
struct outcome {
    std::vector<char> text;
    std::vector<int> conflicts, pieces, units, owners;
    int total, area, nation;

    static outcome now()
    {
        outcome o;
        o.text.assign(&turntext[0][0], &turntext[0][0] + sizeof turntext);
        o.conflicts.assign(conflict, conflict + 201);
        o.pieces.assign(unitsinarea, unitsinarea + 7);
        o.units.assign(unitcount, unitcount + 10);
        o.owners.assign(ownership, ownership + 100);
        o.total = nationtotal;
        o.area = areain;
        o.nation = nationup;
        return o;
    }
    bool operator==(const outcome&) const = default;
};

class FastTurn : public board {
protected:
    std::mt19937 random{1942};

    int any(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // A board of COUNT pieces in random slots: mostly real types at points of real areas of the
    // fixture picture (land, sea, border lines, numbers past 200), some of any 16-bit value,
    // some control markers, spriteon mostly 1.
    void randomboard(int count, int nationonly)
    {
        for (int i = 0; i < maxnoofsprites; ++i)
            object[i] = spritex[i] = spritey[i] = spriteon[i] = 0;
        for (int k = 0; k < count; ++k) {
            // A full board gives each piece its own slot; otherwise slots may repeat, a later
            // piece replaces an earlier one, and fewer than count remain.
            const int s = count >= 999 ? k : any(0, maxnoofsprites - 1);
            const int roll = any(0, 19);
            int t = roll == 0 ? any(-32768, 32767) : roll <= 2 ? any(41, 47) : any(0, 60);
            // For nation 3 this gives types 17 to 24; the rolls 0 to 2 keep their odd types even
            // on such a board.
            if (nationonly && roll > 2)
                t = (nationonly - 1) * 8 + any(1, 8);
            const int a = any(0, 9) == 0 ? any(0, 255) : any(0, 3) == 0 ? any(144, 200) : any(16, 86);
            object[s] = int16_t(t);
            spritex[s] = int16_t(roll == 1 ? any(-32768, 32767) : cellx(a) + any(-3, 4));
            spritey[s] = int16_t(roll == 1 ? any(-32768, 32767) : celly(a) + any(-3, 4));
            // The reference does not read spriteon, so the varied values check that the fast
            // report does not depend on it either.
            spriteon[s] = int16_t(any(0, 9) == 0 ? any(-1, 2) : 1);
        }
    }

    // The report of nation by both ways, from the same starting state; the census variables
    // start with leftovers, which a report that counts nothing must leave as they were.
    void compare(int nation, const std::string& what)
    {
        calculatemoney();
        for (int k = 0; k < 10; ++k)
            unitcount[k] = any(-9, 9);
        nationtotal = any(-9, 9);
        for (int k = 0; k < 7; ++k)
            unitsinarea[k] = any(-9, 9);
        for (int k = 0; k < 201; ++k)
            conflict[k] = any(0, 3);
        areain = any(-5, 300);
        std::memset(turntext, 'x', sizeof turntext);
        nationup = nation;
        // Taken once all the leftovers are in place, so that the second run can be given exactly
        // the same ones.
        const outcome start = outcome::now();

        refcreateturn();
        const outcome expected = outcome::now();

        std::copy(start.units.begin(), start.units.end(), unitcount);
        std::copy(start.pieces.begin(), start.pieces.end(), unitsinarea);
        std::copy(start.conflicts.begin(), start.conflicts.end(), conflict);
        nationtotal = start.total;
        areain = start.area;
        std::memset(turntext, 'x', sizeof turntext);
        nationup = nation;
        calculatemoney();
        createturn();
        const outcome got = outcome::now();

        ASSERT_TRUE(got.text == expected.text) << what << ": the report's lines differ";
        ASSERT_EQ(got.conflicts, expected.conflicts) << what;
        ASSERT_EQ(got.pieces, expected.pieces) << what;
        ASSERT_EQ(got.units, expected.units) << what;
        ASSERT_EQ(got.total, expected.total) << what;
        ASSERT_EQ(got.area, expected.area) << what;
        ASSERT_EQ(got.nation, expected.nation) << what;
        ASSERT_EQ(got.owners, expected.owners) << what;
    }
};

TEST_F(FastTurn, SameReportAndCensusAsAreaByArea)
{
    for (int round = 0; round < 150; ++round) {
        // Rounds 0, 10, 20 and so on have a full board, and the round after each has an empty one.
        const int count = round % 10 == 0 ? 999 : round % 10 == 1 ? 0 : any(1, 400);
        randomboard(count, round % 7 == 3 ? any(1, 5) : 0);
        for (int nation = 1; nation <= 5; ++nation) {
            compare(nation, "round " + std::to_string(round) + ", " + std::to_string(count) +
                                " pieces, nation " + std::to_string(nation));
            // A failed ASSERT only leaves compare, so the loops have to be stopped here.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(FastTurn, NoNationNoReport)
{
    randomboard(300, 0);
    // The reference returns at once for these, so the table must stay all 'x' and the census
    // leftovers unchanged.
    for (int nation : {0, 6, -1})
        compare(nation, "nation " + std::to_string(nation));
}

} // namespace
