// shell_changes_test.cpp: W: its prompt, the file it reads (the data set's opening too), and
// the notice of what it found.
#include "model/gamefile.h"
#include "screen/datafile.h"
#include "shell/commands.h"
#include "shell_fixture.h"

namespace {

using namespace shelltest;

using changesw = shellboard;

// W with NAME typed at its prompt, called as the key calls it; the notice is then as W left it.
void askw(const std::string& name)
{
    ASSERT_TRUE(scriptload("type " + name + "\nkey enter\n"));
    changesprompt(true);
}

// The prompt's box holds its whole line; after "Not a game file." nothing of the prompt is
// left beside the message box.
TEST_F(changesw, ThePromptFitsItsBoxAndLeavesNothingBehind)
{
    kxtest::writefile("notes.gmf", "no numbers\n");
    play("key w\nshot prompt.png\ntype notes.gmf\nkey enter\nshot refused.png\nkey f1");
    const picture prompt = readpng("prompt.png"), refused = readpng("refused.png");
    ASSERT_EQ(prompt.width, 320);
    for (int y = 80; y < 110; ++y) {
        EXPECT_EQ(prompt.at(60, y), 15) << y;
        EXPECT_EQ(prompt.at(291, y), 15) << "the right edge, past the line's last column 287: " << y;
        EXPECT_EQ(prompt.at(292, y), screensafe[y * 320 + 292]) << "the map beside the box: " << y;
    }
    EXPECT_TRUE(messageshown(refused, "Not a game file."));
    for (int y = 80; y < 112; ++y)
        for (int x : {60, 62, 266, 280, 290})
            EXPECT_EQ(refused.at(x, y), screensafe[y * 320 + x]) << x << "," << y;
    EXPECT_EQ(showchanges, 0);
}

// A name that is not in the folder and is the data set's opening is read from the installed
// data set, at L and at W; one in the folder wins.
TEST_F(changesw, TheOpeningComesFromTheDataSet)
{
    const std::string saved = installeddatafolder;
    std::filesystem::create_directory("share");
    installeddatafolder = (folder / "share").string();
    put(1, 9, 30, 40);
    ASSERT_TRUE(writegamefile("share/atstart.gmf"));
    const std::string opening = gamefiletext();
    std::memset(object, 0, sizeof object);

    play("key l\ntype atstart.gmf\nkey enter\nkey f1");
    EXPECT_EQ(gamefiletext(), opening) << "L";
    askw("atstart.gmf");
    EXPECT_EQ(showchanges, 1) << "W";
    EXPECT_EQ(earlierboard.object[1], 9);

    std::memset(object, 0, sizeof object);
    put(2, 10, 50, 40);
    const std::string own = gamefiletext();
    ASSERT_TRUE(writegamefile("atstart.gmf")); // an opening of the folder's own: it wins
    std::memset(object, 0, sizeof object);
    play("key l\ntype atstart.gmf\nkey enter\nkey f1");
    EXPECT_EQ(gamefiletext(), own);
    installeddatafolder = saved;
}

// The notice says what W found: the counts, or that nothing changed; told by slot, it names
// that limit, and where most pieces differ, that the file is probably of another game.
TEST_F(changesw, TheNoticeSaysWhatWasFound)
{
    put(1, 9, 30, 40);
    put(2, 10, 35, 40);
    put(3, 11, 40, 40);
    ASSERT_TRUE(writegamefile("early.gmf"));
    askw("early.gmf");
    EXPECT_STREQ(notice, "Since early.gmf: nothing changed.");

    spritex[1] = 150;                                      // moved
    object[2] = spritex[2] = spritey[2] = spriteon[2] = 0; // gone
    put(4, 1, 60, 60);                                     // new
    askw("early.gmf");
    EXPECT_STREQ(notice, "Since early.gmf: 1 moved, 1 new, 1 gone. By slot, as no log reaches back: a piece "
                         "lost and one placed in its slot show as a move.");

    for (int s = 1; s <= 4; ++s)
        object[s] = int16_t(s + 20); // every slot another kind
    askw("early.gmf");
    EXPECT_STREQ(notice, "Since early.gmf: 0 moved, 4 new, 3 gone. Most pieces differ: probably another "
                         "game (no log reaches back).");
}

} // namespace
