// shell_title_test.cpp: the window's title: the game file's name as a title bar can show it,
// the mark of changes, and only a changed title given to the PC.
#include "screen/pc.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

class title : public shellboard {};

TEST_F(title, NamesTheLastPartOfTheFileShowably)
{
    const std::string dash = " \xE2\x80\x94 ", bad = "\xEF\xBF\xBD",
                      bad9 = bad + bad + bad + bad + bad + bad + bad + bad + bad;
    const struct {
        std::string file, shown;
    } cases[] = {
        {"", "kxboard"},
        {"turn3.gmf", "kxboard" + dash + "turn3.gmf"},
        {"old/ge3.gmf", "kxboard" + dash + "ge3.gmf"},
        {"/home/ann/B\xC3\xBC"
         "cher/t\xC3\xBCr 3.gmf",
         "kxboard" + dash + "t\xC3\xBCr 3.gmf"},
        {"\xE2\x9A\x93\xF0\x9F\x97\xBA.gmf",
         "kxboard" + dash + "\xE2\x9A\x93\xF0\x9F\x97\xBA.gmf"},                            // 3 and 4 bytes
        {"a\nb\tc\x7F.gmf", "kxboard" + dash + "a" + bad + "b" + bad + "c" + bad + ".gmf"}, // controls
        {"\xFFz\xC2\x85", "kxboard" + dash + bad + "z" + bad + bad},                        // no UTF-8; C1
        {"\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80",
         "kxboard" + dash + bad9}, // overlong, surrogate, past U+10FFFF
        {"cut\xE2\x80", "kxboard" + dash + "cut" + bad + bad},
        {"dir/", "kxboard"},
    };
    for (const auto& c : cases) {
        keepboard(c.file);
        EXPECT_EQ(boardtitle(), c.shown) << c.file;
    }
}

TEST_F(title, MarksChangesNoFileHasAndGivesOnlyANewTitle)
{
    keepboard("turn3.gmf");
    showtitle();
    EXPECT_EQ(scripttitle(), "kxboard \xE2\x80\x94 turn3.gmf");
    pcsettitle("left alone");
    showtitle(); // the same title as given last: the PC is not asked again
    EXPECT_EQ(scripttitle(), "left alone");

    object[3] = 9, spritex[3] = 10, spritey[3] = 10, spriteon[3] = 1;
    showtitle();
    EXPECT_EQ(scripttitle(), "*kxboard \xE2\x80\x94 turn3.gmf");
    object[3] = spritex[3] = spritey[3] = spriteon[3] = 0;
    showtitle();
    EXPECT_EQ(scripttitle(), "kxboard \xE2\x80\x94 turn3.gmf");
}

// A carried piece counts where it was picked up, as it does for the quit question: a piece
// picked up and held marks nothing; the drop elsewhere does.
TEST_F(title, APieceCarriedCountsWhereItWasPickedUp)
{
    put(6, 11, 50, 50);
    keepboard("x.gmf");
    play("move " + at(100, 100) + "\ndown\nwait 5\ntitle held.txt\nmove " + at(150, 150) +
         "\nwait 5\ntitle moved.txt\nup\nwait 5\ntitle dropped.txt");
    EXPECT_EQ(readfile("held.txt"), "kxboard \xE2\x80\x94 x.gmf\n");
    EXPECT_EQ(readfile("moved.txt"), "kxboard \xE2\x80\x94 x.gmf\n");
    EXPECT_EQ(readfile("dropped.txt"), "*kxboard \xE2\x80\x94 x.gmf\n");
    EXPECT_EQ(spritex[6], 75);
}

} // namespace
