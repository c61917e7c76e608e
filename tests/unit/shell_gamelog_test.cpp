// shell_gamelog_test.cpp: the board's game log as a player makes it: every step, save and load
// in it, the log beside each save, a stale log never taken, undo and redo of a load, W by the
// log, and the steps through the saves.
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "shell/commands.h"
#include "shell/undo.h"
#include "shell_fixture.h"

namespace {

using namespace shelltest;

using gamelogs = shellboard;

std::vector<std::string> texts(const gamelog& log)
{
    std::vector<std::string> out;
    for (const logline& l : log.lines)
        out.push_back(l.text);
    return out;
}

// What the steps of a player leave in the log, and a save writes beside the game.
TEST_F(gamelogs, EveryStepSaveAndLoadIsALine)
{
    put(1, 9, 20, 20);  // a German infantry in area 25
    put(2, 25, 30, 20); // a Russian infantry
    ASSERT_TRUE(writegamefile("start.gmf"));
    play("key l\ntype start.gmf\nkey enter\nkey f1\n"
         "key k\nclick " +
         at(41, 41) +
         "\nwait 5\n" // the casualty
         "key d\nclick " +
         at(41, 41) +
         "\nwait 5\n" // a UK infantry into its slot
         "key p\nmove " +
         at(61, 41) + "\ndown\nwait 5\nmove " + // the Russian dragged into 16
         at(241, 41) +
         "\nwait 5\nup\nwait 5\n"
         "key 0x2c 0x1a\nwait 5\nkey 0x15 0x19\nwait 5\n" // undone, redone
         "key s\ntype turn1.gmf\nkey enter\nkey f1");
    const std::vector<std::string> want = {
        "Loaded start.gmf, 2 pieces [check " + texts(boardlog)[0].substr(texts(boardlog)[0].size() - 9),
        "Germany infantry deleted from Germany [slot 1, type 9, at 20,20]",
        "UK infantry placed in Germany [slot 1, type 1, at 20,20]",
        "Russia infantry moved from Germany to Karelia [slot 2, type 25, from 30,20 to 120,20]",
        "Undone: Russia infantry moved from Germany to Karelia [slot 2, type 25, from 30,20 to 120,20]",
        "Redone: Russia infantry moved from Germany to Karelia [slot 2, type 25, from 30,20 to 120,20]",
        texts(boardlog).back(),
    };
    EXPECT_EQ(texts(boardlog), want);
    EXPECT_EQ(boardlog.lines.back().kind, logkind::saved);
    EXPECT_EQ(boardlog.lines.back().name, "turn1.gmf");
    EXPECT_EQ(readfile("turn1.log"), gamelogtext(boardlog, "turn1.gmf"));
}

// A load takes the log beside the file only when it is the log of that very board; a game file
// changed since by hand or by another program starts a log of its own.
TEST_F(gamelogs, ALoadTakesOnlyTheFilesOwnLog)
{
    put(1, 9, 20, 20);
    play("key s\ntype a.gmf\nkey enter\nkey f1\nkey p\nmove " + at(41, 41) + "\ndown\nwait 5\nmove " +
         at(61, 61) + "\nwait 5\nup\nwait 5\nkey s\ntype b.gmf\nkey enter\nkey f1");
    const std::vector<std::string> saved = texts(boardlog);
    ASSERT_EQ(saved.size(), 3u);

    resetgamelog();
    play("key l\ntype b.gmf\nkey enter\nkey f1");
    std::vector<std::string> want = saved;
    want.push_back("Loaded b.gmf" + saved.back().substr(std::string("Saved b.gmf").size()));
    EXPECT_EQ(texts(boardlog), want) << "b.gmf's own log, then the load";

    spritex[1] = 90; // b.gmf changed by another program
    ASSERT_TRUE(writegamefile("b.gmf"));
    play("key l\ntype b.gmf\nkey enter\nkey f1");
    ASSERT_EQ(boardlog.lines.size(), 1u) << "its old log is not its log any more";
    EXPECT_EQ(boardlog.lines[0].kind, logkind::loaded);

    kxtest::writefile("c.gmf", "9 20 20 1");
    kxtest::writefile("c.log", readfile("a.log")); // a log beside it, of another board
    play("key l\ntype c.gmf\nkey enter\nkey f1");
    EXPECT_EQ(boardlog.lines.size(), 1u);
}

// Undoing a load gives the board back its log from before the load; redoing it, the loaded one.
TEST_F(gamelogs, UndoAndRedoOfALoadSwapTheLogs)
{
    put(1, 9, 20, 20);
    play("key s\ntype a.gmf\nkey enter\nkey f1");
    const std::vector<std::string> before = texts(boardlog);
    put(2, 10, 40, 40);
    ASSERT_TRUE(writegamefile("other.gmf")); // no log of its own
    object[2] = spritex[2] = spritey[2] = spriteon[2] = 0;
    play("key l\ntype other.gmf\nkey enter\nkey f1");
    const std::vector<std::string> loaded = texts(boardlog);
    ASSERT_EQ(loaded.size(), 1u);

    play("key 0x2c 0x1a");
    ASSERT_EQ(boardlog.lines.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), texts(boardlog).begin()));
    EXPECT_EQ(boardlog.lines.back().kind, logkind::unloaded);
    play("key 0x15 0x19");
    ASSERT_EQ(boardlog.lines.size(), 2u);
    EXPECT_EQ(texts(boardlog)[0], loaded[0]);
    EXPECT_EQ(boardlog.lines.back().kind, logkind::reloaded);
    uint8_t same[maxnoofsprites];
    piecestable now;
    takeboard(now);
    EXPECT_TRUE(followlog(boardlog, 0, 1, now, same)) << "the log still holds together";
}

