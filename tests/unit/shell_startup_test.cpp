// shell_startup_test.cpp: the board's start-up and its end, in a folder of chosen files.
#include "model/gamefile.h"
#include "screen/pc.h"
#include "shell/commandline.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

class startup : public ::testing::Test {
protected:
    kxtest::scratchfolder here;

    void SetUp() override
    {
        scriptreset();
        resetboard();
    }

    static void start(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(scriptload(script, &error)) << error;
        staticinit();
        boardmain();
    }
};

// Without a start file the board says so once, then shows an empty board; at the end the
// display is back in the mode it had before the board started.
TEST_F(startup, AMissingStartFileIsReportedOnceAndTheBoardIsEmpty)
{
    object[3] = 7; // left over: start-up empties the table
    spriteon[3] = 1;
    start("key space\nwait 5\nshot missing.png\nkey f1\nwait 10\nshot board.png\nkey esc\nkey y");
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_TRUE(messageshown(readpng("missing.png"), "File not found."));
    EXPECT_FALSE(messageshown(readpng("board.png"), "File not found."));
    for (int s = 0; s < maxnoofsprites; ++s)
        ASSERT_EQ(object[s], 0) << "slot " << s;
    EXPECT_EQ(pcgetmode(), 3);
    EXPECT_EQ(oldmode, 3);
    EXPECT_EQ(drawreply, 1);
}

// The start file loads without a message; a later load says "Game has been loaded.".
TEST_F(startup, TheStartFileLoadsSilently)
{
    object[5] = 9;
    spritex[5] = 30;
    spritey[5] = 40;
    spriteon[5] = 1;
    std::strcpy(filename, "atstart.gmf");
    ASSERT_TRUE(writegamefile("atstart.gmf"));
    const std::string opening = gamefiletext();
    resetboard();

    start("key space\nwait 10\nshot first.png\nkey l\ntype atstart.gmf\nkey enter\nshot again.png\nkey f1\n"
          "key esc\nkey y");
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_EQ(gamefiletext(), opening);
    picture first = readpng("first.png");
    ASSERT_EQ(first.width, 320);
    EXPECT_FALSE(messageshown(first, "Game has been loaded."));
    EXPECT_TRUE(messageshown(readpng("again.png"), "Game has been loaded."));
    EXPECT_EQ(pcgetmode(), 3);
}

// What start-up has to say (the players' folder that cannot be used, a game on the command
// line that holds none) stands over the map of the first frame, in its own colours, not over
// the area-index picture loaded last.
TEST_F(startup, StartMessagesStandOverTheMap)
{
    kxtest::copydataset(KX_DATA_DIR, here.path);
    kxtest::writefile("words.gmf", "no numbers here");
    std::string error;
    ASSERT_TRUE(scriptload("key space\nshot folder.png\nkey space\nshot game.png\nkey space\nshot map.png\n"
                           "key esc\nkey y",
                           &error))
        << error;
    startmessage = "Folder cannot be used.";
    startgame = (here.path / "words.gmf").string();
    testing::internal::CaptureStderr();
    staticinit();
    boardmain();
    testing::internal::GetCapturedStderr();
    const picture folder = readpng("folder.png"), game = readpng("game.png"), board = readpng("map.png");
    EXPECT_TRUE(messageshown(folder, "Folder cannot be used."));
    EXPECT_TRUE(messageshown(game, "Not a game file."));
    for (const picture* p : {&folder, &game})
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (x < 64 || x >= 264 || y < 84 || y >= 114) {
                    ASSERT_EQ(p->at(x, y), board.at(x, y)) << "at " << x << ", " << y;
                }
}

} // namespace
