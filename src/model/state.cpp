// state.cpp: the game state with its initial values, and the call that restores them.
#include "model/state.h"

#include <cstring>

#include "screen/screen.h"

char playername[6][20];
int nationalcolor[6];
int money[6];
char unitname[10][20];

int16_t object[maxnoofsprites];
int16_t spritex[maxnoofsprites];
int16_t spritey[maxnoofsprites];
int16_t spriteon[maxnoofsprites];
piecestable keptboard;

char areaname[201][20];
int value[100];
int flagx[100], flagy[100];
int ownership[100];
int conflict[201];

int areain, nationup;
int unitsinarea[7];
int unitcount[10];
int nationtotal;
char turntext[turnlines][40];

int input, inputasci, shift, move, mousex, mousey, mbutton1, pointerup, countryup, unitup,
    mouseshape, indragmode, spriteclickedon, truex, truey, mapx, mapy, magnification,
    mapxlimit, mapylimit, printname, printvalue, mapup, maxmaps, outvalue, drawreply;
char filename[16];

namespace {

const char* const initialplayername[6] = {"", "UK", "Germany", "Japan", "Russia", "US"};
const int initialnationalcolor[6] = {200, 212, 23, 70, 40, 107};
const char* const initialunitname[10] = {"", "infantry", "armor", "fighter", "bomber", "sub",
                                         "transport", "battleship", "aircraft carrier", ""};

struct landarea {
    int number;
    const char* name;
    int value, flagx, flagy;
};

// The land areas with their income values and the points where the values are drawn.
const landarea initiallandareas[] = {
    {16, "Karelia", 3, 140, 5},        {17, "Caucasus", 3, 132, 45},
    {18, "Russia", 8, 162, 20},        {19, "Kazakh", 2, 151, 57},
    {20, "Evenki", 2, 176, 18},        {21, "Novosibirsk", 2, 184, 33},
    {22, "Yakut", 2, 200, 19},         {23, "Sov Far East", 2, 221, 18},
    {24, "West Europe", 6, 76, 55},    {25, "Germany", 10, 92, 46},
    {26, "South Europe", 0, 0, 0},     {27, "East Europe", 3, 109, 48},
    {28, "Finland", 2, 86, 19},        {29, "Ukraine", 3, 118, 43},
    {30, "Algeria", 1, 73, 80},        {31, "Libya", 1, 92, 84},
    {32, "UK", 8, 69, 20},             {33, "West Africa", 1, 68, 104},
    {34, "Eq Africa", 1, 86, 105},     {35, "Egypt", 2, 110, 95},
    {36, "Congo", 1, 98, 127},         {37, "Kenya", 1, 117, 133},
    {38, "East Africa", 1, 125, 112},  {39, "South Africa", 2, 99, 161},
    {40, "Madagascar", 1, 135, 153},   {41, "Syria", 1, 123, 75},
    {42, "Persia", 1, 141, 70},        {43, "India", 3, 162, 76},
    {44, "Australia", 2, 210, 156},    {45, "New Zealand", 1, 252, 173},
    {46, "East Canada", 3, 3, 22},     {47, "West Canada", 1, 292, 22},
    {48, "Japan", 8, 235, 64},         {49, "Manchuria", 3, 216, 44},
    {50, "Kwangtung", 3, 206, 80},     {51, "Burma", 3, 187, 89},
    {52, "East Indies", 2, 186, 123},  {53, "Borneo", 1, 208, 120},
    {54, "Philipenes", 3, 216, 100},   {55, "Okinawa", 1, 232, 87},
    {56, "Wake", 0, 0, 0},             {57, "Carolines", 0, 0, 0},
    {58, "New Guinea", 1, 227, 123},   {59, "Solomons", 0, 0, 0},
    {60, "East US", 12, 3, 59},        {61, "West US", 10, 296, 57},
    {62, "West Indies", 1, 18, 92},    {63, "Panama", 1, 3, 99},
    {64, "Brazil", 3, 23, 116},        {65, "Mexico", 2, 307, 85},
    {66, "Alaska", 2, 270, 20},        {67, "Sinkiang", 2, 178, 57},
    {68, "China", 2, 194, 60},         {69, "Venezuela", 0, 0, 0},
    {70, "Peru", 0, 0, 0},             {71, "Chile", 0, 0, 0},
    {72, "Eire", 0, 0, 0},             {73, "Sweden", 0, 0, 0},
    {74, "Spain", 0, 0, 0},            {75, "Switzerland", 0, 0, 0},
    {76, "Rio de Oro", 0, 0, 0},       {77, "Angola", 0, 0, 0},
    {78, "Mozambique", 0, 0, 0},       {79, "Turkey", 0, 0, 0},
    {80, "Saudi Arabia", 0, 0, 0},     {81, "Afghan", 0, 0, 0},
    {82, "Mongolia", 0, 0, 0},         {83, "Gibraltar", 0, 0, 0},
    {84, "Hawaii", 1, 281, 96},        {85, "Midway", 0, 0, 0},
    {86, "South Europe", 6, 94, 61},
};

// The sea zones 144..200, in number order.
const char* const initialseazones[] = {
    "Hudson Bay SZ", "East US SZ", "West Indies SZ", "West Panama SZ", "Peru SZ",
    "South Chile SZ", "UK SZ", "Karelia SZ", "Baltic Sea SZ", "West Spain SZ",
    "Mid Atlantic SZ", "North Brazil SZ", "South Brazil SZ", "East Chile SZ",
    "West Africa SZ", "Congo SZ", "Angola SZ", "South Atlantic SZ", "Antarctic SZ",
    "West Med SZ", "Central Med SZ", "East Med SZ", "Black Sea SZ", "Red Sea SZ",
    "Mozambique SZ", "East S Africa SZ", "Indian Ocean SZ", "West Compass SZ",
    "East Compass SZ", "SE Madagascar SZ", "South Compass SZ", "East Indies SZ", "Burma SZ",
    "Kwangtung SZ", "Japan SZ", "Far East SZ", "W Australia SZ", "S Australia SZ",
    "E Australia SZ", "Borneo SZ", "Philipenes SZ", "Carolines SZ", "Okinawa SZ", "Wake SZ",
    "Solomons SZ", "New Zealand SZ", "North Pacific SZ", "Alaska SZ", "West Canada SZ",
    "Midway SZ", "West US SZ", "Mexico SZ", "South Pacific SZ", "Easter Island SZ",
    "Gulf of Mexico SZ", "New Guinea SZ", "Hawaii SZ",
};
static_assert(sizeof initialseazones / sizeof initialseazones[0] == 57);

void copyname(char* to, const char* from, std::size_t size)
{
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

    std::memset(object, 0, sizeof object);
    std::memset(spritex, 0, sizeof spritex);
    std::memset(spritey, 0, sizeof spritey);
    std::memset(spriteon, 0, sizeof spriteon);
    std::memset(&keptboard, 0, sizeof keptboard);

    std::memset(areaname, 0, sizeof areaname);
    std::memset(value, 0, sizeof value);
    std::memset(flagx, 0, sizeof flagx);
    std::memset(flagy, 0, sizeof flagy);
    for (const landarea& a : initiallandareas) {
        copyname(areaname[a.number], a.name, sizeof areaname[a.number]);
        value[a.number] = a.value;
        flagx[a.number] = a.flagx;
        flagy[a.number] = a.flagy;
    }
    for (int s = 0; s < 57; ++s)
        copyname(areaname[144 + s], initialseazones[s], sizeof areaname[144 + s]);
    std::memset(ownership, 0, sizeof ownership);
    std::memset(conflict, 0, sizeof conflict);

    areain = nationup = nationtotal = 0;
    std::memset(unitsinarea, 0, sizeof unitsinarea);
    std::memset(unitcount, 0, sizeof unitcount);
    std::memset(turntext, 0, sizeof turntext);

    input = inputasci = shift = 0;
    move = 10;
    mousex = mousey = mbutton1 = 0;
    pointerup = 1;
    countryup = 0;
    unitup = 1;
    mouseshape = indragmode = spriteclickedon = 0;
    truex = truey = 0;
    mapx = mapy = 0;
    magnification = 2;
    mapxlimit = 160;
    mapylimit = 100;
    printname = printvalue = 1;
    mapup = 0;
    maxmaps = 1;
    outvalue = drawreply = 0;
    std::memset(filename, 0, sizeof filename);
}

void takeboard(piecestable& to)
{
    std::memcpy(to.object, object, sizeof object);
    std::memcpy(to.spritex, spritex, sizeof spritex);
    std::memcpy(to.spritey, spritey, sizeof spritey);
    std::memcpy(to.spriteon, spriteon, sizeof spriteon);
}

void putboard(const piecestable& from)
{
    std::memcpy(object, from.object, sizeof object);
    std::memcpy(spritex, from.spritex, sizeof spritex);
    std::memcpy(spritey, from.spritey, sizeof spritey);
    std::memcpy(spriteon, from.spriteon, sizeof spriteon);
}

bool sameboard(const piecestable& a, const piecestable& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void keepboard()
{
    takeboard(keptboard);
}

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
        return 128;
    return borders[y * 320 + x];
}

std::string typedname()
{
    std::size_t n = 0;
    while (n < sizeof filename && filename[n])
        ++n;
    return std::string(filename, n);
}

int selectedpiece()
{
    if (unitup >= 1 && unitup <= 8)
        return countryup * 8 + unitup;
    switch (unitup) {
    case 9: return 41 + countryup;
    case 10: return 46;
    case 11: return 47;
    case 12: return 48 + countryup;
    case 13: return 53 + countryup;
    }
    return 0;
}

namespace {
// The tables hold their initial values from the start, as the board's static data did.
struct initialvalues {
    initialvalues() { resetstate(); }
} const atload;
} // namespace
