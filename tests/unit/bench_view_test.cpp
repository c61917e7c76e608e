// The fast drawing paths of the map view against the straightforward ones they replace: the
// plain loops are kept here as the reference, and both are run over random boards, sprite
// tables, views and pointer positions, edges and nonsense values included, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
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

// ---- The reference: each step as the board first drew it, a pixel at a time -------------------

void refdrawcells(int x, int y, const int16_t (*cells)[16], int w, int h)
{
    // A block has 16 by 16 cells, so a larger size would read past it; a negative size becomes 0
    // and draws nothing.
    w = std::clamp(w, 0, 16);
    h = std::clamp(h, 0, 16);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int px = x + c, py = y + r;
            // Cells of -1 are transparent; others keep their low 8 bits, so 300 is stored as 44.
            // Without the test on px, a pixel at column 320 would appear at column 0 of the next
            // row.
            if (cells[r][c] != -1 && px >= 0 && px <= 319 && py >= 0 && py <= 199)
                screensafe[py * 320 + px] = uint8_t(cells[r][c]);
        }
}

void refdrawasprite(int x, int y, int s)
{
    if (s >= 0 && s < spritecount)
        refdrawcells(x, y, spritetable[s], spritesizex[s], spritesizey[s]);
}

int refmagnification()
{
    return std::clamp(magnification, 1, 10);
}

bool refinwindow(int px, int py, int m)
{
    // Strict on all four sides: at magnification 3 the columns mapx + 1 to mapx + 102 pass (310 /
    // 3 = 103), and a piece exactly on the origin is not drawn.
    return mapx < px && px < mapx + 310 / m && mapy < py && py < mapy + 190 / m;
}

void refdrawsprites()
{
    const int m = refmagnification();
    // Slots are drawn in rising order, so where pieces overlap the higher slot ends on top. A fast
    // path has to keep that order.
    for (int i = 0; i < maxnoofsprites; ++i)
        if (spriteon[i] == 1 && refinwindow(spritex[i], spritey[i], m))
            refdrawasprite((spritex[i] - mapx) * m, (spritey[i] - mapy) * m, object[i]);
}

void refdrawvalue()
{
    const int m = refmagnification();
    // Values 1 to 12 select sprites 68 to 79, of which the top left 10 by 10 cells are drawn
    // whatever size the sprite table gives.
    for (int a = 0; a < 100; ++a)
        if (value[a] >= 1 && value[a] <= 12 && refinwindow(flagx[a], flagy[a], m))
            refdrawcells((flagx[a] - mapx) * m, (flagy[a] - mapy) * m, spritetable[67 + value[a]], 10, 10);
}

void refcreatemap()
{
    const int m = refmagnification();
    if (m == 1) {
        std::memcpy(bigmap, map, screenbytes);
        return;
    }
    // Division rounds down: magnification 3 gives 106 by 66 source pixels, which fill 318 by 198.
    // The last two columns and rows of bigmap keep what they held.
    const int w = 320 / m, h = 200 / m;
    // Holds the source rectangle inside the map: at magnification 4 the origin can be at most 240,
    // 150.
    const int ox = std::clamp(mapx, 0, 320 - w), oy = std::clamp(mapy, 0, 200 - h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int a = 0; a < m; ++a)
                for (int b = 0; b < m; ++b)
                    bigmap[(y * m + a) * 320 + x * m + b] = uint8_t(map[(oy + y) * 320 + ox + x]);
}

// Calls f(cell row, cell column, index) for each pixel of the cursor area at (px, py).
template <class F>
void refcursorarea(int px, int py, F f)
{
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            // The pointer runs over 640 columns and the screen over 320, so only x is halved. From
            // px 610 on, the right columns of the area are cut off, and from py 185 on the bottom
            // rows.
            const int x = px / 2 + c, y = py + r;
            if (x >= 0 && x <= 319 && y >= 0 && y <= 199)
                f(r, c, y * 320 + x);
        }
}

