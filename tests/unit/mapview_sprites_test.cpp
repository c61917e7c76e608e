// The sprite table: its file, the zero rule, the derived and fixed sizes, the sprite drawer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mapview/mapview.h"
#include "model/state.h"
#include "scratch_folder.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

using sprite = std::vector<std::vector<int>>; // 16 rows of 16 cells

sprite filled(int value)
{
    return sprite(16, std::vector<int>(16, value));
}

// A w x h block of colour at the top left, -1 everywhere else.
sprite block(int w, int h, int colour)
{
    sprite s = filled(-1);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            s[size_t(r)][size_t(c)] = colour;
    return s;
}

class SpriteTest : public ::testing::Test {
protected:
    kxtest::scratchfolder here;

    void SetUp() override
    {
        resetboard();
        std::memset(screensafe, 7, sizeof screensafe);
    }

    // Writes "spvurn.spt" with the given sprites (the others all -1), one row per line.
    static void writetable(const std::vector<std::pair<int, sprite>>& sprites, const char* tail = "")
    {
        std::vector<sprite> all(100, filled(-1));
        for (const auto& [n, s] : sprites)
            all[size_t(n)] = s;
        std::ofstream f("spvurn.spt", std::ios::binary);
        for (const sprite& s : all)
            for (const auto& row : s) {
                for (int v : row)
                    f << v << ' ';
                f << "\r\n";
            }
        f << tail;
    }
    static int at(int x, int y) { return screensafe[y * 320 + x]; }
    static int changed()
    {
        int n = 0;
        for (uint8_t v : screensafe)
            n += v != 7;
        return n;
    }
};

TEST_F(SpriteTest, SizesFollowTheFirstTransparentCells)
{
    struct row {
        const char* what;
        sprite cells;
        int width, height;
    };
    sprite holes = block(6, 5, 33);
    holes[0][0] = -1; // a transparent top-left cell fixes nothing
    holes[2][3] = -1; // nor does one inside the block
    sprite fullrows = filled(-1);
    for (int r = 0; r < 4; ++r)
        fullrows[size_t(r)] = std::vector<int>(16, 9);
    sprite ragged = filled(9); // the first -1 past column 0, in row order, sets the width
    ragged[1][4] = -1;
    ragged[2][9] = -1;
    ragged[5][0] = -1;
    const row rows[] = {
        {"10 x 8 block", block(10, 8, 40), 10, 8},      {"1 x 1 block", block(1, 1, 40), 1, 1},
        {"15 x 15 block", block(15, 15, 40), 15, 15},   {"holes in the block", holes, 6, 5},
        {"whole rows opaque: width 1", fullrows, 1, 4}, {"only transparent cells", filled(-1), 1, 1},
        {"no transparent cell", filled(12), 0, 0},      {"no margin, scattered holes", ragged, 4, 5},
    };
    std::vector<std::pair<int, sprite>> sprites;
    for (size_t i = 0; i < std::size(rows); ++i)
        sprites.push_back({int(i) + 1, rows[i].cells});
    writetable(sprites);
    loadspritetable();
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(spritesizex[i + 1], rows[i].width) << rows[i].what;
        EXPECT_EQ(spritesizey[i + 1], rows[i].height) << rows[i].what;
    }
}

TEST_F(SpriteTest, TurnReportAndCreditsIconsAreAlways16x16)
{
    writetable({{83, block(3, 3, 5)}, {84, filled(5)}, {82, filled(5)}});
    loadspritetable();
    EXPECT_EQ(spritesizex[83], 16);
    EXPECT_EQ(spritesizey[83], 16);
    EXPECT_EQ(spritesizex[84], 16);
    EXPECT_EQ(spritesizey[84], 16);
    EXPECT_EQ(spritesizex[82], 0); // no fixed size: no transparent cell gives none
}