// A file of another's beside the game is never replaced by the log: the game is saved, and the
// notice says the log was not.
TEST_F(gamelogs, ASaveNeverReplacesAnotherFileByItsLog)
{
    kxtest::writefile("turn1.log", "my own notes\n");
    put(1, 9, 20, 20);
    ASSERT_TRUE(scriptload("key enter\n"));
    std::strcpy(filename, "turn1.gmf");
    savegame();
    EXPECT_STREQ(text, "Game has been saved.");
    EXPECT_EQ(readfile("turn1.gmf"), gamefiletext());
    EXPECT_EQ(readfile("turn1.log"), "my own notes\n");
    EXPECT_STREQ(notice, "No game log written: turn1.log is another file.");
}

// Each game file has a log of its own: a.gmf saved again as a.bak and as a leaves a.gmf's log
// as it was, and a load of a.gmf takes it back.
TEST_F(gamelogs, NoTwoGameFilesShareALog)
{
    put(1, 9, 20, 20);
    play("key s\ntype a.gmf\nkey enter\nkey f1");
    const std::string alog = readfile("a.log");
    play("key p\nmove " + at(41, 41) + "\ndown\nwait 5\nmove " + at(61, 61) +
         "\nwait 5\nup\nwait 5\nkey s\ntype a.bak\nkey enter\nkey f1\nkey s\ntype a\nkey enter\nkey f1");
    EXPECT_EQ(readfile("a.log"), alog);
    for (const char* name : {"a.bak", "a"}) {
        gamelog own;
        ASSERT_TRUE(readgamelogfile(gamelogname(name).c_str(), own)) << name;
        EXPECT_EQ(own.lines.back().name, name);
    }
    resetgamelog();
    play("key l\ntype a.gmf\nkey enter\nkey f1");
    ASSERT_EQ(boardlog.lines.size(), 2u) << "a.gmf's own log, then the load";
    EXPECT_EQ(boardlog.lines[0].text.rfind("Saved a.gmf", 0), 0u);
}

// A save whose game file cannot be written after its log was leaves the log as it was (or
// none where there was none): the log never tells of a save that did not happen.
TEST_F(gamelogs, AFailedSaveLeavesTheLogAsItWas)
{
    put(1, 9, 20, 20);
    for (const bool hadlog : {true, false}) {
        std::filesystem::create_directory("b.gmf"); // no game file can be written there
        if (hadlog)
            kxtest::writefile("b.log", "kxboard game log, form 1: the steps behind b.gmf, oldest first\r\n");
        ASSERT_TRUE(scriptload("key enter\n"));
        std::strcpy(filename, "b.gmf");
        const std::size_t lines = boardlog.lines.size();
        savegame();
        EXPECT_STREQ(text, "Game could not be saved.");
        EXPECT_EQ(boardlog.lines.size(), lines) << "no save in the board's log either";
        if (hadlog)
            EXPECT_EQ(readfile("b.log"),
                      "kxboard game log, form 1: the steps behind b.gmf, oldest first\r\n");
        else
            EXPECT_FALSE(std::filesystem::exists("b.log"));
        std::filesystem::remove_all("b.gmf");
        std::filesystem::remove("b.log");
    }
}