// One cursor refresh with the pointer read as (x, y, buttons).
void refupdatemouse(int x, int y, int buttons)
{
    mousex = x;
    mousey = y;
    mousebutton = buttons;
    mbutton1 = buttons & 1;
    // The old cursor has to be taken off before the new background is saved, or an overlap would
    // save cursor pixels as background. With firstmouse 0 there is no old cursor to remove.
    if (firstmouse != 0)
        refcursorarea(oldmousex, oldmousey, [](int r, int c, int i) { screensafe[i] = background[r][c]; });
    // Pixels off the screen are skipped, so their background cells keep older contents; the test
    // compares those cells too.
    refcursorarea(mousex, mousey, [](int r, int c, int i) { background[r][c] = screensafe[i]; });
    if (mouseshape >= 0 && mouseshape < spritecount)
        refcursorarea(mousex, mousey, [](int r, int c, int i) {
            if (spritetable[mouseshape][r][c] != -1)
                screensafe[i] = uint8_t(spritetable[mouseshape][r][c]);
        });
    // Comes after the cursor is drawn, so the name box covers a cursor that overlaps it.
    if (printname == 1) {
        const int m = std::clamp(magnification, 1, 10);
        // With mousex 400, magnification 4 and mapx 100 this gives 200 / 4 + 100 = 150.
        truex = (mousex / 2) / m + mapx;
        truey = mousey / m + mapy;
        const int a = areaat(truex, truey);
        printbox(0, 0, 168, 10);
        // Clearing the whole text ends the name copied below with a zero and leaves an empty name
        // when the point belongs to no area from 0 to 200.
        std::memset(text, 0, sizeof text);
        if (a >= 0 && a <= 200)
            for (int i = 0; i + 1 < int(sizeof areaname[a]) && areaname[a][i] != 0; ++i)
                text[i] = areaname[a][i];
        printstring(1, 1, 128);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 168; ++c)
                screen[r * 320 + c] = screensafe[r * 320 + c];
    }
    // Both copies read the finished screensafe, so the result is the same in either order where
    // the new and old areas overlap.
    refcursorarea(mousex, mousey, [](int, int, int i) { screen[i] = screensafe[i]; });
    if (firstmouse != 0)
        refcursorarea(oldmousex, oldmousey, [](int, int, int i) { screen[i] = screensafe[i]; });
    // The next refresh uses this position to restore the background and to show the old area
    // again.
    oldmousex = mousex;
    oldmousey = mousey;
    firstmouse = 1;
}

// ---- Random boards ----------------------------------------------------------------------------

class FastView : public ::testing::Test {
protected:
    // The fixed seed lets a failing round be repeated with the same standard library.
    std::mt19937 random{1942};

    int any(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void SetUp() override
    {
        scriptreset();
        resetboard();
        mode = 0x13;
        set2gmode();
    }

    // A sprite table with mostly opaque cells, transparent ones scattered and in margins, a
    // few cells with colours past 8 bits, and sizes 0..16 with some outside that range.
    void randomsprites()
    {
        for (int s = 0; s < spritecount; ++s) {
            const int w = any(0, 16), h = any(0, 16);
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 16; ++c) {
                    const int roll = any(0, 9);
                    spritetable[s][r][c] = int16_t(r >= h || c >= w || roll == 0 ? -1
                                                   : roll == 1                   ? any(-32768, 32767)
                                                                                 : any(1, 255));
                }
            // Sizes are drawn apart from w and h above, so a size may cut off opaque cells or take
            // in the transparent margin.
            spritesizex[s] = int16_t(any(0, 9) == 0 ? any(-40, 40) : any(0, 16));
            spritesizey[s] = int16_t(any(0, 9) == 0 ? any(-40, 40) : any(0, 16));
        }
    }

    void randombuffer(uint8_t* b)
    {
        // Noise instead of a flat colour, so that a stray or missing write is unlikely to match
        // what was there.
        for (int i = 0; i < screenbytes; ++i)
            b[i] = uint8_t(any(0, 255));
    }

    // Pieces where a game file could put them: most in or near the view, some anywhere in
    // 16 bits; types mostly real, some not; spriteon mostly 1.
    void randomboard(int pieces)
    {
        for (int i = 0; i < maxnoofsprites; ++i)
            object[i] = spritex[i] = spritey[i] = spriteon[i] = 0;
        for (int i = 0; i < pieces; ++i) {
            const int s = any(0, maxnoofsprites - 1);
            const bool wild = any(0, 19) == 0;
            object[s] = int16_t(wild ? any(-32768, 32767) : any(0, 99));
            // Placed relative to the view, so randomview has to run first. A sum past 16 bits
            // wraps in the cast, which puts the piece far from the view.
            spritex[s] = int16_t(wild ? any(-32768, 32767) : mapx + any(-5, 330));
            spritey[s] = int16_t(wild ? any(-32768, 32767) : mapy + any(-5, 205));
            spriteon[s] = int16_t(any(0, 9) == 0 ? any(-2, 3) : 1);
        }
    }

