// The mouse cursor: clipping at the screen edges, save and restore, the pixels it touches,
// and the area-name bar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapview/mapview.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "screen/pc.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "screen/text.h"

namespace {

// The arrow: every cell its own colour 40..70, two cells transparent.
int16_t arrowcell(int r, int c)
{
    if ((r == 3 && c == 3) || (r == 15 && c == 15))
        return -1;
    return int16_t(40 + (r * 16 + c) % 31);
}

// A back buffer no cursor colour can be mistaken for.
uint8_t patternat(int i)
{
    return uint8_t(100 + i % 97);
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scriptreset();
        resetboard();
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                spritetable[0][r][c] = arrowcell(r, c);
        for (int i = 0; i < screenbytes; ++i)
            screensafe[i] = patternat(i);
        transfer();
        printname = 0;
    }

    static void pointer(int x, int y)
    {
        std::string error;
        ASSERT_TRUE(scriptload("move " + std::to_string(x) + " " + std::to_string(y), &error)) << error;
    }
    // The back buffer as it should be: the pattern with the arrow at pointer (px, py).
    static std::vector<uint8_t> withcursor(int px, int py)
    {
        std::vector<uint8_t> b(static_cast<size_t>(screenbytes));
        for (int i = 0; i < screenbytes; ++i)
            b[size_t(i)] = patternat(i);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                int x = px / 2 + c, y = py + r;
                if (x <= 319 && y <= 199 && arrowcell(r, c) != -1)
                    b[size_t(y * 320 + x)] = uint8_t(arrowcell(r, c));
            }
        return b;
    }
    static int differences(const uint8_t* a, const std::vector<uint8_t>& b)
    {
        int n = 0;
        for (int i = 0; i < screenbytes; ++i)
            n += a[i] != b[size_t(i)];
        return n;
    }
    static int shown(const uint8_t* a)
    {
        int n = 0;
        for (int i = 0; i < screenbytes; ++i)
            n += a[i] != patternat(i);
        return n;
    }
};

TEST_F(CursorTest, ClippedAtTheRightAndBottomEdges)
{
    struct row {
        int x, y;
        int pixels; // arrow cells on the screen
    };
    const row rows[] = {
        {639, 199, 1},          // column 319, row 199: the top-left cell alone
        {639, 100, 16},         // column 0 of the arrow
        {0, 199, 16},           // row 0 of the arrow
        {620, 50, 10 * 16 - 1}, // columns 0..9 (cell 3,3 is transparent)
        {300, 100, 254},        // whole
        {638, 184, 16},         // column 319, rows 184..199
    };
    for (const row& r : rows) {
        SetUp();
        pointer(r.x, r.y);
        updatemouse();
        EXPECT_EQ(mousex, r.x);
        EXPECT_EQ(mousey, r.y);
        std::vector<uint8_t> expected = withcursor(r.x, r.y);
        EXPECT_EQ(differences(screensafe, expected), 0) << r.x << "," << r.y;
        EXPECT_EQ(differences(pcvideo13, expected), 0) << r.x << "," << r.y;
        EXPECT_EQ(shown(pcvideo13), r.pixels) << r.x << "," << r.y;
    }
    // At column 310 nothing of the arrow wraps onto the next row's left edge.
    SetUp();
    pointer(620, 50);
    updatemouse();
    for (int y = 50; y < 67; ++y)
        EXPECT_EQ(pcvideo13[y * 320], patternat(y * 320)) << y;
}

TEST_F(CursorTest, SaveAndRestoreLeaveOneCursorAndTheTruePixels)
{
    pointer(200, 60);
    updatemouse();
    updatemouse(); // a second refresh at the same place
    EXPECT_EQ(differences(screensafe, withcursor(200, 60)), 0);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            ASSERT_EQ(background[r][c], patternat((60 + r) * 320 + 100 + c)) << r << "," << c;

    // A move onto an overlapping place: the old area comes back, on both buffers.
    pointer(216, 64);
    updatemouse();
    EXPECT_EQ(differences(screensafe, withcursor(216, 64)), 0);
    EXPECT_EQ(differences(pcvideo13, withcursor(216, 64)), 0);
    EXPECT_EQ(oldmousex, 216);
    EXPECT_EQ(oldmousey, 64);

    // Taken out, the frame copy shows no cursor.
    mouseoff();
    transfer();
    EXPECT_EQ(shown(pcvideo13), 0);
    EXPECT_EQ(shown(screensafe), 0);
}

TEST_F(CursorTest, TouchesOnlyTheOldAndNewAreas)
{
    pointer(100, 20);
    updatemouse();
    std::memset(pcvideo13, 1, screenbytes); // a screen the refresh must leave alone
    pointer(500, 150);
    updatemouse();
    int outside = 0, inside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool old = x >= 50 && x < 66 && y >= 20 && y < 36;
            bool now = x >= 250 && x < 266 && y >= 150 && y < 166;
            bool touched = pcvideo13[y * 320 + x] != 1;
            (old || now ? inside : outside) += touched;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 2 * 256);
}

TEST_F(CursorTest, FirstRefreshAfterAFrameKeepsThePreviousPlace)
{
    pointer(100, 20);
    updatemouse();
    // A frame has just been composed and copied: there is no cursor, and background is stale.
    for (int i = 0; i < screenbytes; ++i)
        screensafe[i] = patternat(i);
    transfer();
    std::memset(background, 0xAB, sizeof background);
    firstmouse = 0;
    pointer(400, 100);
    updatemouse();
    EXPECT_EQ(differences(screensafe, withcursor(400, 100)), 0);
    EXPECT_EQ(differences(pcvideo13, withcursor(400, 100)), 0);
    EXPECT_EQ(firstmouse, 1);
}

