// model_changes_test.cpp: the comparison of two boards slot by slot, an area's counts, the account.
#include <string>

#include "model/changes.h"
#include "model_fixture.h"

namespace {

using namespace modeltest;

class Changes : public board {
protected:
    piecestable earlier{}, later{};
    slotchange change[maxnoofsprites]{};

    static void set(piecestable& b, int slot, int type, int area, int on = 1)
    {
        b.object[slot] = int16_t(type);
        b.spritex[slot] = int16_t(area == 128 ? 0 : cellx(area));
        b.spritey[slot] = int16_t(area == 128 ? 0 : celly(area));
        b.spriteon[slot] = int16_t(on);
    }
    static void clear(piecestable& b, int slot)
    {
        b.object[slot] = b.spritex[slot] = b.spritey[slot] = b.spriteon[slot] = 0;
    }

    std::string flags(int slot) const
    {
        const slotchange& c = change[slot];
        return std::string(c.moved ? "moved " : "") + (c.added ? "new " : "") + (c.gone ? "gone " : "");
    }
};

// One table of cases: what a slot held before and after, and what the comparison says.
TEST_F(Changes, EachSlotByItsTypeAndPoint)
{
    struct row {
        int slot, beforetype, beforearea, aftertype, afterarea, afteron;
        const char* expected;
    } const rows[] = {
        {0, 9, 25, 9, 16, 1, "moved "},     // slot 0 is compared like every other
        {1, 10, 25, 10, 25, 1, ""},         // unchanged
        {2, 0, 0, 11, 29, 1, "new "},       // placed into an empty slot
        {3, 25, 16, 0, 0, 0, "gone "},      // deleted
        {4, 9, 25, 17, 25, 1, "new gone "}, // retyped: the slot was freed and taken again
        {5, 13, 152, 13, 152, 0, ""},       // carried, not yet dropped: still where it was
        {6, 14, 152, 14, 154, 0, "moved "}, // carried after a move (it counts at its point)
        {7, 41, 16, 41, 16, 5, ""},         // only spriteon differs: no change
        {999, 0, 0, 0, 0, 0, ""},           // empty both times
    };
    for (const row& r : rows) {
        if (r.beforetype)
            set(earlier, r.slot, r.beforetype, r.beforearea);
        if (r.aftertype)
            set(later, r.slot, r.aftertype, r.afterarea, r.afteron);
    }
    compareboards(earlier, later, change);
    for (const row& r : rows)
        EXPECT_EQ(flags(r.slot), r.expected) << "slot " << r.slot;
}

TEST_F(Changes, AnAreaCountsMovesInAndOutNewAndGone)
{
    set(earlier, 1, 9, 25); // moves Germany -> Karelia
    set(later, 1, 9, 16);
    set(earlier, 2, 10, 16); // moves Karelia -> Germany
    set(later, 2, 10, 25);
    set(earlier, 3, 11, 16); // moves within Karelia: neither in nor out
    set(later, 3, 11, 16);
    later.spritex[3] += 1;
    set(later, 4, 25, 16);   // new in Karelia
    set(earlier, 5, 26, 16); // gone from Karelia
    set(earlier, 6, 27, 16); // retyped in Karelia: one new, one gone
    set(later, 6, 28, 16);
    compareboards(earlier, later, change);
    const areachanges karelia = countareachanges(16, earlier, later, change);
    EXPECT_EQ(karelia.movedin, 1);
    EXPECT_EQ(karelia.movedout, 1);
    EXPECT_EQ(karelia.added, 2);
    EXPECT_EQ(karelia.gone, 2);
    const areachanges germany = countareachanges(25, earlier, later, change);
    EXPECT_EQ(germany.movedin, 1);
    EXPECT_EQ(germany.movedout, 1);
    EXPECT_EQ(germany.added + germany.gone, 0);
}

TEST_F(Changes, TheAccountNamesEachPieceGroupedByNation)
{
    set(earlier, 0, 10, 24); // a German armor, West Europe -> Karelia
    set(later, 0, 10, 16);
    set(later, 3, 3, 32);     // a UK fighter, new in UK
    set(earlier, 4, 22, 186); // a Japanese transport gone from Okinawa SZ
    set(earlier, 5, 47, 25);  // a plain marker retyped to a US five-armor marker
    set(later, 5, 57, 25);
    set(earlier, 6, 9, 25); // moved within Germany
    set(later, 6, 9, 25);
    later.spritey[6] += 1;
    set(later, 7, 42, 128); // a German control marker on a border line
    EXPECT_EQ(changesreport(earlier, later), "UK fighter new in UK\n"
                                             "Germany armor moved from West Europe to Karelia\n"
                                             "Germany infantry moved within Germany\n"
                                             "Germany control marker new in no area\n"
                                             "Japan transport gone from Okinawa SZ\n"
                                             "US five-armor marker new in Germany\n"
                                             "plain marker gone from Germany\n"
                                             "Total: 2 moved, 3 new, 2 gone\n");
    EXPECT_EQ(changesreport(later, later), "Total: 0 moved, 0 new, 0 gone\n");
}

TEST_F(Changes, PieceNames)
{
    EXPECT_EQ(piecename(1), "UK infantry");
    EXPECT_EQ(piecename(40), "US aircraft carrier");
    EXPECT_EQ(piecename(43), "Japan control marker");
    EXPECT_EQ(piecename(46), "plain marker");
    EXPECT_EQ(piecename(48), "UK five-infantry marker");
    EXPECT_EQ(piecename(57), "US five-armor marker");
    EXPECT_EQ(piecename(-3), "piece of type -3");
    EXPECT_EQ(piecename(99), "piece of type 99");
}

} // namespace
