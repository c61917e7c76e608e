// The map view: the zoomed view and its unwritten strip, the piece window, values, zoom,
// the picture switch and the layers of a frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mapview/mapview.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "scratch_folder.h"
#include "screen/pc.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

// A world picture in which every point has its own value pattern, so a wrong read shows.
int8_t pictureat(int x, int y)
{
    return int8_t((x * 7 + y * 13) & 0xFF);
}

// Sprites as small solid blocks of colour 100 + s, w x h, with a transparent margin.
void setblock(int s, int w, int h)
{
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            spritetable[s][r][c] = int16_t(r < h && c < w ? 100 + s : -1);
    spritesizex[s] = int16_t(w);
    spritesizey[s] = int16_t(h);
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scriptreset();
        resetboard();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                map[y * 320 + x] = pictureat(x, y);
        std::memset(screensafe, 7, sizeof screensafe);
        printname = 0;     // frames without the name bar,
        setblock(0, 0, 0); // and an arrow that draws nothing
    }
    static int at(int x, int y) { return screensafe[y * 320 + x]; }
    static void setview(int m, int x, int y)
    {
        setmagnification(m);
        mapx = x;
        mapy = y;
    }
    static void place(int slot, int type, int x, int y, int on = 1)
    {
        object[slot] = int16_t(type);
        spritex[slot] = int16_t(x);
        spritey[slot] = int16_t(y);
        spriteon[slot] = int16_t(on);
    }
};

TEST_F(ViewTest, MagnificationOneCopiesThePicture)
{
    setview(1, 0, 0);
    createmap();
    EXPECT_EQ(std::memcmp(bigmap, map, screenbytes), 0);
    EXPECT_EQ(mapxlimit, 0);
    EXPECT_EQ(mapylimit, 0);
}

// The one place that sets the magnification holds it to 1..10 and the origin to the limits.
TEST_F(ViewTest, MagnificationIsHeldWhereItIsSet)
{
    const struct {
        int asked, m, xlimit, ylimit;
    } rows[] = {{-3, 1, 0, 0},      {0, 1, 0, 0},       {1, 1, 0, 0},       {3, 3, 214, 134},
                {10, 10, 288, 180}, {11, 10, 288, 180}, {500, 10, 288, 180}};
    for (const auto& r : rows) {
        mapx = 300;
        mapy = -5;
        setmagnification(r.asked);
        EXPECT_EQ(magnification, r.m) << r.asked;
        EXPECT_EQ(mapxlimit, r.xlimit) << r.asked;
        EXPECT_EQ(mapylimit, r.ylimit) << r.asked;
        EXPECT_EQ(mapx, r.xlimit) << r.asked;
        EXPECT_EQ(mapy, 0) << r.asked;
    }
}

// Every magnification, at the origin's far limit: each written pixel shows the right picture
// point, and only the strip that the blocks cannot fill keeps what bigmap held.
TEST_F(ViewTest, ZoomedViewAndItsUnwrittenStrip)
{
    struct row {
        int m;
        int firstcolumnkept, firstrowkept; // 320 / 200: every pixel rebuilt
    };
    const row rows[] = {
        {2, 320, 200}, {3, 318, 198}, {4, 320, 200}, {5, 320, 200},  {6, 318, 198},
        {7, 315, 196}, {8, 320, 200}, {9, 315, 198}, {10, 320, 200},
    };
    for (const row& r : rows) {
        for (auto [ox, oy] : {std::pair{0, 0}, std::pair{320 - 320 / r.m, 200 - 200 / r.m}}) {
            std::memset(bigmap, 0xEE, sizeof bigmap);
            setview(r.m, ox, oy);
            createmap();
            int wrong = 0, kept = 0;
            for (int sy = 0; sy < 200; ++sy)
                for (int sx = 0; sx < 320; ++sx) {
                    uint8_t v = bigmap[sy * 320 + sx];
                    if (sx >= r.firstcolumnkept || sy >= r.firstrowkept)
                        kept += v == 0xEE;
                    else
                        wrong += v != uint8_t(pictureat(sx / r.m + ox, sy / r.m + oy));
                }
            int strip = 64000 - r.firstcolumnkept * r.firstrowkept;
            EXPECT_EQ(wrong, 0) << "m " << r.m << " origin " << ox << "," << oy;
            EXPECT_EQ(kept, strip) << "m " << r.m;
        }
    }
    // At the limit the last point read is the picture's last pixel.
    setview(10, 288, 180);
    createmap();
    EXPECT_EQ(bigmap[199 * 320 + 319], uint8_t(pictureat(319, 199)));
}

