// shell_undo_test.cpp: the history of steps: what is a step, how many are kept, the redo
// steps a new change drops, and an undo while a piece is carried.
#include "shell/carry.h"
#include "shell/commands.h"
#include "shell/undo.h"
#include "shell_fixture.h"

namespace {

using namespace shelltest;

using undo = shellboard;

TEST_F(undo, KeepsAThousandStepsAndNamesEachOne)
{
    for (int n = 0; n < undolimit + 5; ++n) {
        beginstep(stepkind::placed);
        put(1 + n % 900, 1 + n % 40, 10 + n % 80, 10);
        endstep();
    }
    std::string what;
    int undone = 0;
    while (undostep(what))
        ++undone;
    EXPECT_EQ(undone, undolimit);
    EXPECT_EQ(what, "UK transport placed") << "the oldest kept is step 5, type 6 into slot 6";
    EXPECT_EQ(object[5], 5) << "steps 0..4 are older than the history and stay done";
    EXPECT_EQ(object[6], 0);
    EXPECT_TRUE(redostep(what));
    EXPECT_EQ(object[6], 6);
}

TEST_F(undo, AnActionThatChangesNothingIsNoStepAndANewOneDropsTheRedo)
{
    put(1, 9, 20, 20);
    beginstep(stepkind::moved);
    endstep(); // a refused drop: the piece back where it was
    std::string what;
    EXPECT_FALSE(undostep(what));

    beginstep(stepkind::deleted);
    object[1] = spritex[1] = spritey[1] = spriteon[1] = 0;
    put(2, 10, 30, 30); // (a carry's piece would be part of the same step)
    endstep();
    ASSERT_TRUE(undostep(what));
    EXPECT_EQ(what, "2 pieces deleted");
    EXPECT_EQ(object[1], 9);
    EXPECT_EQ(object[2], 0);
    beginstep(stepkind::placed);
    put(3, 11, 40, 40);
    endstep();
    EXPECT_FALSE(redostep(what)) << "a new change after an undo drops the redo steps";
    ASSERT_TRUE(undostep(what));
    EXPECT_EQ(what, "Germany fighter placed");
}

// Ctrl+Z while a piece is carried puts the piece back where it was picked up and takes back
// nothing else; the press, still held, then picks nothing up however it moves, and Ctrl+Y
// during a carry does nothing. Once released, the next press carries as ever.
TEST_F(undo, CtrlZDuringACarryPutsThePieceBackAndNothingElse)
{
    put(1, 9, 20, 20);
    put(2, 25, 120, 20);
    put(3, 10, 40, 40);
    draw();
    play("click " + at(41, 41) + "\nwait 5\nkey k\nwait 5\nclick " + at(241, 41) +
         "\nwait 10\nkey p\nwait 5\n"
         "move " +
         at(41, 41) + "\ndown\nwait 5\nmove " + at(61, 81) + "\nwait 5\nkey 0x2c 0x1a\nwait 5\nmove " +
         at(81, 81) + "\nwait 5\nkey 0x15 0x19\nwait 5\nmove " + at(100, 100) + "\nwait 5\nup\nwait 10");
    EXPECT_EQ(object[2], 0) << "the deletion before the carry stays";
    EXPECT_EQ(spritex[1], 20) << "the carried piece back where it was, not dropped";
    EXPECT_EQ(spritey[1], 20);
    EXPECT_EQ(spriteon[1], 1);
    EXPECT_EQ(spritex[3], 40) << "the piece the held press came onto stays too";
    EXPECT_EQ(indragmode, 0);
    std::string what;
    ASSERT_TRUE(undostep(what));
    EXPECT_EQ(what, "Russia infantry deleted") << "the carry taken back is no step";

    // Ctrl+Y during a carry: nothing; the drop is the one the player makes.
    fresh();
    put(1, 9, 20, 20);
    put(2, 25, 120, 20);
    beginstep(stepkind::deleted);
    object[2] = spritex[2] = spritey[2] = spriteon[2] = 0;
    endstep();
    ASSERT_TRUE(undostep(what));
    draw();
    play("move " + at(41, 41) + "\ndown\nwait 5\nmove " + at(61, 81) +
         "\nwait 5\nkey 0x15 0x19\nwait 5\nup\nwait 10");
    EXPECT_EQ(object[2], 25) << "nothing redone";
    EXPECT_EQ(spritex[1], 30);
    EXPECT_EQ(spritey[1], 40);
}

// The notice of a carry taken back names the piece.
TEST_F(undo, ACarryTakenBackSaysSo)
{
    put(1, 9, 20, 20);
    beginstep(stepkind::moved);
    indragmode = 1;
    carriedslot = 1;
    spriteon[1] = 0;
    takeback(false);
    EXPECT_STREQ(notice, "Undone: Germany infantry picked up");
    EXPECT_EQ(spriteon[1], 1);
    EXPECT_EQ(indragmode, 0);
}

// The longest notices go on in a second row; the short ones take one row, as wide as they are.
TEST_F(undo, ALongNoticeTakesASecondRow)
{
    put(1, 49, 20, 20); // a German five-infantry marker
    draw();
    beginstep(stepkind::deleted);
    object[1] = spritex[1] = spritey[1] = spriteon[1] = 0;
    endstep();
    play("key 0x2c 0x1a");
    EXPECT_EQ(object[1], 49);
    std::memset(text, 0, sizeof text);
    draw();
    std::strcpy(notice, "Undone: Germany five-infantry marker deleted");
    drawnotice();
    static uint8_t shown[screenbytes];
    std::memcpy(shown, screen, screenbytes);
    printbox(0, 0, 8 * 36 + 2, 20);
    std::strcpy(text, "Undone: Germany five-infantry marker");
    printstring(1, 1, 128);
    std::memset(text, 0, sizeof text);
    std::strcpy(text, "deleted");
    printstring(1, 11, 128);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 8 * 36 + 2; ++x)
            ASSERT_EQ(shown[y * 320 + x], screensafe[y * 320 + x]) << x << "," << y;
}

} // namespace