TEST_F(SpriteTest, CellValuesZeroRuleAndBases)
{
    // Cells of sprite 0's top row, in the file's own spellings.
    std::ostringstream f;
    f << "0 -1 256 0x1f 010 65535 -0 300\n";
    for (int i = 8; i < 25600; ++i)
        f << "-1 ";
    std::ofstream("spvurn.spt") << f.str();
    loadspritetable();
    const int expected[8] = {128, -1, 256, 31, 8, -1, 128, 300};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(spritetable[0][0][c], expected[c]) << "cell " << c;

    // Drawn: 0 as colour 128, 256 as colour 0, -1 not at all; 300 as its low 8 bits.
    spritesizex[0] = 8;
    spritesizey[0] = 1;
    drawasprite(100, 50, 0);
    const int drawn[8] = {128, 7, 0, 31, 8, 7, 128, 44};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(at(100 + c, 50), drawn[c]) << "cell " << c;
}

TEST_F(SpriteTest, MissingFileLeavesColour128Everywhere)
{
    loadspritetable();
    for (int s = 0; s < 100; ++s) {
        bool fixed = s == 83 || s == 84;
        EXPECT_EQ(spritesizex[s], fixed ? 16 : 0) << s;
        EXPECT_EQ(spritesizey[s], fixed ? 16 : 0) << s;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                ASSERT_EQ(spritetable[s][r][c], 128) << s;
    }
    drawasprite(0, 0, 5);
    EXPECT_EQ(changed(), 0);
    drawasprite(0, 0, 84);
    EXPECT_EQ(changed(), 256);
    EXPECT_EQ(at(15, 15), 128);
}

TEST_F(SpriteTest, ShortOrDamagedFileStopsAtTheFirstBadNumber)
{
    // Sprite 0 in full, then two cells of sprite 1 and a word: the rest stays unread.
    std::ostringstream f;
    for (int i = 0; i < 256; ++i)
        f << (i % 16 < 4 && i / 16 < 2 ? 9 : -1) << ' ';
    f << "5 -1 oops -1 -1";
    std::ofstream("spvurn.spt") << f.str();
    loadspritetable();
    EXPECT_EQ(spritesizex[0], 4);
    EXPECT_EQ(spritesizey[0], 2);
    EXPECT_EQ(spritetable[1][0][0], 5);
    EXPECT_EQ(spritetable[1][0][1], -1);
    EXPECT_EQ(spritetable[1][0][2], 128);
    EXPECT_EQ(spritesizex[1], 1);
    EXPECT_EQ(spritesizey[1], 0);
    EXPECT_EQ(spritetable[99][15][15], 128);
}

TEST_F(SpriteTest, DrawerClipsAtEveryEdge)
{
    writetable({{10, block(15, 15, 60)}});
    loadspritetable();
    struct row {
        int x, y;
        int drawn; // pixels inside the back buffer
    };
    const row rows[] = {
        {100, 100, 225}, {100, 190, 15 * 10}, {310, 50, 10 * 15}, {-5, 50, 10 * 15}, {50, -14, 15},
        {319, 199, 1},   {320, 0, 0},         {0, 200, 0},        {-15, -15, 0},
    };
    for (const row& r : rows) {
        std::memset(screensafe, 7, sizeof screensafe);
        drawasprite(r.x, r.y, 10);
        EXPECT_EQ(changed(), r.drawn) << r.x << "," << r.y;
    }
    // Nothing wraps: a sprite at the right edge leaves the left of the next rows alone.
    std::memset(screensafe, 7, sizeof screensafe);
    drawasprite(310, 50, 10);
    EXPECT_EQ(at(0, 51), 7);
    EXPECT_EQ(at(319, 51), 60);
}

TEST_F(SpriteTest, SpriteNumbersOutsideTheTableDrawNothing)
{
    writetable({{0, block(4, 4, 60)}, {99, block(4, 4, 61)}});
    loadspritetable();
    for (int s : {-1, 100, 101, 999, 32767, -32768}) {
        drawasprite(50, 50, s);
        EXPECT_EQ(changed(), 0) << s;
    }
    drawasprite(50, 50, 99);
    EXPECT_EQ(changed(), 16);
}

} // namespace