    // A view: mostly a proper one, sometimes an origin off its limits or a magnification out
    // of range, which the drawers must take as the description's clamps do.
    void randomview()
    {
        // A magnification out of range goes through the one place that sets it, which holds it.
        setmagnification(any(0, 19) == 0 ? any(-3, 14) : any(1, 10));
        const int m = magnification;
        const bool wild = any(0, 9) == 0;
        // A proper origin keeps the whole view on the map: 0 to 240 at magnification 4.
        mapx = wild ? any(-40000, 40000) : any(0, 320 - 320 / m);
        mapy = wild ? any(-40000, 40000) : any(0, 200 - 200 / m);
    }

    static std::vector<uint8_t> snapshot(const uint8_t* b)
    {
        return std::vector<uint8_t>(b, b + screenbytes);
    }
};

TEST_F(FastView, SpritesAndCellBlocksDrawAsThePixelLoop)
{
    for (int round = 0; round < 40; ++round) {
        randomsprites();
        randombuffer(screensafe);
        for (int n = 0; n < 300; ++n) {
            const int x = any(-20, 330), y = any(-20, 210), s = any(-3, 102);
            const int w = any(-2, 18), h = any(-2, 18);
            // Even draws pass a block with free sizes, but only for a sprite number inside the
            // table, since spritetable is indexed directly. Numbers outside it go to drawasprite,
            // which has to ignore them.
            const bool block = n % 2 == 0 && s >= 0 && s < spritecount;
            const std::vector<uint8_t> start = snapshot(screensafe);
            if (block)
                refdrawcells(x, y, spritetable[s], w, h);
            else
                refdrawasprite(x, y, s);
            const std::vector<uint8_t> expected = snapshot(screensafe);
            // Both ways must start from the same pixels. The result of the second is then left in
            // place, so the 300 draws of a round build up on each other.
            std::memcpy(screensafe, start.data(), screenbytes);
            if (block)
                drawcells(x, y, spritetable[s], w, h);
            else
                drawasprite(x, y, s);
            ASSERT_EQ(snapshot(screensafe), expected)
                << "round " << round << " draw " << n << " at " << x << ", " << y << " sprite " << s;
        }
    }
}

TEST_F(FastView, PiecesAndValuesDrawAsTheSlotLoop)
{
    for (int round = 0; round < 200; ++round) {
        randomsprites();
        randomview();
        randomboard(round % 4 == 0 ? 999 : any(0, 300));
        for (int a = 0; a < 100; ++a) {
            // Values outside 1 to 12 must draw nothing.
            value[a] = any(0, 9) == 0 ? any(-3, 15) : any(1, 12);
            flagx[a] = mapx + any(-5, 330);
            flagy[a] = mapy + any(-5, 205);
        }
        randombuffer(screensafe);
        const std::vector<uint8_t> start = snapshot(screensafe);

        refdrawsprites();
        // Values go over the pieces; the fast pair below is called in the same order, or overlaps
        // would differ.
        refdrawvalue();
        const std::vector<uint8_t> expected = snapshot(screensafe);
        std::memcpy(screensafe, start.data(), screenbytes);
        drawsprites();
        drawvalue();
        ASSERT_EQ(snapshot(screensafe), expected) << "round " << round << ": magnification " << magnification
                                                  << ", origin " << mapx << ", " << mapy;
    }
}