TEST_F(CursorTest, RefreshStepsAndButtons)
{
    ASSERT_TRUE(scriptload("move 100 50\ndown"));
    for (int i = 0; i <= scriptquietpolls + 1; i++) // the press follows the move's answer, quiet
        cursorrefresh();
    EXPECT_EQ(mbutton1, 1);
    EXPECT_EQ(mousebutton & 1, 1);
    EXPECT_EQ(firstmouse, 0); // remembering is a step of its own
    EXPECT_EQ(oldmousex, 0);
    cursorremember();
    EXPECT_EQ(firstmouse, 1);
    EXPECT_EQ(oldmousex, 100);
    EXPECT_EQ(oldmousey, 50);
    ASSERT_TRUE(scriptload("up\nrdown"));
    for (int i = 0; i <= scriptquietpolls + 1; i++)
        updatemouse();
    EXPECT_EQ(mbutton1, 0);
    EXPECT_EQ(mousebutton, 2);
}

TEST_F(CursorTest, ShapesOutsideTheTableDrawNothing)
{
    for (int shape : {-1, 100, 999, 32767}) {
        SetUp();
        mouseshape = shape;
        pointer(300, 100);
        updatemouse();
        EXPECT_EQ(shown(screensafe), 0) << shape;
        EXPECT_EQ(shown(pcvideo13), 0) << shape;
        pointer(320, 110);
        updatemouse();
        EXPECT_EQ(shown(screensafe), 0) << shape;
    }
}

// ---- The area-name bar -----------------------------------------------------------------------

class NameBarTest : public CursorTest {
protected:
    void SetUp() override
    {
        CursorTest::SetUp();
        printname = 1;
        std::memset(borders, 16, sizeof borders); // Karelia everywhere
        for (int x = 0; x < 320; ++x)
            borders[80 * 320 + x] = 128;                 // a border line along row 80
        std::memset(&borders[150 * 320], 230, 320 * 10); // rows 150..159: no such area
        std::memset(&borders[160 * 320], 150, 320 * 10); // rows 160..169: a sea zone
    }
    // The bar as it must look with name s.
    static std::vector<uint8_t> bar(const char* s)
    {
        std::vector<uint8_t> saved(screensafe, screensafe + screenbytes);
        std::memset(text, 0, sizeof text);
        std::strcpy(text, s);
        printbox(0, 0, 168, 10);
        printstring(1, 1, 128);
        std::vector<uint8_t> b;
        for (int y = 0; y < 10; ++y)
            b.insert(b.end(), screensafe + y * 320, screensafe + y * 320 + 168);
        std::memcpy(screensafe, saved.data(), screenbytes);
        return b;
    }
    static std::vector<uint8_t> shownbar()
    {
        std::vector<uint8_t> b;
        for (int y = 0; y < 10; ++y)
            b.insert(b.end(), pcvideo13 + y * 320, pcvideo13 + y * 320 + 168);
        return b;
    }
};

TEST_F(NameBarTest, NamesTheAreaUnderThePointer)
{
    struct row {
        int m, ox, oy, x, y;
        const char* name;
        int truex, truey;
    };
    const row rows[] = {
        {2, 0, 0, 100, 50, "Karelia", 25, 25},    {2, 0, 0, 100, 160, "", 25, 80},  // on the border line
        {2, 0, 50, 100, 199, "Karelia", 25, 149}, {1, 0, 0, 100, 150, "", 50, 150}, // area 230: no name
        {1, 0, 0, 100, 165, "UK SZ", 50, 165},    {4, 10, 140, 40, 80, "UK SZ", 15, 160},
        {7, 275, 172, 639, 199, "", 320, 200}, // one past the picture's corner
        {3, 214, 0, 639, 10, "", 320, 3},      // one past the right edge
        {9, 0, 178, 20, 199, "", 1, 200},      // one past the bottom
        {6, 0, 0, 639, 199, "Karelia", 53, 33},
    };
    for (const row& r : rows) {
        SetUp();
        magnification = r.m;
        mapx = r.ox;
        mapy = r.oy;
        pointer(r.x, r.y);
        updatemouse();
        EXPECT_EQ(truex, r.truex) << r.m << " " << r.x << "," << r.y;
        EXPECT_EQ(truey, r.truey) << r.m << " " << r.x << "," << r.y;
        EXPECT_EQ(shownbar(), bar(r.name)) << r.m << " " << r.x << "," << r.y;
    }
}

TEST_F(NameBarTest, BarHidesTheCursorAndOnlyItsBlockIsCopied)
{
    pointer(20, 2); // arrow from column 10, row 2
    std::memset(pcvideo13, 1, screenbytes);
    updatemouse();
    EXPECT_EQ(shownbar(), bar("Karelia"));
    // Below the bar the arrow shows; elsewhere the screen is untouched.
    EXPECT_EQ(pcvideo13[10 * 320 + 10], uint8_t(arrowcell(8, 0)));
    EXPECT_EQ(pcvideo13[10 * 320 + 200], 1);
    EXPECT_EQ(pcvideo13[5 * 320 + 168], 1);
    EXPECT_EQ(pcvideo13[18 * 320 + 10], 1);
}

} // namespace
