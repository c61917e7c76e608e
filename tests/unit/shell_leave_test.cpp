// shell_leave_test.cpp: what the board gives a PC that can be left without asking it (the
// page): its changes as the game file a save would write, nothing when it has none, a carried
// piece where it was picked up, and the game log to keep beside them.
#include <string>

#include "model/gamefile.h"
#include "model/gamelog.h"
#include "platform/emulated/leave.h"
#include "screen/pc.h"
#include "shell/carry.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

using leaving = shellboard;

std::string left()
{
    const char* board = boardleft();
    return board ? board : "(none)";
}

TEST_F(leaving, TheChangesAsTheGameFileNothingWithout)
{
    pconleave(unsavedboard, unsavedlog);
    put(1, 9, 30, 40);
    keepboard();
    EXPECT_EQ(left(), "(none)");
    put(2, 17, 60, 40);
    EXPECT_EQ(left(), gamefiletext());
    spritex[2] = 0, spritey[2] = 0, spriteon[2] = 0, object[2] = 0; // taken back: no change
    EXPECT_EQ(left(), "(none)");

    // Carrying a piece is no change by itself; carried after another change, the piece is in
    // the text where it was picked up, and still carried afterwards.
    startcarry(1);
    EXPECT_EQ(left(), "(none)");
    put(3, 25, 90, 40);
    spriteon[1] = 1;
    const std::string shown = gamefiletext();
    piecestable board;
    takeboard(board);
    spriteon[1] = 0;
    EXPECT_EQ(left(), shown);
    EXPECT_EQ(spriteon[1], 0);

    // The log kept beside it belongs to that board, as a save of it would leave it, and the
    // board's own log is as it was.
    const std::size_t lines = boardlog.lines.size();
    gamelog kept;
    ASSERT_TRUE(readgamelog(boardleftlog(), kept));
    EXPECT_TRUE(logbelongs(kept, boardcheck(board)));
    EXPECT_EQ(kept.lines.back().name, "unsaved.gmf");
    EXPECT_EQ(boardlog.lines.size(), lines);
}

// A board left is kept under the first kept name free (the page asks the board for them), its
// log written again for that name by the board, as a save under it would write it.
TEST_F(leaving, TheKeptLogIsWrittenForTheNameItIsKeptUnder)
{
    EXPECT_EQ(keptboardname(0), "unsaved.gmf");
    EXPECT_EQ(keptboardname(12), "unsaved12.gmf");
    EXPECT_EQ(keptboardname(999), "unsaved999.gmf");
    EXPECT_EQ(keptboardname(1000), "");
    EXPECT_EQ(keptboardname(-1), "");

    pconleave(unsavedboard, unsavedlog);
    put(1, 9, 30, 40);
    const std::string game = boardleft(), log = boardleftlog();
    gamelog saved = boardlog;
    piecestable board;
    takeboard(board);
    logpoint(saved, logkind::saved, "unsaved3.gmf", board);
    EXPECT_EQ(keptlogfor(game, log, "unsaved3.gmf"), gamelogtext(saved, "unsaved3.gmf"));
    EXPECT_EQ(keptlogfor(game, log, "unsaved.gmf"), log);

    // Refused: no log, the log of another board, no game.
    EXPECT_EQ(keptlogfor(game, "#!/bin/sh rm -rf ~\n", "unsaved3.gmf"), "");
    put(2, 17, 60, 40);
    EXPECT_EQ(keptlogfor(gamefiletext(), log, "unsaved3.gmf"), "");
    EXPECT_EQ(keptlogfor("all:\n", log, "unsaved3.gmf"), "");
}

} // namespace
