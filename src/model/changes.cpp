// changes.cpp: comparing two boards slot by slot, counting an area's changes, and the account.
#include "model/changes.h"

#include <cstring>
#include <string>
#include <vector>

// Tells two boards apart slot by slot and puts the differences into words. compareboards marks
// each slot, and the other steps work from those marks: countareachanges and totalchanges take
// them from the caller, who must have made them from the same two boards, while changelist makes
// its own and turns them into lines. turnofchanges and changesreport read only those lines, so
// they agree with the list. A slot can be both added and gone, but a moved one is neither.
void compareboards(const piecestable& earlier, const piecestable& later, slotchange change[maxnoofsprites],
                   const uint8_t* same)
{
    for (int i = 0; i < maxnoofsprites; ++i) {
        const int was = earlier.object[i], is = later.object[i];
        // Type 5 before and type 7 after is no same piece, so the slot is marked added and gone at
        // once; an empty slot on both boards gets no mark.
        const bool samepiece = was != 0 && was == is && (same == nullptr || same[i] != 0);
        change[i].moved =
            samepiece && (earlier.spritex[i] != later.spritex[i] || earlier.spritey[i] != later.spritey[i]);
        change[i].added = is != 0 && !samepiece;
        change[i].gone = was != 0 && !samepiece;
    }
}

areachanges countareachanges(int area, const piecestable& earlier, const piecestable& later,
                             const slotchange change[maxnoofsprites])
{
    areachanges count{};
    for (int i = 0; i < maxnoofsprites; ++i) {
        const slotchange& c = change[i];
        if (!c.moved && !c.added && !c.gone)
            continue;
        // Each board's own point decides, so a move within the area counts on neither side, and a
        // replaced piece can be gone from one area and new in another.
        const bool wasthere = areaat(earlier.spritex[i], earlier.spritey[i]) == area;
        const bool isthere = areaat(later.spritex[i], later.spritey[i]) == area;
        if (c.moved && isthere && !wasthere)
            ++count.movedin;
        if (c.moved && wasthere && !isthere)
            ++count.movedout;
        if (c.added && isthere)
            ++count.added;
        if (c.gone && wasthere)
            ++count.gone;
    }
    return count;
}

changetotals totalchanges(const piecestable& earlier, const piecestable& later,
                          const slotchange change[maxnoofsprites])
{
    changetotals t{};
    for (int i = 0; i < maxnoofsprites; ++i) {
        const slotchange& c = change[i];
        t.moved += c.moved ? 1 : 0;
        t.added += c.added ? 1 : 0;
        t.gone += c.gone ? 1 : 0;
        // The marks are needed besides the types: where same tells of a new piece of the same
        // type, the slot is gone and added, not kept.
        t.kept +=
            !c.moved && !c.gone && earlier.object[i] != 0 && later.object[i] == earlier.object[i] ? 1 : 0;
    }
    return t;
}

bool mostlydifferent(const changetotals& t)
{
    const int same = t.kept + t.moved;
    // Both tests are strict: 3 kept and 2 moved against 5 new is not mostly different, against 6
    // new it is. Two empty boards give false.
    return same < t.added || same < t.gone;
}

std::string areanameat(int x, int y)
{
    const int a = areaat(x, y);
    // The range is checked before the name is indexed, and strnlen stops at the field's end should
    // no zero byte close the name.
    if (a >= 0 && a <= 200 && areaname[a][0] != 0)
        return std::string(areaname[a], strnlen(areaname[a], sizeof areaname[a]));
    return "no area";
}

std::vector<changeline> changelist(const piecestable& earlier, const piecestable& later, const uint8_t* same)
{
    // Static, so one buffer serves all calls and two threads must not run this together;
    // compareboards sets every slot anew, so nothing is left from an earlier call.
    static slotchange change[maxnoofsprites];
    compareboards(earlier, later, change, same);
    std::vector<changeline> out;
    const int nations[] = {1, 2, 3, 4, 5, 0};
    for (int nation : nations) {
        for (int i = 0; i < maxnoofsprites; ++i) {
            const int type = later.object[i];
            if (!change[i].moved || piecenation(type) != nation)
                continue;
            const std::string from = areanameat(earlier.spritex[i], earlier.spritey[i]);
            const std::string to = areanameat(later.spritex[i], later.spritey[i]);
            out.push_back(
                {piecename(type) + (from == to ? " moved within " + to : " moved from " + from + " to " + to),
                 changekind::moved, i, later.spritex[i], later.spritey[i]});
        }
        for (int i = 0; i < maxnoofsprites; ++i) {
            const int type = later.object[i];
            if (change[i].added && piecenation(type) == nation)
                out.push_back({piecename(type) + " new in " + areanameat(later.spritex[i], later.spritey[i]),
                               changekind::added, i, later.spritex[i], later.spritey[i]});
        }
        for (int i = 0; i < maxnoofsprites; ++i) {
            // The type comes from the earlier board, as the later slot may be empty or hold
            // another nation's piece.
            const int type = earlier.object[i];
            if (change[i].gone && piecenation(type) == nation)
                out.push_back(
                    {piecename(type) + " gone from " + areanameat(earlier.spritex[i], earlier.spritey[i]),
                     changekind::gone, i, earlier.spritex[i], earlier.spritey[i]});
        }
    }
    return out;
}

int turnofchanges(const piecestable& earlier, const piecestable& later, const uint8_t* same)
{
    int nation = 0;
    for (const changeline& c : changelist(earlier, later, same)) {
        const int n = c.kind == changekind::gone ? 0 : piecenation(later.object[c.slot]);
        if (n == 0)
            continue;
        // Lines of nation 2 and then nation 4 end here with 0.
        if (nation != 0 && n != nation)
            return 0;
        nation = n;
    }
    return nation;
}

std::string changesreport(const piecestable& earlier, const piecestable& later, const uint8_t* same)
{
    std::string out;
    int moved = 0, added = 0, gone = 0;
    for (const changeline& c : changelist(earlier, later, same)) {
        out += c.text + "\n";
        moved += c.kind == changekind::moved ? 1 : 0;
        added += c.kind == changekind::added ? 1 : 0;
        gone += c.kind == changekind::gone ? 1 : 0;
    }
    out += "Total: " + std::to_string(moved) + " moved, " + std::to_string(added) + " new, " +
           std::to_string(gone) + " gone\n";
    return out;
}
