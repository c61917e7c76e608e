// mapview_marks_test.cpp: the marks of what changed since an earlier board, as a frame draws them.
#include "shell_fixture.h"

namespace {

using namespace shelltest;

class marks : public shellboard {
protected:
    void SetUp() override
    {
        shellboard::SetUp();
        printvalue = 0; // the numerals would go over the marks
    }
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

// A moved piece: a line in the colour of the piece from the middle of where it stood, edged
// in black (the colour is light) or white (dark), and a square on the earlier point; all of it
// under the pieces, so the moved piece and one standing on the line's way are whole.
TEST_F(marks, AMovedPieceGetsALineUnderThePieces)
{
    struct row {
        int rgb;      // the piece's colour in the DAC: light or dark
        uint8_t edge; // the edge that stands out from it
    } const rows[] = {{60, 0}, {5, 15}};
    for (const row& r : rows) {
        fresh();
        const int colour = piececolour(10);
        palette[3 * colour] = palette[3 * colour + 1] = palette[3 * colour + 2] = uint8_t(r.rgb);
        put(1, 10, 20, 20); // a German armor
        put(2, 3, 40, 18);  // a UK fighter on the way, at screen (80, 36)
        keepasearlier();
        spritex[1] = 60; // to (60, 20): screen (120, 40) at magnification 2
        draw();
        SCOPED_TRACE(r.rgb);
        // The earlier point, the middle of where the sprite stood: a square in the colour
        // around a dot of the edge's colour, edged.
        EXPECT_EQ(pixel(44, 44), r.edge);
        EXPECT_EQ(pixel(43, 44), colour);
        EXPECT_EQ(pixel(44, 46), colour);
        EXPECT_EQ(pixel(44, 47), r.edge);
        // The line along row 44, edged above and below, up to the piece it leads to.
        for (int x = 50; x < 120; x += 7) {
            if (x >= 80 && x < 88)
                continue; // under the fighter
            EXPECT_EQ(pixel(x, 44), colour) << x;
            EXPECT_EQ(pixel(x, 43), r.edge) << x;
            EXPECT_EQ(pixel(x, 45), r.edge) << x;
        }
        EXPECT_TRUE(pieceat(10, 120, 40));
        EXPECT_TRUE(pieceat(3, 80, 36)) << "the line goes under the piece on its way";
        EXPECT_FALSE(boardchanges[1].added || boardchanges[1].gone);
    }
}

// A new piece is framed and a gone one is a ghost, under the pieces: the piece left standing
// where a casualty was taken off the top of a stack stays whole; a piece the frame of a new one
// runs across loses no more than the frame's white line.
TEST_F(marks, FramesAndGhostsLeaveEveryPieceWhole)
{
    put(1, 9, 20, 20);
    put(2, 25, 50, 20);
    put(4, 26, 80, 40); // the stack: 5 on top of 4
    put(5, 27, 80, 40);
    put(6, 12, 34, 38); // a piece over the corner of the frame to come: screen (68, 76)
    keepasearlier();
    object[1] = spritex[1] = spritey[1] = spriteon[1] = 0; // deleted
    object[5] = spritex[5] = spritey[5] = spriteon[5] = 0; // the top of the stack deleted
    put(3, 1, 30, 40);                                     // placed: screen (60, 80)
    draw();
    // The frame: white two pixels out from the sprite, black inside and outside it.
    for (int x = 58; x <= 67; ++x) {
        EXPECT_EQ(pixel(x, 78), 15) << x;
        EXPECT_EQ(pixel(x, 77), 0) << x;
    }
    EXPECT_EQ(pixel(59, 79), 0);
    EXPECT_TRUE(pieceat(1, 60, 80));
    for (int y = 76; y < 84; ++y)
        for (int x = 68; x < 76; ++x) {
            if (x != 69 && !(y == 78 && x <= 69)) {
                EXPECT_EQ(pixel(x, y), piececolour(12))
                    << "the frame's edges under the piece beside " << x << "," << y;
            }
        }
    EXPECT_EQ(pixel(69, 80), 15) << "its white line over it";
    EXPECT_TRUE(pieceat(26, 160, 80)) << "the piece under the casualty stays whole";
    // The ghost at (40, 40): the sprite's colour on every other pixel, the map between.
    EXPECT_EQ(pixel(40, 40), piececolour(9));
    EXPECT_EQ(pixel(41, 40), bigmap[40 * 320 + 41]);
    EXPECT_EQ(pixel(41, 41), piececolour(9));
    // The piece that stayed carries no mark.
    EXPECT_TRUE(pieceat(25, 100, 40));
    EXPECT_EQ(pixel(98, 38), bigmap[38 * 320 + 98]);
    EXPECT_EQ(pixel(99, 39), bigmap[39 * 320 + 99]);
}

// Where the magnification sets the pieces apart, a move's line and a new piece's frame are
// drawn wider, so they read at a phone's scale; up to 3 they stay a pixel wide.
TEST_F(marks, TheMarksAreWiderWhereTheMagnificationAllows)
{
    struct row {
        int m, halfwidth; // the line's colour reaches this many pixels either side
    } const rows[] = {{3, 0}, {4, 1}, {6, 2}};
    for (const row& r : rows) {
        fresh();
        setmagnification(r.m);
        put(1, 10, 10, 10);
        put(2, 1, 20, 20);
        keepasearlier();
        object[2] = spritex[2] = spritey[2] = spriteon[2] = 0;
        spritex[1] = 40;   // along the row of its middle
        put(3, 1, 20, 20); // a new piece where it stood: a frame
        printvalue = 0;
        draw();
        SCOPED_TRACE(r.m);
        const int y = 10 * r.m + piecesize / 2, x = 25 * r.m;
        const int colour = piececolour(10);
        for (int d = -r.halfwidth; d <= r.halfwidth; ++d)
            EXPECT_EQ(pixel(x, y + d), colour) << d;
        EXPECT_NE(pixel(x, y + r.halfwidth + 1), colour);
        // The frame's white, rings 2 to 2 + halfwidth out from the sprite.
        const int fx = 20 * r.m, fy = 20 * r.m;
        for (int ring = 2; ring <= 2 + r.halfwidth; ++ring)
            EXPECT_EQ(pixel(fx - ring, fy + 3), 15) << ring;
        EXPECT_NE(pixel(fx - 3 - r.halfwidth, fy + 3), 15);
    }
}

// A new piece where an area's value is drawn is drawn again over the value, framed, while the
// marks are on; without them the value covers it as ever.
TEST_F(marks, ANewPieceUnderAValueIsSeen)
{
    put(1, 1, 60, 60);
    keepasearlier();
    object[1] = spritex[1] = spritey[1] = spriteon[1] = 0;
    put(2, 3, flagx[25] + 1, flagy[25] + 1);
    value[25] = 5;
    printvalue = 1;
    const int x = (flagx[25] + 1 - mapx) * 2, y = (flagy[25] + 1 - mapy) * 2;
    draw();
    EXPECT_TRUE(pieceat(3, x, y));
    EXPECT_EQ(pixel(x - 2, y + 3), 15);
    showchanges = 0;
    draw();
    EXPECT_FALSE(pieceat(3, x, y)) << "the value over it";
}

// A change out of view is pointed to at the edge of the view, where the way to it from the
// middle of the view leaves it; one in view has no pointer.
TEST_F(marks, AChangeOutOfViewIsPointedToAtTheEdge)
{
    const int colour = piececolour(10);
    auto pointed = [&] {
        int n = 0;
        for (int y = 80; y < 110; ++y)
            for (int x = 305; x < 320; ++x)
                n += pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    keepasearlier();
    put(1, 10, 300, 47); // new, at screen (600, 94) at magnification 2: far right of the view
    draw();
    EXPECT_GT(pointed(), 4) << "a wedge at the right edge";
    EXPECT_EQ(pixel(160, 90), bigmap[90 * 320 + 160]) << "nothing in the middle";
    spritex[1] = 100; // in view now: framed, no pointer
    draw();
    EXPECT_EQ(pointed(), 0);
}

// A ghost keeps the symbol that tells its kind whole, with a rim of the piece's body around
// it; the rest of the body and the outline show on every other pixel, the ground between.
TEST_F(marks, AGhostKeepsItsSymbolWhole)
{
    // Type 9 as a counter: an outline of 2, a body of 3 and a symbol of 4 in its middle row.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            spritetable[9][r][c] = int16_t(r == 0 || r == 7 || c == 0 || c == 7 ? 2
                                           : r == 4 && c >= 2 && c <= 5         ? 4
                                                                                : 3);
    put(1, 9, 20, 20);
    keepasearlier();
    object[1] = spritex[1] = spritey[1] = spriteon[1] = 0;
    draw();
    for (int c = 2; c <= 5; ++c) {
        EXPECT_EQ(pixel(40 + c, 44), 4) << "symbol " << c;
        EXPECT_EQ(pixel(40 + c, 43), 3) << "rim above " << c;
        EXPECT_EQ(pixel(40 + c, 45), 3) << "rim below " << c;
    }
    EXPECT_EQ(pixel(41, 44), 3) << "rim left";
    EXPECT_EQ(pixel(46, 44), 3) << "rim right";
    EXPECT_EQ(pixel(42, 42), 3) << "body, on the checker";
    EXPECT_EQ(pixel(43, 42), bigmap[42 * 320 + 43]) << "body, the ground between";
    EXPECT_EQ(pixel(40, 40), 2) << "outline, on the checker";
    EXPECT_EQ(pixel(41, 40), bigmap[40 * 320 + 41]) << "outline, the ground between";
}

// A ghost's place is edged in dots of the colour that stands out from its body, a pixel clear
// of it (two rings from magnification 4), so a dark one reads on dark or grey ground.
TEST_F(marks, AGhostIsEdgedInDots)
{
    struct row {
        int rgb, m, x; // the piece's colour in the DAC, the magnification, its screen column and row
        uint8_t edge;
    } const rows[] = {{60, 2, 40, 0}, {5, 2, 40, 15}, {5, 4, 80, 15}};
    for (const row& r : rows) {
        fresh();
        const int colour = piececolour(9);
        palette[3 * colour] = palette[3 * colour + 1] = palette[3 * colour + 2] = uint8_t(r.rgb);
        put(1, 9, 20, 20);
        keepasearlier();
        object[1] = spritex[1] = spritey[1] = spriteon[1] = 0;
        view(r.m, 0, 0);
        SCOPED_TRACE(std::to_string(r.rgb) + " at " + std::to_string(r.m));
        const int near = r.x - 2, far = r.x + piecesize + 1;
        EXPECT_EQ(pixel(near, near), r.edge);
        EXPECT_EQ(pixel(near + 1, near), bigmap[near * 320 + near + 1]) << "dots, the ground between";
        EXPECT_EQ(pixel(far, near + 1), r.edge);
        EXPECT_EQ(pixel(near + 3, far), r.edge);
        EXPECT_EQ(pixel(r.x - 1, r.x), bigmap[r.x * 320 + r.x - 1]) << "a pixel clear of the ghost";
        EXPECT_EQ(pixel(near - 1, near + 1) == r.edge, r.m >= 4) << "the second ring";
    }
}

// At magnification 1 the moves of one nation from one area to another are one arrow, drawn
// over the pieces, from the middle of where they stood to the middle of where they stand; a
// piece set straight within its area has none. From magnification 2 each move has its line.
TEST_F(marks, AtMagnificationOneMovesBetweenTwoAreasAreOneArrow)
{
    const int colour = piececolour(10);
    palette[3 * colour] = palette[3 * colour + 1] = palette[3 * colour + 2] = 60; // light: black edge
    put(1, 10, 20, 20);
    put(2, 10, 20, 40);
    put(3, 10, 60, 100); // moves within area 25
    keepasearlier();
    spritex[1] = spritex[2] = 150; // both from area 25 into 16: the middles (24, 34) -> (154, 34)
    spritex[3] = 70;
    put(7, 20, 120, 30); // a piece of another nation on the arrow's way
    view(1, 0, 0);
    int coloured = 0;
    for (int x = 30; x < 150; ++x)
        coloured += pixel(x, 34) == colour;
    EXPECT_GT(coloured, 110) << "one arrow along row 34, over the pieces";
    EXPECT_EQ(pixel(70, 24), bigmap[24 * 320 + 70]) << "not one line each from rows 24 and 44";
    EXPECT_EQ(pixel(70, 44), bigmap[44 * 320 + 70]);
    EXPECT_EQ(pixel(24, 34), colour) << "the dot at its start";
    EXPECT_EQ(pixel(22, 34), 0) << "edged";
    EXPECT_EQ(pixel(70, 33), 0);
    EXPECT_EQ(pixel(70, 32), 15) << "and, light, edged again in white, not to read as a piece of its colour";
    EXPECT_EQ(pixel(21, 34), 15);
    EXPECT_EQ(pixel(67, 104), bigmap[104 * 320 + 67]) << "no arrow within an area";
    int head = 0;
    for (int y = 30; y <= 38; ++y)
        for (int x = 148; x <= 154; ++x)
            head += y != 34 && pixel(x, y) == colour;
    EXPECT_GE(head, 4) << "the head";
    view(2, 0, 0);
    EXPECT_EQ(pixel(60, 44), colour) << "at 2, each its own line";
    EXPECT_EQ(pixel(60, 84), colour);
}

TEST_F(marks, TheLineOfAPieceFromOutOfViewComesInFromTheEdge)
{
    put(1, 33, 300, 20); // a US infantry far to the right, out of view at the origin
    keepasearlier();
    spritex[1] = 20;
    view(2, 0, 0);
    int coloured = 0;
    for (int x = 50; x < 320; ++x)
        coloured += pixel(x, 44) == piececolour(33);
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