TEST_F(FastView, ZoomedViewAsTheBlockLoopStripKept)
{
    for (int round = 0; round < 300; ++round) {
        // Map bytes are signed here but the view is unsigned: -1 must arrive in bigmap as 255.
        for (int i = 0; i < screenbytes; ++i)
            map[i] = int8_t(any(-128, 127));
        randomview();
        if (round < 12) // every magnification at both ends of its scroll range
            magnification = round % 10 + 1, mapx = round < 10 ? 0 : 320, mapy = round < 10 ? 0 : 200;
        // Filled with noise because at magnifications such as 3 or 7 the view does not reach the
        // right and bottom edges, and those strips must stay untouched.
        randombuffer(bigmap);
        const std::vector<uint8_t> start = snapshot(bigmap);
        refcreatemap();
        const std::vector<uint8_t> expected = snapshot(bigmap);
        std::memcpy(bigmap, start.data(), screenbytes);
        createmap();
        ASSERT_EQ(snapshot(bigmap), expected) << "round " << round << ": magnification " << magnification
                                              << ", origin " << mapx << ", " << mapy;
    }
}

TEST_F(FastView, CursorRefreshAsThePixelLoop)
{
    randomsprites();
    randombuffer(screensafe);
    randombuffer(screen);
    // The buffers are filled only once, so each round continues from the cursor, background and
    // old position the last one left.
    for (int round = 0; round < 3000; ++round) {
        // Pointer positions all over the driver's range, the edges and corners often.
        const int edgesx[] = {0, 1, 606, 607, 608, 609, 610, 620, 637, 638, 639};
        // The 16 by 16 area just fits at x 608 (304 + 15 = 319) and y 184 (184 + 15 = 199), so the
        // values around these test where cutting begins.
        const int edgesy[] = {0, 1, 183, 184, 185, 186, 190, 198, 199};
        const int x = any(0, 2) == 0 ? edgesx[any(0, 10)] : any(0, 639);
        const int y = any(0, 2) == 0 ? edgesy[any(0, 8)] : any(0, 199);
        mouseshape = any(0, 19) == 0 ? any(-3, 103) : any(0, 99);
        printname = any(0, 3) == 0 ? 1 : 0;
        magnification = any(1, 10);
        mapx = any(0, 320 - 320 / magnification);
        mapy = any(0, 200 - 200 / magnification);
        // Now and then the old cursor is forgotten, so the refresh must neither restore its
        // background nor show its area again.
        if (any(0, 9) == 0)
            firstmouse = 0;

        // The state before, for the reference run.
        const std::vector<uint8_t> back = snapshot(screensafe), shown = snapshot(screen);
        uint8_t under[16][16];
        std::memcpy(under, background, sizeof under);
        // The reference overwrites these three, so they are kept to be put back before
        // updatemouse; without them it would restore the wrong area.
        const int oldx = oldmousex, oldy = oldmousey, first = firstmouse;

        refupdatemouse(x, y, 0);
        const std::vector<uint8_t> expectedback = snapshot(screensafe), expectedshown = snapshot(screen);
        uint8_t expectedunder[16][16];
        std::memcpy(expectedunder, background, sizeof expectedunder);
        const int expectedtruex = truex, expectedtruey = truey;

        std::memcpy(screensafe, back.data(), screenbytes);
        std::memcpy(screen, shown.data(), screenbytes);
        std::memcpy(background, under, sizeof under);
        oldmousex = oldx;
        oldmousey = oldy;
        firstmouse = first;
        std::string error;
        // The pointer position reaches updatemouse through the script, while the reference was
        // given x and y directly with no button pressed.
        ASSERT_TRUE(scriptload("move " + std::to_string(x) + " " + std::to_string(y), &error)) << error;
        updatemouse();

        const std::string where = "round " + std::to_string(round) + ": pointer " + std::to_string(x) + ", " +
                                  std::to_string(y) + " after " + std::to_string(oldx) + ", " +
                                  std::to_string(oldy);
        // Checked first: if the scripted move did not arrive, the comparisons below would say
        // nothing about the drawing.
        ASSERT_EQ(mousex, x) << where;
        ASSERT_EQ(snapshot(screensafe), expectedback) << where;
        ASSERT_EQ(snapshot(screen), expectedshown) << where;
        ASSERT_EQ(std::memcmp(background, expectedunder, sizeof under), 0) << where;
        ASSERT_EQ(oldmousex, x) << where;
        ASSERT_EQ(firstmouse, 1) << where;
        // The reference sets truex and truey only when the name is shown.
        if (printname == 1) {
            ASSERT_EQ(truex, expectedtruex) << where;
            ASSERT_EQ(truey, expectedtruey) << where;
        }
    }
}

} // namespace