TEST_F(ViewTest, StripAtSevenShowsThePreviousView)
{
    setview(2, 0, 0);
    createmap();
    std::vector<uint8_t> before(bigmap, bigmap + screenbytes);
    setview(7, 100, 50);
    createmap();
    for (int y = 0; y < 200; ++y)
        for (int x = 315; x < 320; ++x)
            ASSERT_EQ(bigmap[y * 320 + x], before[size_t(y * 320 + x)]) << x << "," << y;
}

TEST_F(ViewTest, PieceWindowBoundsAtEveryMagnification)
{
    setblock(5, 3, 3);
    for (int m = 1; m <= 10; ++m) {
        int ox = m == 1 ? 0 : 20, oy = m == 1 ? 0 : 10;
        int w = 310 / m, h = 190 / m;
        struct row {
            int x, y;
            bool drawn;
        };
        const row rows[] = {
            {ox, oy + 5, false},        {ox + 1, oy + 5, true},  {ox + w - 1, oy + 5, true},
            {ox + w, oy + 5, false},    {ox + 5, oy, false},     {ox + 5, oy + 1, true},
            {ox + 5, oy + h - 1, true}, {ox + 5, oy + h, false}, {ox - 1, oy + 5, false},
            {ox + 5, oy - 1, false},
        };
        for (const row& r : rows) {
            resetstate();
            setview(m, ox, oy);
            place(0, 5, r.x, r.y);
            std::memset(screensafe, 7, sizeof screensafe);
            drawsprites();
            int sx = (r.x - ox) * m, sy = (r.y - oy) * m;
            bool inside = sx >= 0 && sx < 320 && sy >= 0 && sy < 200;
            EXPECT_EQ(inside && at(sx, sy) == 105, r.drawn) << "m " << m << " at " << r.x << "," << r.y;
            if (r.drawn) { // unscaled: three pixels wide at every magnification
                EXPECT_EQ(at(sx + 2, sy + 2), 105) << "m " << m;
                EXPECT_EQ(at(sx + 3, sy), 7) << "m " << m;
            }
        }
    }
}

TEST_F(ViewTest, StartViewPlacesPiecesOnTheirPoints)
{
    setblock(1, 4, 4);
    place(0, 1, 0, 50);   // on the left edge: not drawn
    place(1, 1, 1, 50);   // drawn at (2, 100)
    place(2, 1, 154, 20); // drawn at column 308
    place(3, 1, 155, 30); // past the window
    drawsprites();
    EXPECT_EQ(at(0, 100), 7);
    EXPECT_EQ(at(2, 100), 101);
    EXPECT_EQ(at(1, 100), 7);
    EXPECT_EQ(at(308, 40), 101);
    EXPECT_EQ(at(310, 60), 7);
    int drawn = 0;
    for (uint8_t v : screensafe)
        drawn += v == 101;
    EXPECT_EQ(drawn, 2 * 16);
}

