// mapview_marks_test.cpp: the marks of what changed since an earlier board, as a frame draws them.
#include "shell_fixture.h"

namespace {

using namespace shelltest;

class marks : public shellboard {
protected:
    // The earlier board is the pieces table as it stands now; then the marks go on.
    static void keepasearlier()
    {
        takeboard(earlierboard);
        showchanges = 1;
    }
    static int pixel(int x, int y) { return screensafe[y * 320 + x]; }
    // The fixture's 8x8 square of TYPE with its top-left at screen (x, y) in the back buffer.
    static bool pieceat(int type, int x, int y)
    {
        for (int r = 0; r < piecesize; ++r)
            for (int c = 0; c < piecesize; ++c)
                if (pixel(x + c, y + r) != piececolour(type))
                    return false;
        return true;
    }
};

TEST_F(marks, AMovedPieceGetsALineInItsNationsColourFromItsEarlierPoint)
{
    put(1, 10, 20, 20); // a German armor
    keepasearlier();
    spritex[1] = 60; // to (60, 20): screen (120, 40) at magnification 2
    draw();
    const int colour = nationalcolor[2];
    // The earlier point, the middle of where the sprite stood: a square in the nation's
    // colour around a black dot, edged in black.
    EXPECT_EQ(pixel(44, 44), 0);
    EXPECT_EQ(pixel(43, 44), colour);
    EXPECT_EQ(pixel(44, 46), colour);
    EXPECT_EQ(pixel(44, 47), 0);
    // The line along row 44 to the piece, black above and below; the piece itself is not
    // drawn over.
    for (int x = 50; x < 120; x += 7) {
        EXPECT_EQ(pixel(x, 44), colour) << x;
        EXPECT_EQ(pixel(x, 43), 0) << x;
        EXPECT_EQ(pixel(x, 45), 0) << x;
    }
    EXPECT_TRUE(pieceat(10, 120, 40));
    EXPECT_FALSE(boardchanges[1].added || boardchanges[1].gone);
}

TEST_F(marks, ANewPieceIsFramedAndAGoneOneIsAGhost)
{
    put(1, 9, 20, 20);
    put(2, 25, 50, 20);
    keepasearlier();
    object[1] = spritex[1] = spritey[1] = spriteon[1] = 0; // deleted
    put(3, 1, 30, 40);                                     // placed: screen (60, 80)
    draw();
    // The frame: white two pixels out from the sprite, black inside and outside it.
    for (int x = 58; x <= 69; ++x) {
        EXPECT_EQ(pixel(x, 78), 15) << x;
        EXPECT_EQ(pixel(x, 77), 0) << x;
    }
    EXPECT_EQ(pixel(59, 79), 0);
    EXPECT_TRUE(pieceat(1, 60, 80));
    // The ghost at (40, 40): the sprite's colour on every other pixel, black between.
    EXPECT_EQ(pixel(40, 40), piececolour(9));
    EXPECT_EQ(pixel(41, 40), 0);
    EXPECT_EQ(pixel(41, 41), piececolour(9));
    // The piece that stayed carries no mark.
    EXPECT_TRUE(pieceat(25, 100, 40));
    EXPECT_EQ(pixel(98, 38), bigmap[38 * 320 + 98]);
    EXPECT_EQ(pixel(99, 39), bigmap[39 * 320 + 99]);
}

TEST_F(marks, TheLineOfAPieceFromOutOfViewComesInFromTheEdge)
{
    put(1, 33, 300, 20); // a US infantry far to the right, out of view at the origin
    keepasearlier();
    spritex[1] = 20;
    view(2, 0, 0);
    int coloured = 0;
    for (int x = 50; x < 320; ++x)
        coloured += pixel(x, 44) == nationalcolor[5];
    EXPECT_GT(coloured, 260) << "the line runs to the right edge";
    showchanges = 0;
    draw();
    EXPECT_EQ(pixel(200, 44), bigmap[44 * 320 + 200]) << "W off: no marks";
}

// The name bar counts, for the area under the pointer, what moved in and out, is new and is gone.
TEST_F(marks, TheNameBarCountsTheAreaUnderThePointer)
{
    put(1, 9, 20, 20);   // area 25 (left of column 100)
    put(2, 10, 120, 20); // area 16
    keepasearlier();
    spritex[1] = 150; // into 16
    object[2] = 11;   // retyped in 16: new and gone
    printname = 1;
    play("move " + at(300, 100) + "\nwait 5");
    char row[24] = {};
    std::snprintf(row, sizeof row, "In 1 Out 0 New 1 Gone 1");
    std::memset(text, 0, sizeof text);
    std::strcpy(text, row);
    static uint8_t expected[screenbytes];
    std::memcpy(expected, screen, screenbytes);
    printbox(0, 10, 8 * 23 + 2, 20);
    printstring(1, 11, 128);
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 186; ++x)
            ASSERT_EQ(expected[y * 320 + x], screensafe[y * 320 + x]) << x << "," << y;
}

} // namespace