// The case of a casualty and a purchase into its slot: by the log one piece gone and one new,
// never a move, on the board and in the notice; the later steps are followed as they come.
TEST_F(gamelogs, WByTheLogTellsACasualtyFromAMove)
{
    put(1, 9, 20, 20);
    put(2, 10, 40, 40);
    ASSERT_TRUE(writegamefile("early.gmf"));
    play("key l\ntype early.gmf\nkey enter\nkey f1\nkey s\ntype early.gmf\nkey enter\nkey f1\n"
         "key k\nclick " +
         at(41, 41) + "\nwait 5\nkey d\nkey c\nclick " + at(241, 41) + "\nwait 5\nkey p");
    ASSERT_EQ(object[1], 9);
    ASSERT_EQ(spritex[1], 120) << "the purchase took the slot the casualty freed";
    ASSERT_TRUE(scriptload("type early.gmf\nkey enter\n"));
    changesprompt(true);
    EXPECT_STREQ(notice, "Since early.gmf: 0 moved, 1 new, 1 gone.");
    EXPECT_EQ(marksbylog, 1);
    draw();
    EXPECT_TRUE(boardchanges[1].added && boardchanges[1].gone && !boardchanges[1].moved);

    // Dragged on after W: still one piece gone and one new; the other piece, dragged, moved.
    play("move " + at(241, 41) + "\ndown\nwait 5\nmove " + at(261, 41) + "\nwait 5\nup\nwait 5\nmove " +
         at(81, 81) + "\ndown\nwait 5\nmove " + at(181, 81) + "\nwait 5\nup\nwait 5");
    draw();
    EXPECT_TRUE(boardchanges[1].added && boardchanges[1].gone && !boardchanges[1].moved);
    EXPECT_TRUE(boardchanges[2].moved);
}

// Stepping through the saves of a three-turn game: each step shows that turn's own changes and
// names its two saves; at the ends the same step is said again; W's file starts the steps.
TEST_F(gamelogs, TheStepsGoThroughEachTurn)
{
    put(1, 9, 20, 20);
    put(2, 25, 30, 30);
    put(3, 1, 50, 50);
    ASSERT_TRUE(writegamefile("t0.gmf"));
    play("key l\ntype t0.gmf\nkey enter\nkey f1\n"
         "move " +
         at(41, 41) + "\ndown\nwait 5\nmove " + at(241, 41) +
         "\nwait 5\nup\nwait 5\n" // turn 1: a move
         "key s\ntype t1.gmf\nkey enter\nkey f1\n"
         "key k\nclick " +
         at(61, 61) +
         "\nwait 5\nkey p\n" // turn 2: a casualty
         "key s\ntype t2.gmf\nkey enter\nkey f1\n"
         "key d\nclick " +
         at(281, 141) +
         "\nwait 5\nkey p\n" // turn 3: a purchase, into slot 2
         "key s\ntype t3.gmf\nkey enter\nkey f1");
    struct row {
        const char* key;
        const char* says;
        int moved, added, gone; // slot 1 moved, slot 2 new, slot 2 gone
    } const rows[] = {
        {".", "Step 1 of 3, Germany's turn, t0.gmf to t1.gmf: 1 moved, 0 new, 0 gone.", 1, 0, 0},
        {".", "Step 2 of 3, t1.gmf to t2.gmf: 0 moved, 0 new, 1 gone.", 0, 0, 1},
        {".", "Step 3 of 3, UK's turn, t2.gmf to t3.gmf: 0 moved, 1 new, 0 gone.", 0, 1, 0},
        {".", "Step 3 of 3, UK's turn, t2.gmf to t3.gmf: 0 moved, 1 new, 0 gone.", 0, 1, 0},
        {",", "Step 2 of 3, t1.gmf to t2.gmf: 0 moved, 0 new, 1 gone.", 0, 0, 1},
    };
    for (const row& r : rows) {
        ASSERT_TRUE(scriptload(std::string("key ") + r.key + "\n"));
        scankey();
        while (input == 0)
            scankey();
        processinput();
        EXPECT_STREQ(notice, r.says);
        EXPECT_EQ(boardchanges[1].moved, r.moved == 1) << r.says;
        EXPECT_EQ(boardchanges[2].gone, r.gone == 1) << r.says;
        EXPECT_EQ(boardchanges[2].added, r.added == 1) << r.says;
    }
    // W over t1.gmf, then a step forth: from t1.gmf on.
    ASSERT_TRUE(scriptload("type t1.gmf\nkey enter\n"));
    changesprompt(true);
    stepthroughlog(1);
    EXPECT_STREQ(notice, "Step 2 of 3, t1.gmf to t2.gmf: 0 moved, 0 new, 1 gone.");
    // A step back from none: the last step, to the board as it stands when it has changed.
    changesprompt(false);
    beginstep(stepkind::placed);
    put(8, 3, 110, 100);
    endstep();
    stepthroughlog(-1);
    EXPECT_STREQ(notice, "Step 4 of 4, UK's turn, t3.gmf to the board: 0 moved, 1 new, 0 gone.");
}

