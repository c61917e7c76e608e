// The sprite file of the data set: its form, and every sprite's drawn size against the place
// the board draws it (toolbar buttons, the numerals' 10x10, the whole cursors).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "art_files.h"
#include "mapview/mapview.h"
#include "screen/intreader.h"

namespace {

namespace fs = std::filesystem;

TEST(SpriteFile, HoldsTwentyFiveThousandSixHundredCellsAsDosText)
{
    std::vector<int32_t> cells(25601, 12345);
    int count = readintegerfile(art::datafile("spvurn.spt").c_str(), cells.data(), 25601);
    ASSERT_EQ(count, 25600);
    for (int i = 0; i < count; ++i) {
        // -1 transparent or a colour; 0 would be drawn as 128, so the art never writes it.
        EXPECT_TRUE(cells[size_t(i)] == -1 || (cells[size_t(i)] >= 1 && cells[size_t(i)] <= 255))
            << "sprite " << i / 256 << " cell " << i % 256 << " holds " << cells[size_t(i)];
    }
    EXPECT_EQ(art::dostextfault(art::readbytes(art::datafile("spvurn.spt"))), "");
}

// The sprite table as the board loads it from the data set.
class LoadedSprites : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::path home = fs::current_path();
        fs::current_path(KX_DATA_DIR);
        resetmapview();
        loadspritetable();
        fs::current_path(home);
    }
    void TearDown() override { resetmapview(); }

    static bool opaquein(int s, int w, int h)
    {
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                if (spritetable[s][r][c] != -1)
                    return true;
        return false;
    }
};

TEST_F(LoadedSprites, EveryToolbarIconFitsItsButton)
{
    // Where the toolbar draws each icon and the last column and row of the button that a
    // release there presses. The 16x16 icons are left out: their size is fixed, not drawn.
    struct button {
        const char* what;
        int x, y, sprite, lastx, lasty; // sprite < 0: -kind of the selected nation's piece
    };
    const button buttons[] = {
        {"values", 40, 182, 68, 47, 189},
        {"control map", 50, 182, 80, 57, 189},
        {"income", 40, 190, 81, 47, 197},
        {"names", 50, 190, 82, 57, 197},
        {"next nation", 80, 182, 61, 88, 190},
        {"previous nation", 80, 190, 60, 88, 198},
        {"zoom in", 205, 182, 61, 213, 190},
        {"zoom out", 205, 190, 60, 213, 198},
        {"infantry", 90, 181, -1, 98, 189},
        {"armor", 100, 181, -2, 108, 189},
        {"fighter", 110, 181, -3, 126, 189},
        {"bomber", 130, 181, -4, 146, 189},
        {"sub", 90, 190, -5, 106, 198},
        {"transport", 110, 190, -6, 126, 198},
        {"battleship", 130, 190, -7, 146, 198},
        {"carrier", 150, 190, -8, 166, 198},
        {"control marker", 150, 181, -9, 166, 189},
        {"plain marker 46", 170, 181, 46, 186, 189},
        {"plain marker 47", 170, 190, 47, 186, 198},
        {"five infantry", 190, 181, -12, 202, 189},
        {"five armor", 190, 190, -13, 202, 198},
    };
    for (int cu = 0; cu < 5; ++cu)
        for (const button& b : buttons) {
            int s = b.sprite;
            if (s < 0) {
                int kind = -s;
                s = kind <= 8 ? cu * 8 + kind : kind == 9 ? cu + 41 : kind == 12 ? cu + 48 : cu + 53;
            }
            SCOPED_TRACE(std::string(b.what) + ", sprite " + std::to_string(s));
            int w = spritesizex[s], h = spritesizey[s];
            EXPECT_GE(w, 1);
            EXPECT_GE(h, 1);
            EXPECT_LE(b.x + w - 1, b.lastx) << "drawn " << w << " wide";
            EXPECT_LE(b.y + h - 1, b.lasty) << "drawn " << h << " high";
            EXPECT_TRUE(opaquein(s, w, h)) << "draws nothing";
        }
    EXPECT_EQ(spritesizex[83], 16);
    EXPECT_EQ(spritesizey[84], 16);
}

TEST_F(LoadedSprites, PiecesShowNothingOutsideTheirDrawnBlock)
{
    // The place-mode cursor shows a piece's whole 16x16 cells; the map shows only the block.
    for (int s = 1; s <= 57; ++s)
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                if (r >= spritesizey[s] || c >= spritesizex[s]) {
                    ASSERT_EQ(spritetable[s][r][c], -1) << "sprite " << s << " row " << r << " column " << c;
                }
            }
}

TEST_F(LoadedSprites, PiecesDifferByNationAndKind)
{
    auto image = [](int s) {
        std::vector<int> cells;
        for (auto& row : spritetable[s])
            cells.insert(cells.end(), row, row + 16);
        return cells;
    };
    std::set<std::vector<int>> seen;
    for (int s = 1; s <= 57; ++s) {
        if (s != 46 && s != 47) {
            EXPECT_TRUE(seen.insert(image(s)).second) << "sprite " << s << " repeats another";
        }
    }
    EXPECT_NE(image(46), image(47));
}

TEST_F(LoadedSprites, NumeralsLieInTheirTenByTenAndDiffer)
{
    std::set<std::vector<int>> seen;
    for (int v = 1; v <= 12; ++v) {
        int s = 67 + v;
        std::vector<int> cells;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                if (r >= 10 || c >= 10) {
                    EXPECT_EQ(spritetable[s][r][c], -1) << "value " << v << " row " << r << " column " << c;
                } else {
                    cells.push_back(spritetable[s][r][c]);
                }
            }
        EXPECT_TRUE(opaquein(s, 10, 10)) << "value " << v;
        EXPECT_TRUE(seen.insert(cells).second) << "value " << v << " looks like another";
    }
}

TEST_F(LoadedSprites, CursorsPointWithTheirTopLeftCell)
{
    // The pointer's position is the cursor's top-left pixel: that is where the arrow's tip
    // must be, in both modes.
    for (int s : {0, 58}) {
        EXPECT_NE(spritetable[s][0][0], -1) << "sprite " << s;
        EXPECT_TRUE(opaquein(s, 16, 16));
    }
}

} // namespace
