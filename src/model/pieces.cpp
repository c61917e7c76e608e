// pieces.cpp: the piece types' nations, kinds, names and census weights.
#include "model/pieces.h"

#include "model/state.h"

// Sorts a piece type number into its block and derives nation, kind, name and census weight from
// its place there; the builders go the other way, from nation to type. The functions that read a
// type all rely on the block tests here, so moving a block means changing these tests, the
// arithmetic in piecenation and the matching builder together. A number outside the blocks is
// none, not an error.
piecekind kindofpiece(int type)
{
    if (type >= 1 && type <= lastunit)
        return piecekind::unit;
    if (type >= firstcontrolmarker && type < firstcontrolmarker + 5)
        return piecekind::controlmarker;
    if (type == firstplainmarker || type == firstplainmarker + 1)
        return piecekind::plainmarker;
    if (type >= firstfiveinfantry && type < firstfiveinfantry + 5)
        return piecekind::fiveinfantry;
    if (type >= firstfivearmor && type < firstfivearmor + 5)
        return piecekind::fivearmor;
    return piecekind::none;
}

// Nations count from 1; 0 means the piece has none. Units run eight to a nation, so type 9 gives
// (9 - 1) / 8 + 1 = 2, while type 8 still gives 1.
int piecenation(int type)
{
    switch (kindofpiece(type)) {
    case piecekind::unit: return (type - 1) / 8 + 1;
    case piecekind::controlmarker: return type - firstcontrolmarker + 1;
    case piecekind::fiveinfantry: return type - firstfiveinfantry + 1;
    case piecekind::fivearmor: return type - firstfivearmor + 1;
    case piecekind::plainmarker:
    case piecekind::none: break;
    }
    return 0;
}

// Runs 1 to 8 within a nation, 0 for anything but a unit: type 10 is nation 2, so 10 - 8 = 2.
int unitkind(int type)
{
    return kindofpiece(type) == piecekind::unit ? type - 8 * (piecenation(type) - 1) : 0;
}

bool iscontrolmarker(int type)
{
    return kindofpiece(type) == piecekind::controlmarker;
}

censusweight censusweightof(int type)
{
    switch (kindofpiece(type)) {
    case piecekind::unit: return {piecenation(type), unitkind(type), 1};
    // One marker weighs as five units of kind 1, or of kind 2 for armor below.
    case piecekind::fiveinfantry: return {piecenation(type), 1, 5};
    case piecekind::fivearmor: return {piecenation(type), 2, 5};
    case piecekind::controlmarker:
    case piecekind::plainmarker:
    case piecekind::none: break;
    }
    return {0, 0, 0};
}

// Inverse of piecenation and unitkind. Arguments are not checked: nation 1 with kind 9 gives 9,
// which is nation 2's kind 1.
int unitpiece(int nation, int kind)
{
    return (nation - 1) * 8 + kind;
}
int controlmarkerpiece(int nation)
{
    return firstcontrolmarker + nation - 1;
}
int fiveinfantrypiece(int nation)
{
    return firstfiveinfantry + nation - 1;
}
int fivearmorpiece(int nation)
{
    return firstfivearmor + nation - 1;
}

std::string piecename(int type)
{
    const int n = piecenation(type);
    // Nation 0 adds no prefix, so playername is read only for a real nation.
    const std::string nation = n != 0 ? std::string(playername[n]) + " " : std::string();
    switch (kindofpiece(type)) {
    case piecekind::unit: return nation + unitname[unitkind(type)];
    case piecekind::controlmarker: return nation + "control marker";
    case piecekind::plainmarker: return "plain marker";
    case piecekind::fiveinfantry: return nation + "five-infantry marker";
    case piecekind::fivearmor: return nation + "five-armor marker";
    case piecekind::none: break;
    }
    return "piece of type " + std::to_string(type);
}
