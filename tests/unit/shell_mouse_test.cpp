// shell_mouse_test.cpp: the hit test and the map press of place, delete and move mode.
#include <algorithm>

#include "shell_fixture.h"

using namespace shelltest;

namespace {

using hittest = shellboard;
using placemode = shellboard;
using deletemode = shellboard;
using movemode = shellboard;

int hit(int x, int y)
{
    truex = x;
    truey = y;
    spriteclickedon = -1;
    checkifonsprite();
    return spriteclickedon;
}

TEST_F(hittest, BoxReachesOnePastTheScaledSizeAtEveryMagnification)
{
    put(5, 1, 50, 40); // an 8x8 sprite
    struct {
        int m, x, y, slot;
    } cases[] = {
        {2, 50, 40, 5},  {2, 54, 44, 5},  {2, 55, 44, -1}, {2, 54, 45, -1}, {2, 49, 40, -1},
        {2, 50, 39, -1}, {1, 58, 48, 5},  {1, 59, 48, -1}, {3, 52, 42, 5},  {3, 53, 42, -1},
        {8, 51, 41, 5},  {8, 52, 41, -1}, {9, 50, 40, 5},  {9, 51, 40, -1}, {10, 50, 40, 5},
    };
    for (auto c : cases) {
        magnification = c.m;
        EXPECT_EQ(hit(c.x, c.y), c.slot) << "m " << c.m << " at " << c.x << "," << c.y;
    }
}

TEST_F(hittest, HighestSlotWinsAndCarriedOrEmptyPiecesAreNeverHit)
{
    put(3, 1, 50, 40);
    put(9, 2, 51, 41);
    put(7, 3, 50, 40);
    EXPECT_EQ(hit(52, 42), 9);
    spriteon[9] = 0; // carried
    EXPECT_EQ(hit(52, 42), 7);
    spriteon[7] = spriteon[3] = 0;
    EXPECT_EQ(hit(52, 42), -1);

    spriteclickedon = 42; // no hit leaves it as it was
    truex = 200;
    truey = 100;
    checkifonsprite();
    EXPECT_EQ(spriteclickedon, 42);
}

TEST_F(hittest, TypesThatAreNoSpriteHitOnlyAtTheirAnchor)
{
    put(4, 150, 70, 70);
    put(6, -3, 90, 90);
    EXPECT_EQ(hit(70, 70), 4);
    EXPECT_EQ(hit(71, 70), -1);
    EXPECT_EQ(hit(90, 90), 6);
    EXPECT_EQ(hit(90, 91), -1);
}

// The saved point is the picture point under the pointer, at any zoom and scroll position.
TEST_F(placemode, PlacesThePicturePointUnderThePointer)
{
    struct {
        int m, mapx, mapy, mousex, mousey, x, y;
    } cases[] = {
        {1, 0, 0, 401, 7, 200, 7},         {2, 0, 0, 101, 51, 25, 25},
        {3, 214, 134, 630, 170, 319, 190}, {5, 100, 70, 333, 99, 133, 89},
        {7, 275, 172, 600, 150, 317, 193}, {10, 288, 180, 77, 179, 291, 197},
        {2, 160, 100, 639, 180, 319, 190}, // row 180 belongs to the map
    };
    for (auto c : cases) {
        SCOPED_TRACE("m " + std::to_string(c.m));
        std::memset(object, 0, sizeof object);
        view(c.m, c.mapx, c.mapy);
        pointerup = 3;
        countryup = 2;
        unitup = 4;
        mouseshape = selectedpiece();
        play("click " + std::to_string(c.mousex) + " " + std::to_string(c.mousey));
        EXPECT_EQ(object[1], 20); // Japan's bomber
        EXPECT_EQ(spritex[1], c.x);
        EXPECT_EQ(spritey[1], c.y);
        EXPECT_EQ(spriteon[1], 1);
        EXPECT_EQ(object[0], 0);
        EXPECT_EQ(object[2], 0);
    }
}

TEST_F(placemode, TakesTheFirstFreeSlotAndNeverSlotZero)
{
    put(1, 3, 10, 10);
    put(2, 3, 20, 10);
    pointerup = 3;
    mouseshape = selectedpiece();
    play("click " + at(30, 30) + "\nwait 10\nclick " + at(40, 30));
    EXPECT_EQ(object[0], 0);
    EXPECT_EQ(object[3], 1);
    EXPECT_EQ(spritex[3], 15);
    EXPECT_EQ(object[4], 1);
    EXPECT_EQ(spritex[4], 20);
    EXPECT_FALSE(flashed());
}

// A press on the map released over the toolbar strip places behind the toolbar.
TEST_F(placemode, ActsAtTheReleasePoint)
{
    pointerup = 3;
    mouseshape = selectedpiece();
    play("move " + at(20, 100) + "\ndown\nmove " + at(318, 195) + "\nup");
    EXPECT_EQ(spritex[1], 159);
    EXPECT_EQ(spritey[1], 97);
    EXPECT_EQ(object[1], 1);
}

// Border lines, and the point one past the picture at the scroll limits of 3, 6, 7 and 9,
// refuse the piece with a flash.
TEST_F(placemode, BorderLinesAndPointsPastThePictureRefuseWithAFlash)
{
    struct {
        int m, mapx, mapy, x, y;
    } cases[] = {
        {2, 0, 0, 2 * borderx, 10}, // on the vertical border line
        {2, 0, 0, 20, 2 * bordery}, // on the horizontal one
        {3, 214, 134, 319, 100},    // truex 320
        {6, 267, 167, 318, 100},    // truex 320
        {7, 275, 172, 316, 20},     // truex 320
        {9, 285, 178, 100, 199},    // truey 200, released over the toolbar strip
        {3, 214, 134, 100, 198},    // truey 200
    };
    for (auto c : cases) {
        SCOPED_TRACE("m " + std::to_string(c.m) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        view(c.m, c.mapx, c.mapy);
        pointerup = 3;
        mouseshape = selectedpiece();
        palette[flashmarker] = 65;
        play("move " + at(c.x, 10) + "\ndown\nmove " + at(c.x, c.y) + "\nup");
        EXPECT_TRUE(flashed());
        for (int s = 0; s < maxnoofsprites; ++s)
            ASSERT_EQ(object[s], 0) << "slot " << s;
    }
}

// With every slot from 1 to 999 taken nothing is placed and a message says why; the press
// that closes the message is not taken for another placement.
TEST_F(placemode, AFullBoardSaysSoAndPlacesNothing)
{
    for (int s = 1; s < maxnoofsprites; ++s)
        put(s, 1 + s % 40, 10 + s % 80, 10 + s % 40);
    std::vector<int16_t> before(object, object + maxnoofsprites);
    pointerup = 3;
    mouseshape = selectedpiece();
    play("click " + at(150, 100) + "\nshot full.png\nclick " + at(150, 100));
    EXPECT_EQ(std::vector<int16_t>(object, object + maxnoofsprites), before);
    EXPECT_EQ(object[0], 0);

    EXPECT_TRUE(messageshown(readpng("full.png"), "The board is full."));
}

TEST_F(deletemode, AClickDeletesTheTopPieceOnlyAndEmptiesItsSlot)
{
    put(3, 1, 50, 40);
    put(9, 2, 51, 41);
    put(7, 3, 50, 40);
    put(8, 4, 90, 90);
    pointerup = 2;
    mouseshape = 58;
    play("click " + at(104, 84));
    EXPECT_EQ(object[9], 0);
    EXPECT_EQ(spritex[9], 0);
    EXPECT_EQ(spritey[9], 0);
    EXPECT_EQ(spriteon[9], 0);
    EXPECT_EQ(object[7], 3);
    EXPECT_EQ(object[3], 1);
    play("click " + at(104, 84));
    EXPECT_EQ(object[7], 0);
    EXPECT_EQ(object[3], 1);
    EXPECT_EQ(object[8], 4);
}

// The press takes the top piece at once; held, the next goes after 7 ticks (about 0.4 s),
// then one every 2 ticks. A hold of N ticks ends N or N + 1 ticks after the press, so odd
// counts from 7 up fall clear of a removal.
TEST_F(deletemode, HoldingTheButtonDeletesOnePieceAfterAnotherAtAPaceThePlayerCanStop)
{
    struct {
        const char* hold;
        int removed;
    } const cases[] = {
        {"", 1}, {"wait 1000", 1}, {"wait 5t", 1}, {"wait 7t", 2}, {"wait 9t", 3}, {"wait 21t", 9},
    };
    for (const auto& c : cases) {
        fresh();
        for (int slot = 1; slot <= 12; ++slot)
            put(slot, slot, 50, 40);
        put(20, 4, 90, 90);
        pointerup = 2;
        mouseshape = 58;
        play("move " + at(104, 84) + "\ndown\n" + c.hold + "\nup");
        int left = 0;
        for (int slot = 1; slot <= 12; ++slot)
            left += object[slot] != 0;
        EXPECT_EQ(12 - left, c.removed) << "held with \"" << c.hold << "\"";
        for (int slot = left + 1; slot <= 12; ++slot) // from the top down
            EXPECT_EQ(object[slot], 0) << "slot " << slot;
        EXPECT_EQ(object[20], 4);
    }
}

// A sweep takes each piece it comes onto at once; staying on a stack goes at the hold's pace,
// and a new press takes the next piece at once, however soon it follows.
TEST_F(deletemode, ASweepTakesANewPieceAtOnceAndAStackAtTheHoldsPace)
{
    for (int slot = 1; slot <= 4; ++slot)
        put(slot, slot, 60, 20);
    put(5, 5, 20, 20);
    pointerup = 2;
    mouseshape = 58;
    play("move " + at(42, 42) + "\ndown\nwait 5\nmove " + at(122, 42) + "\nwait 5t\nup");
    EXPECT_EQ(object[5], 0);
    EXPECT_EQ(std::count(object + 1, object + 5, 0), 1);
    EXPECT_EQ(object[4], 0);
    play("click " + at(122, 42) + "\nclick " + at(122, 42));
    EXPECT_EQ(std::count(object + 1, object + 5, 0), 3);
}

TEST_F(deletemode, MovingWithTheButtonHeldDeletesAlongTheWay)
{
    put(1, 1, 20, 20);
    put(2, 2, 40, 20);
    put(3, 3, 60, 20);
    pointerup = 2;
    mouseshape = 58;
    play("move " + at(42, 42) + "\ndown\nwait 5\nmove " + at(82, 42) + "\nwait 5\nmove " + at(122, 42) +
         "\nwait 5\nup");
    EXPECT_EQ(object[1], 0);
    EXPECT_EQ(object[2], 0);
    EXPECT_EQ(object[3], 0);
}

// Pieces the view leaves undrawn at its edge are still found by a press there.
TEST_F(deletemode, FindsPiecesTheViewDoesNotDraw)
{
    view(2, 30, 30);
    put(4, 5, 30, 30); // on the view's top-left edge: not drawn
    pointerup = 2;
    mouseshape = 58;
    play("click " + at(1, 1));
    EXPECT_EQ(object[4], 0);
}

TEST_F(movemode, CarriesThePieceAndDropsItUnderThePointer)
{
    put(6, 11, 50, 50);
    put(7, 12, 10, 10);
    play("move " + at(101, 101) + "\ndown\nwait 5\nshot carry.png\nmove " + at(150, 150) +
         "\nup\nwait 5\nmove 0 0\nwait 5\nshot drop.png");
    EXPECT_EQ(object[6], 11);
    EXPECT_EQ(spritex[6], 75);
    EXPECT_EQ(spritey[6], 75);
    EXPECT_EQ(spriteon[6], 1);
    EXPECT_EQ(object[7], 12);
    EXPECT_EQ(spritex[7], 10);
    EXPECT_EQ(indragmode, 0);
    EXPECT_EQ(mouseshape, 0);
    EXPECT_FALSE(flashed());

    // While carried the piece is gone from the map and rides under the pointer.
    picture carry = readpng("carry.png");
    ASSERT_EQ(carry.width, 320);
    EXPECT_FALSE(pieceshown(carry, 11, 100, 100));
    EXPECT_TRUE(pieceshown(carry, 11, 101, 101)); // the cursor, drawn from the piece's sprite
    picture drop = readpng("drop.png");
    ASSERT_EQ(drop.width, 320);
    EXPECT_TRUE(pieceshown(drop, 11, 150, 150));
    EXPECT_TRUE(pieceshown(drop, 12, 20, 20));
}

TEST_F(movemode, AnEmptyPressDoesNothingButSlidingOntoAPiecePicksItUp)
{
    put(6, 11, 50, 50);
    play("move " + at(60, 100) + "\ndown\nwait 5\nmove " + at(100, 100) + "\nwait 5\nmove " + at(60, 140) +
         "\nup");
    EXPECT_EQ(spritex[6], 30);
    EXPECT_EQ(spritey[6], 70);
}

// A drop on a border line, or one past the picture, flashes and puts the piece back.
TEST_F(movemode, RefusedDropsPutThePieceBack)
{
    struct {
        int m, mapx, mapy, x, y;
    } cases[] = {
        {2, 0, 0, 2 * borderx, 20},
        {2, 0, 0, 20, 2 * bordery + 1},
        {3, 214, 134, 319, 100},
        {9, 285, 178, 100, 199},
    };
    for (auto c : cases) {
        SCOPED_TRACE("m " + std::to_string(c.m));
        view(c.m, c.mapx, c.mapy);
        put(6, 11, c.mapx + 2, c.mapy + 2);
        palette[flashmarker] = 65;
        play("move " + at(2 * c.m, 2 * c.m) + "\ndown\nmove " + at(c.x, c.y) + "\nup");
        EXPECT_TRUE(flashed());
        EXPECT_EQ(spritex[6], c.mapx + 2);
        EXPECT_EQ(spritey[6], c.mapy + 2);
        EXPECT_EQ(spriteon[6], 1);
        EXPECT_EQ(object[6], 11);
        EXPECT_EQ(indragmode, 0);
    }
}

// A drop over the toolbar strip lands on the map behind it, after the toolbar had the release.
TEST_F(movemode, ADropOverTheToolbarLandsBehindIt)
{
    put(6, 11, 50, 50);
    play("move " + at(100, 100) + "\ndown\nwait 5\nmove " + at(318, 195) + "\nwait 5\nup");
    EXPECT_EQ(spritex[6], 159);
    EXPECT_EQ(spritey[6], 97);
    EXPECT_EQ(spriteon[6], 1);
}

} // namespace
