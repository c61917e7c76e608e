// census.cpp: counting an area's pieces by nation and by kind, and deciding combat.
#include <cstring>

#include "model/pieces.h"
#include "model/rules.h"
#include "model/state.h"
#include "screen/screen.h"

namespace {

// The area a slot's piece stands in, or -1 for a point off the picture: such a piece (only
// a game file can put one there) stands in no area, not even on a border line.
int areaofslot(int i)
{
    const int x = spritex[i], y = spritey[i];
    if (x < 0 || x >= 320 || y < 0 || y >= 200)
        return -1;
    return borders[y * 320 + x];
}

} // namespace

bool incombat(int area, const int pieces[7])
{
    const bool first = pieces[1] > 0 || pieces[4] > 0 || pieces[5] > 0;
    const bool second = pieces[2] > 0 || pieces[3] > 0;
    const int o = area >= 0 && area < 100 ? ownership[area] : 0;
    return (first && second) || (first && (o == 2 || o == 3)) || (second && (o == 1 || o == 4 || o == 5));
}

int censuspieces[201][7];
int censusunits[201][6][10];
int censustotal[201][6];

// The one count of the pieces: every slot once, whatever spriteon holds, into its area's
// entry for the nation and kind its type counts as (model/pieces.h).
void censusallareas()
{
    std::memset(censuspieces, 0, sizeof censuspieces);
    std::memset(censusunits, 0, sizeof censusunits);
    std::memset(censustotal, 0, sizeof censustotal);
    for (int i = 0; i < maxnoofsprites; ++i) {
        const int a = areaofslot(i);
        const censusweight w = censusweightof(object[i]);
        if (a < 0 || a > 200 || w.nation == 0)
            continue;
        ++censuspieces[a][w.nation];
        censusunits[a][w.nation][w.kind] += w.units;
        censustotal[a][w.nation] += w.units;
    }
}

void censusofarea(int area)
{
    if (area >= 0 && area <= 200)
        std::memcpy(unitsinarea, censuspieces[area], sizeof unitsinarea);
    else
        std::memset(unitsinarea, 0, sizeof unitsinarea);
}

void countofnation(int area, int nation)
{
    std::memset(unitcount, 0, sizeof unitcount);
    nationtotal = 0;
    if (area < 0 || area > 200 || nation < 1 || nation > 5)
        return;
    std::memcpy(unitcount, censusunits[area][nation], sizeof unitcount);
    nationtotal = censustotal[area][nation];
}

void unitsin()
{
    censusallareas();
    censusofarea(areain);
    if (areain >= 0 && areain <= 200 && incombat(areain, unitsinarea))
        conflict[areain] = 1;
    conflict[borderline] = 0; // pieces on border lines are never in combat
}

void areacount()
{
    censusallareas();
    countofnation(areain, nationup);
}
