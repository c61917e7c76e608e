// state.cpp: the game state with its initial values, and the call that restores them.
#include "model/state.h"

#include <cstring>

#include "model/areas.h"
#include "model/pieces.h"
#include "screen/atload.h"
#include "screen/screen.h"

// Holds the game state as plain globals, one set shared by the whole program, and puts them at
// their starting values. resetstate writes those values, and a static object at the end of its
// section has it run at load. The board is four parallel tables that takeboard and putboard copy
// out to a piecestable and back. keepboard stores such a copy as the reference that boardchanged
// later compares the live tables with. The last functions turn a map point into an area and a
// nation and unit choice into a piece number.
char playername[6][20];
int nationalcolor[6];
int money[6];
char unitname[10][20];

// One slot is the same index in all four tables, so they must be changed together.
int16_t object[maxnoofsprites];
int16_t spritex[maxnoofsprites];
int16_t spritey[maxnoofsprites];
int16_t spriteon[maxnoofsprites];
piecestable keptboard;
std::string keptname;

// Names and conflict reach area 200, but the value, flag and ownership tables stop at 99, so a
// higher area number must not index those.
char areaname[201][20];
int value[100];
int flagx[100];
int flagy[100];
int ownership[100];
int conflict[201];

int areain;
int nationup;
int unitsinarea[7];
int unitcount[10];
int nationtotal;
char turntext[turnlines][40];

int input;
int inputasci;
int shift;
int move;
int mousex;
int mousey;
int mbutton1;
int pointerup;
int countryup;
int unitup;
int mouseshape;
int indragmode;
int spriteclickedon;
int truex;
int truey;
int mapx;
int mapy;
int magnification;
int mapxlimit;
int mapylimit;
int printname;
int printvalue;
int mapup;
int maxmaps;
int outvalue;
int drawreply;
char filename[16];

namespace {

const char* const initialplayername[6] = {"", "UK", "Germany", "Japan", "Russia", "US"};
const int initialnationalcolor[6] = {200, 212, 23, 70, 40, 107};
const char* const initialunitname[10] = {"",    "infantry",  "armor",      "fighter",          "bomber",
                                         "sub", "transport", "battleship", "aircraft carrier", ""};

void copyname(char* to, const char* from, std::size_t size)
{
    // strncpy adds no terminator when the source fills the count; the cleared last byte ends the
    // text, so a 20-byte field keeps at most 19 characters.
    std::memset(to, 0, size);
    std::strncpy(to, from, size - 1);
}

} // namespace

void resetstate()
{
    for (int n = 0; n < 6; ++n) {
        copyname(playername[n], initialplayername[n], sizeof playername[n]);
        nationalcolor[n] = initialnationalcolor[n];
        money[n] = 0;
    }
    for (int k = 0; k < 10; ++k)
        copyname(unitname[k], initialunitname[k], sizeof unitname[k]);

    // Live board and kept copy are both zeroed, so boardchanged answers false right after a reset.
    emptyboard();
    std::memset(&keptboard, 0, sizeof keptboard);
    keptname.clear();

    std::memset(areaname, 0, sizeof areaname);
    std::memset(value, 0, sizeof value);
    std::memset(flagx, 0, sizeof flagx);
    std::memset(flagy, 0, sizeof flagy);
    for (const areadefault& a : areadefaults) {
        copyname(areaname[a.number], a.name, sizeof areaname[a.number]);
        // Areas from 100 up get only a name; without this test they would write past the 100-entry
        // tables.
        if (a.number < 100) {
            value[a.number] = a.value;
            flagx[a.number] = a.flagx;
            flagy[a.number] = a.flagy;
        }
    }
    std::memset(ownership, 0, sizeof ownership);
    std::memset(conflict, 0, sizeof conflict);

    areain = 0;
    nationup = 0;
    nationtotal = 0;
    std::memset(unitsinarea, 0, sizeof unitsinarea);
    std::memset(unitcount, 0, sizeof unitcount);
    std::memset(turntext, 0, sizeof turntext);

    input = 0;
    inputasci = 0;
    shift = 0;
    move = 10;
    mousex = 0;
    mousey = 0;
    mbutton1 = 0;
    pointerup = pointermove;
    countryup = 0;
    unitup = 1;
    mouseshape = 0;
    indragmode = 0;
    spriteclickedon = 0;
    truex = 0;
    truey = 0;
    mapx = 0;
    mapy = 0;
    magnification = 2;
    mapxlimit = 160;
    mapylimit = 100;
    printname = 1;
    printvalue = 1;
    mapup = 0;
    maxmaps = 1;
    outvalue = 0;
    drawreply = 0;
    std::memset(filename, 0, sizeof filename);
}

