// shell_carry_test.cpp: keys and buttons while a piece is carried, and what the drop then does.
#include "model/gamefile.h"
#include "shell/commands.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

using carrying = shellboard;

// Picks up the piece under screen pixel (x, y), runs DURING with the button held, and
// releases at screen pixel (tox, toy).
std::string carry(int x, int y, const std::string& during, int tox, int toy)
{
    return "move " + at(x, y) + "\ndown\nwait 5\n" + during + "\nwait 5\nmove " + at(tox, toy) +
           "\nwait 5\nup";
}

// Scrolling and zooming during the carry change where the piece lands.
TEST_F(carrying, KeysWorkAndChangeWhereThePieceLands)
{
    struct {
        const char* keys;
        int x, y;
    } cases[] = {
        {"key right", 10 + 75, 75},
        {"shift left\nkey right\nshift none", 50 + 75, 75},
        {"key down\nkey pgdn", 10 + 75, 20 + 75},
        {"key =", 150 / 3, 150 / 3},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.keys);
        fresh();
        put(6, 11, 50, 50);
        play(carry(100, 100, c.keys, 150, 150));
        EXPECT_EQ(spritex[6], c.x);
        EXPECT_EQ(spritey[6], c.y);
        EXPECT_EQ(spriteon[6], 1);
        EXPECT_EQ(object[6], 11);
        EXPECT_EQ(indragmode, 0);
    }
}

// A key read as the button goes up is acted on once.
TEST_F(carrying, AKeyAtTheReleaseActsOnce)
{
    put(6, 11, 50, 50);
    play("move " + at(100, 100) + "\ndown\nwait 5\nmove " + at(150, 150) + "\nup\nkey =");
    EXPECT_EQ(magnification, 3);
}

// Esc, Y during a carry ends the board; the piece is back where it was.
TEST_F(carrying, QuitDuringTheCarry)
{
    put(6, 11, 50, 50);
    playtoquit("move " + at(100, 100) + "\ndown\nwait 5\nmove " + at(150, 150) + "\nkey esc\nkey y");
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_EQ(spritex[6], 50);
    EXPECT_EQ(spriteon[6], 1);
    EXPECT_EQ(indragmode, 0);
}

// Released over the quit button, the piece asks whether to quit, as the button always does.
TEST_F(carrying, TheQuitButtonWorksDuringTheCarry)
{
    put(6, 11, 50, 50);
    playtoquit("move " + at(100, 100) + "\ndown\nwait 5\nmove " + at(308, 190) +
               "\nwait 5\nup\nwait 5\nkey y");
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_EQ(spritex[6], 50);
    EXPECT_EQ(spriteon[6], 1);
}

// A save during the carry stores the piece where it stands, visible; the drop then moves it.
TEST_F(carrying, ASaveDuringTheCarryKeepsThePieceOnTheBoard)
{
    put(6, 11, 50, 50);
    const std::string before = gamefiletext();
    play(carry(100, 100, "key s\ntype mid.gmf\nkey enter\nkey f1", 150, 150));
    EXPECT_EQ(readfile("mid.gmf"), before);
    EXPECT_EQ(spritex[6], 75);
}

// A load during the carry replaces the board the piece came from: the loaded game stands as
// the file has it, and the release drops nothing into it.
TEST_F(carrying, ALoadDuringTheCarryEndsIt)
{
    put(2, 30, 140, 20);
    ASSERT_TRUE(writegamefile("other.gmf"));
    const std::string other = gamefiletext();
    std::memset(object, 0, sizeof object);
    std::memset(spriteon, 0, sizeof spriteon);
    put(6, 11, 50, 50);

    play(carry(100, 100, "key l\ntype other.gmf\nkey enter\nkey f1", 150, 150));
    EXPECT_EQ(gamefiletext(), other);
    EXPECT_EQ(indragmode, 0);
    EXPECT_EQ(mouseshape, 0);
}

// A load that finds no file also ends the carry: the piece is back where it was, and the
// release elsewhere drops nothing.
TEST_F(carrying, AFailedLoadPutsThePieceBack)
{
    put(6, 11, 50, 50);
    play(carry(100, 100, "move " + at(20, 150) + "\nwait 5\nkey l\ntype none.gmf\nkey enter\nkey f1", 150,
               150));
    EXPECT_EQ(spritex[6], 50);
    EXPECT_EQ(spriteon[6], 1);
}

// Delete mode chosen during the carry deletes what the pointer passes over, and the carried
// piece still lands where the button goes up.
TEST_F(carrying, DeleteModeDuringTheCarryKeepsTheCarriedSlot)
{
    put(6, 11, 50, 50);
    put(8, 12, 70, 70);
    play(carry(100, 100, "key k\nwait 5\nmove " + at(141, 141) + "\nwait 5", 60, 160));
    EXPECT_EQ(object[8], 0);
    EXPECT_EQ(object[6], 11);
    EXPECT_EQ(spritex[6], 30);
    EXPECT_EQ(spritey[6], 80);
    EXPECT_EQ(spriteon[6], 1);
    EXPECT_EQ(pointerup, 2);
    EXPECT_EQ(mouseshape, 58);
    for (int s = 0; s < maxnoofsprites; ++s)
        ASSERT_EQ(object[s], s == 6 ? 11 : 0) << "slot " << s;
}

// Place mode chosen during the carry: the release puts down the selected piece and drops
// the carried one; place mode then goes on with its piece, never an empty type.
TEST_F(carrying, PlaceModeDuringTheCarryKeepsItsPiece)
{
    put(6, 11, 50, 50);
    countryup = 1;
    unitup = 2;
    play(carry(100, 100, "key d", 150, 150) + "\nwait 10\nclick " + at(40, 40));
    EXPECT_EQ(spritex[6], 75);
    EXPECT_EQ(object[1], 10);
    EXPECT_EQ(spritex[1], 75);
    EXPECT_EQ(object[2], 10);
    EXPECT_EQ(spritex[2], 20);
    EXPECT_EQ(mouseshape, 10);
}

} // namespace