TEST_F(ViewTest, WhichSlotsAreDrawnAndInWhatOrder)
{
    setblock(1, 4, 4);
    setblock(2, 4, 4);
    place(10, 1, 50, 50);
    place(11, 2, 50, 50); // the higher slot is on top
    place(20, 2, 60, 50);
    place(21, 1, 60, 50);
    place(30, 1, 70, 50, 0); // being carried
    place(31, 1, 80, 50, 2); // not a drawn state
    const int notsprites[6] = {-1, 100, 999, 32767, -32768, 0x7ff0};
    for (int i = 0; i < 6; ++i)
        place(40 + i, notsprites[i], 90 + i, 60);
    drawsprites();
    EXPECT_EQ(at(100, 100), 102);
    EXPECT_EQ(at(120, 100), 101);
    EXPECT_EQ(at(140, 100), 7);
    EXPECT_EQ(at(160, 100), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(at((90 + i) * 2, 120), 7);
}

TEST_F(ViewTest, ValuesAreTenByTenNumeralsInTheWindow)
{
    for (int s = 68; s <= 79; ++s)
        setblock(s, 12, 12); // sizes ignored: only the top-left 10 x 10 show
    spritesizex[79] = spritesizey[79] = 0;
    std::memset(value, 0, sizeof value);
    value[20] = 12, flagx[20] = 30, flagy[20] = 20;
    value[21] = 1, flagx[21] = 60, flagy[21] = 20;
    value[22] = 13, flagx[22] = 90, flagy[22] = 20;
    value[23] = -1, flagx[23] = 100, flagy[23] = 20;
    value[24] = 3, flagx[24] = 0, flagy[24] = 20; // on the window's left edge
    drawvalue();
    EXPECT_EQ(at(60, 40), 179);
    EXPECT_EQ(at(69, 49), 179);
    EXPECT_EQ(at(70, 40), 7);
    EXPECT_EQ(at(60, 50), 7);
    EXPECT_EQ(at(120, 40), 168);
    EXPECT_EQ(at(180, 40), 7);
    EXPECT_EQ(at(200, 40), 7);
    EXPECT_EQ(at(0, 40), 7);
}

TEST_F(ViewTest, ZoomKeepsTheOriginWithinItsLimits)
{
    struct row {
        int m, x, y;
        bool in;
        int m2, x2, y2, xlimit, ylimit;
    };
    const row rows[] = {
        {10, 288, 180, false, 9, 285, 178, 285, 178},
        {2, 160, 100, false, 1, 0, 0, 0, 0},
        {1, 0, 0, false, 1, 0, 0, 0, 0},
        {10, 288, 180, true, 10, 288, 180, 288, 180},
        {2, 160, 100, true, 3, 160, 100, 214, 134},
        {6, 267, 167, true, 7, 267, 167, 275, 172},
        {7, 275, 172, false, 6, 267, 167, 267, 167},
    };
    for (const row& r : rows) {
        setview(r.m, r.x, r.y);
        if (r.in)
            zoomin();
        else
            zoomout();
        EXPECT_EQ(magnification, r.m2) << r.m << (r.in ? " in" : " out");
        EXPECT_EQ(mapx, r.x2) << r.m;
        EXPECT_EQ(mapy, r.y2) << r.m;
        EXPECT_EQ(mapxlimit, r.xlimit) << r.m;
        EXPECT_EQ(mapylimit, r.ylimit) << r.m;
        // Rebuilt and drawn: the frame's top-left pixel shows the origin's point.
        EXPECT_EQ(pcvideo13[0], uint8_t(pictureat(mapx, mapy))) << r.m;
    }
}

TEST_F(ViewTest, FrameLayersMapPiecesValuesToolbar)
{
    setblock(1, 4, 4);
    setblock(70, 10, 10);
    place(0, 1, 10, 10); // screen (20, 20)
    std::memset(value, 0, sizeof value);
    value[30] = 3, flagx[30] = 11, flagy[30] = 10; // a numeral over the piece, from (22, 20)
    place(1, 1, 50, 88);                           // rows 176..179, and no further
    createmap();
    draw();
    EXPECT_EQ(at(20, 20), 101);
    EXPECT_EQ(at(22, 20), 170);
    EXPECT_EQ(at(100, 179), 101);
    EXPECT_EQ(at(100, 180), 21); // the panel hides the rest of the piece
    EXPECT_EQ(at(101, 182), 23);
    EXPECT_EQ(std::memcmp(pcvideo13, screensafe, screenbytes), 0);
    EXPECT_EQ(firstmouse, 1);

    printvalue = 0;
    draw();
    EXPECT_EQ(at(22, 20), 101);
    EXPECT_EQ(at(30, 28), uint8_t(pictureat(15, 14)));
}

// A 320x200 picture file of one colour: 128 header bytes, then runs of 63.
void writepicture(const char* name, uint8_t colour)
{
    std::ofstream f(name, std::ios::binary);
    f << std::string(128, '\0');
    for (int left = 64000; left > 0; left -= 63) {
        f.put(char(192 + std::min(63, left)));
        f.put(char(colour));
    }
}

TEST_F(ViewTest, SwitchingTwiceBringsTheFirstPictureBack)
{
    kxtest::scratchfolder here;
    writepicture("kxblur1.pcx", 40);
    writepicture("kxclear1.pcx", 41);
    setview(4, 30, 20);
    switchmaps();
    EXPECT_EQ(mapup, 1);
    EXPECT_EQ(map[12345], 41);
    EXPECT_EQ(pcvideo13[100], 41);
    switchmaps();
    EXPECT_EQ(mapup, 0);
    EXPECT_EQ(map[12345], 40);
    EXPECT_EQ(pcvideo13[100], 40);
    EXPECT_EQ(magnification, 4);
    EXPECT_EQ(mapx, 30);
    EXPECT_EQ(mapy, 20);
}

} // namespace