// A board the system ends keeps its game log beside the kept file, and the offer at the next
// start brings the history back with it.
TEST_F(gamelogs, AKeptBoardKeepsItsLog)
{
    kxtest::envsetting state("XDG_STATE_HOME", (folder / "state").string().c_str());
    put(1, 9, 20, 20);
    play("key s\ntype a.gmf\nkey enter\nkey f1\nkey d\nclick " + at(241, 41) + "\nwait 5\nkey p");
    const std::vector<std::string> before = texts(boardlog);
    ASSERT_EQ(before.size(), 2u);
    testing::internal::CaptureStderr();
    saveonend();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readfile("unsaved.log"), gamelogtext(boardlog, "unsaved.gmf"));

    resetgamelog();
    std::memset(object, 0, sizeof object);
    ASSERT_TRUE(scriptload("key y\n"));
    offerkeptboard();
    // Taken up again, the log goes on as if the board had never ended: no step of anyone's
    // names the kept board.
    EXPECT_EQ(texts(boardlog), before);
    static piecestable board;
    takeboard(board);
    logpoint(boardlog, logkind::saved, "b.gmf", board);
    stepthroughlog(1);
    EXPECT_EQ(std::string(notice).find("unsaved"), std::string::npos) << notice;
    EXPECT_EQ(std::string(notice).rfind("Step 1 of 1, ", 0), 0u) << notice;

    // A kept file whose log does not end in the kept board's save is taken as any load.
    kxtest::writefile("unsaved.log", "");
    resetgamelog();
    std::filesystem::remove(std::filesystem::path(statefolder()) / "offered");
    ASSERT_TRUE(scriptload("key y\n"));
    offerkeptboard();
    ASSERT_FALSE(boardlog.lines.empty());
    EXPECT_EQ(boardlog.lines.back().text.rfind("Loaded unsaved.gmf, 2 pieces", 0), 0u);
}

// A log's saves can name whole paths (a board kept in the state folder, one offered from
// there): a step names the files by their own names, so the counts stay in the notice.
TEST_F(gamelogs, AStepNamesTheFilesWithoutTheirFolders)
{
    static piecestable board;
    put(1, 9, 20, 20);
    takeboard(board);
    logpoint(boardlog, logkind::saved, "/home/ann/.local/state/kxboard/unsaved3.gmf", board);
    beginstep(stepkind::placed);
    put(2, 25, 30, 30);
    endstep();
    takeboard(board);
    logpoint(boardlog, logkind::saved, "/home/ann/Documents/kxboard/turn12-germany.gmf", board);
    stepthroughlog(1);
    EXPECT_STREQ(notice,
                 "Step 1 of 1, Russia's turn, unsaved3.gmf to turn12-germany.gmf: 0 moved, 1 new, 0 gone.");
}

TEST_F(gamelogs, NoSavesNoSteps)
{
    stepthroughlog(1);
    EXPECT_STREQ(notice, "The game log holds no saves to step through.");
    EXPECT_EQ(showchanges, 0);
}

} // namespace
