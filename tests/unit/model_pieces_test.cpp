// model_pieces_test.cpp: what each piece type is, at the edges of every range and beyond them.
#include <gtest/gtest.h>

#include "model/pieces.h"

namespace {

// The expected answers for one type number. A 0 in nation or unitkind means the type has none.
struct typecase {
    int type;
    piecekind kind;
    int nation, unitkind;
    // Kept apart from unitkind because the two differ for five-unit markers: type 53 has unitkind
    // 0, yet counts as five units of kind 2 for nation 1.
    censusweight census;
};

// Each range's first and last type, the gaps between them, and what a game file may bring.
const typecase typecases[] = {
    {0, piecekind::none, 0, 0, {0, 0, 0}},           {1, piecekind::unit, 1, 1, {1, 1, 1}},
    {8, piecekind::unit, 1, 8, {1, 8, 1}},           {9, piecekind::unit, 2, 1, {2, 1, 1}},
    {17, piecekind::unit, 3, 1, {3, 1, 1}},          {40, piecekind::unit, 5, 8, {5, 8, 1}},
    {41, piecekind::controlmarker, 1, 0, {0, 0, 0}}, {45, piecekind::controlmarker, 5, 0, {0, 0, 0}},
    {46, piecekind::plainmarker, 0, 0, {0, 0, 0}},   {47, piecekind::plainmarker, 0, 0, {0, 0, 0}},
    {48, piecekind::fiveinfantry, 1, 0, {1, 1, 5}},  {52, piecekind::fiveinfantry, 5, 0, {5, 1, 5}},
    {53, piecekind::fivearmor, 1, 0, {1, 2, 5}},     {57, piecekind::fivearmor, 5, 0, {5, 2, 5}},
    {58, piecekind::none, 0, 0, {0, 0, 0}},          {99, piecekind::none, 0, 0, {0, 0, 0}},
    {-1, piecekind::none, 0, 0, {0, 0, 0}},          {-32768, piecekind::none, 0, 0, {0, 0, 0}},
    {32767, piecekind::none, 0, 0, {0, 0, 0}},
};

TEST(PieceTypes, EachTypeHasItsKindNationAndCensusWeight)
{
    for (const typecase& c : typecases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(kindofpiece(c.type), c.kind);
        EXPECT_EQ(piecenation(c.type), c.nation);
        // Unit types run in blocks of eight per nation, (nation - 1) * 8 + unitkind, so 40 is
        // nation 5 with kind 8 and 17 starts nation 3.
        EXPECT_EQ(unitkind(c.type), c.unitkind);
        EXPECT_EQ(iscontrolmarker(c.type), c.kind == piecekind::controlmarker);
        const censusweight w = censusweightof(c.type);
        EXPECT_EQ(w.nation, c.census.nation);
        EXPECT_EQ(w.kind, c.census.kind);
        EXPECT_EQ(w.units, c.census.units);
    }
}

TEST(PieceTypes, EveryNationsPiecesComeBackToItsNation)
{
    // Builds types from nation and kind and reads them back. This shows that the two directions
    // agree, while the table above pins the actual numbers.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(piecenation(unitpiece(n, k)), n);
            EXPECT_EQ(unitkind(unitpiece(n, k)), k);
        }
        EXPECT_EQ(kindofpiece(controlmarkerpiece(n)), piecekind::controlmarker);
        EXPECT_EQ(kindofpiece(fiveinfantrypiece(n)), piecekind::fiveinfantry);
        EXPECT_EQ(kindofpiece(fivearmorpiece(n)), piecekind::fivearmor);
        for (int t : {controlmarkerpiece(n), fiveinfantrypiece(n), fivearmorpiece(n)})
            EXPECT_EQ(piecenation(t), n);
    }
    // 57 is the five-armor marker of nation 5. The table expects 58 to be no piece, so a new type
    // above 57 must change both places.
    EXPECT_EQ(lastpiece, 57);
}

} // namespace
