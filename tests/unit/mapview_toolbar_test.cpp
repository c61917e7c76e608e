// The toolbar: its panel, the 29 icons in their places, the piece buttons of each nation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mapview/mapview.h"
#include "model/state.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace {

// Every sprite a 5 x 5 block of its own colour (1..99; sprite 0 is the arrow, never shown).
void makesprites()
{
    for (int s = 0; s < 100; ++s)
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                spritetable[s][r][c] = int16_t(r < 5 && c < 5 ? s : -1);
    for (int s = 0; s < 100; ++s)
        spritesizex[s] = spritesizey[s] = 5;
    spritesizex[83] = spritesizey[83] = spritesizex[84] = spritesizey[84] = 16;
}

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetboard();
        makesprites();
        std::memset(screensafe, 7, sizeof screensafe);
    }
    static int at(int x, int y) { return screensafe[y * 320 + x]; }
};

struct place {
    int x, y;
};
const place places[29] = {
    {2, 182},   {20, 182},  {40, 182},  {50, 182},  {40, 190},  {50, 190},  {60, 182},  {80, 182},
    {80, 190},  {90, 181},  {100, 181}, {110, 181}, {130, 181}, {150, 181}, {90, 190},  {110, 190},
    {130, 190}, {150, 190}, {170, 181}, {170, 190}, {190, 181}, {190, 190}, {220, 182}, {240, 182},
    {260, 182}, {280, 182}, {300, 182}, {205, 182}, {205, 190},
};

TEST_F(ToolbarTest, IconsOfEachNationInTheirPlaces)
{
    const int fixed[9] = {64, 65, 68, 80, 81, 82, 83, 61, 60};
    const int tail[7] = {84, 67, 63, 62, 66, 61, 60};
    for (int cu = 0; cu <= 4; ++cu) {
        countryup = cu;
        std::memset(screensafe, 7, sizeof screensafe);
        drawtoolbar();
        std::vector<int> expected(fixed, fixed + 9);
        const int pieces[13] = {cu * 8 + 1, cu * 8 + 2, cu * 8 + 3, cu * 8 + 4, cu + 41,
                                cu * 8 + 5, cu * 8 + 6, cu * 8 + 7, cu * 8 + 8, 46,
                                47,         cu + 48,    cu + 53};
        expected.insert(expected.end(), pieces, pieces + 13);
        expected.insert(expected.end(), tail, tail + 7);
        for (int i = 0; i < 29; ++i)
            EXPECT_EQ(at(places[i].x, places[i].y), expected[size_t(i)])
                << "countryup " << cu << " icon " << i + 1;
    }
    // The two nations of the edge cases, spelled out.
    countryup = 0;
    drawtoolbar();
    EXPECT_EQ(at(90, 181), 1);
    EXPECT_EQ(at(150, 190), 8);
    EXPECT_EQ(at(150, 181), 41);
    EXPECT_EQ(at(190, 190), 53);
    countryup = 4;
    drawtoolbar();
    EXPECT_EQ(at(90, 181), 33);
    EXPECT_EQ(at(150, 190), 40);
    EXPECT_EQ(at(150, 181), 45);
    EXPECT_EQ(at(190, 181), 52);
    EXPECT_EQ(at(190, 190), 57);
}

TEST_F(ToolbarTest, PanelAndBigIconsAre16x16WhateverTheFileSays)
{
    // Sprite 62 opaque but for a cell of the top row and one of the left column: measured,
    // it would be 3 x 5.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            spritetable[62][r][c] = 62;
    spritetable[62][0][3] = -1;
    spritetable[62][5][0] = -1;
    spritesizex[62] = 3;
    spritesizey[62] = 5;
    drawtoolbar();
    EXPECT_EQ(spritesizex[62], 16);
    EXPECT_EQ(spritesizey[66], 16);
    EXPECT_EQ(at(295, 197), 62); // the far corner is drawn,
    EXPECT_EQ(at(283, 182), 23); // the transparent cells are not
    EXPECT_EQ(at(280, 187), 23);
    EXPECT_EQ(at(284, 182), 62);
    // The 16x16 sprites show their whole 5x5 block and nothing of their transparent rest.
    EXPECT_EQ(at(304, 186), 66);
    EXPECT_EQ(at(305, 186), 23);
    // The panel: top row and left column 21, bottom row and right column 25, 23 inside.
    EXPECT_EQ(at(0, 180), 21);
    EXPECT_EQ(at(318, 180), 21);
    EXPECT_EQ(at(319, 180), 25);
    EXPECT_EQ(at(0, 199), 25);
    EXPECT_EQ(at(0, 190), 21);
    EXPECT_EQ(at(250, 199), 25);
    EXPECT_EQ(at(318, 198), 23);
    EXPECT_EQ(at(100, 179), 7); // nothing above the strip
}

TEST_F(ToolbarTest, LowIconsAreCutAtTheLastRowAndEmptyIconsLeaveThePanel)
{
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            spritetable[5][r][c] = int16_t(r < 14 && c < 4 ? 5 : -1);
    spritesizey[5] = 14;
    spritesizex[60] = 0; // an icon with no size is drawn as nothing
    drawtoolbar();
    EXPECT_EQ(at(90, 199), 5);
    EXPECT_EQ(at(90, 198), 5);
    EXPECT_EQ(at(80, 190), 23);
    EXPECT_EQ(at(205, 190), 23);
}

} // namespace