namespace {
// The tables hold their initial values from the start: resetstate is the one place they are written.
const atload initialstate(resetstate);
} // namespace

void emptyboard()
{
    std::memset(object, 0, sizeof object);
    std::memset(spritex, 0, sizeof spritex);
    std::memset(spritey, 0, sizeof spritey);
    std::memset(spriteon, 0, sizeof spriteon);
}

void takeboard(piecestable& to)
{
    std::memcpy(to.object, object, sizeof object);
    std::memcpy(to.spritex, spritex, sizeof spritex);
    std::memcpy(to.spritey, spritey, sizeof spritey);
    std::memcpy(to.spriteon, spriteon, sizeof spriteon);
}

// The kept copy is not touched, so boardchanged still measures against the last keepboard.
void putboard(const piecestable& from)
{
    std::memcpy(object, from.object, sizeof object);
    std::memcpy(spritex, from.spritex, sizeof spritex);
    std::memcpy(spritey, from.spritey, sizeof spritey);
    std::memcpy(spriteon, from.spriteon, sizeof spriteon);
}

// s is not checked here or in the other slot functions; it must be from 0 to maxnoofsprites - 1.
slotfields slotof(const piecestable& b, int s)
{
    return {b.object[s], b.spritex[s], b.spritey[s], b.spriteon[s]};
}

void setslot(piecestable& b, int s, const slotfields& f)
{
    b.object[s] = f.object;
    b.spritex[s] = f.x;
    b.spritey[s] = f.y;
    b.spriteon[s] = f.on;
}

slotfields tableslot(int s)
{
    return {object[s], spritex[s], spritey[s], spriteon[s]};
}

void settableslot(int s, const slotfields& f)
{
    object[s] = f.object;
    spritex[s] = f.x;
    spritey[s] = f.y;
    spriteon[s] = f.on;
}

// Compares raw bytes, so boards differing only in the position held by a slot with object 0 count
// as different.
bool sameboard(const piecestable& a, const piecestable& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void keepboard(const std::string& file)
{
    takeboard(keptboard);
    keptname = file;
}

// Compares contents rather than recording edits: a piece moved and then put back exactly counts as
// no change.
bool boardchanged()
{
    return std::memcmp(keptboard.object, object, sizeof object) != 0 ||
           std::memcmp(keptboard.spritex, spritex, sizeof spritex) != 0 ||
           std::memcmp(keptboard.spritey, spritey, sizeof spritey) != 0 ||
           std::memcmp(keptboard.spriteon, spriteon, sizeof spriteon) != 0;
}

int areaat(int x, int y)
{
    if (x < 0 || x >= 320 || y < 0 || y >= 200)
        return borderline;
    // Rows of 320 lie one after another: x 10, y 2 reads entry 650.
    return borders[y * 320 + x];
}

std::string typedname()
{
    // The size bound ends the scan even when all 16 characters are filled and no zero follows.
    std::size_t n = 0;
    while (n < sizeof filename && filename[n])
        ++n;
    return std::string(filename, n);
}

// nation counts from 0 here but from 1 in the piece functions, hence the + 1: nation 2 with unit
// 12 gives fiveinfantrypiece(3). Units 10 and 11 give the same piece for each valid nation. A
// nation or unit out of range gives 0.
int pieceofunit(int nation, int unit)
{
    if (nation < 0 || nation > 4)
        return 0;
    if (unit >= 1 && unit <= 8)
        return unitpiece(nation + 1, unit);
    switch (unit) {
    case 9: return controlmarkerpiece(nation + 1);
    case 10: return firstplainmarker;
    case 11: return firstplainmarker + 1;
    case 12: return fiveinfantrypiece(nation + 1);
    case 13: return fivearmorpiece(nation + 1);
    }
    return 0;
}

int selectedpiece()
{
    return pieceofunit(countryup, unitup);
}
