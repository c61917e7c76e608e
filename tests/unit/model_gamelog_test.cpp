// model_gamelog_test.cpp: the game log: its form written and read back, what it refuses, the
// replay that tells which piece is which, the boards worked back, and the limit of its length.
#include <set>
#include <string>

#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model_fixture.h"

namespace {

using namespace modeltest;

slotfields piece(int type, int area, int on = 1)
{
    return {int16_t(type), int16_t(cellx(area)), int16_t(celly(area)), int16_t(on)};
}
const slotfields empty{};

class GameLog : public board {
protected:
    piecestable b{}; // the board the steps below change
    gamelog log;

    // A step as the board takes one: the slot changed and the change logged.
    void step(int slot, const slotfields& to, logturn turn = logturn::done)
    {
        const slotfields from{b.object[slot], b.spritex[slot], b.spritey[slot], b.spriteon[slot]};
        // For an undo the line names the step taken back: from what it left to what it found.
        if (turn == logturn::undone)
            logedit(log, turn, slot, to, from);
        else
            logedit(log, turn, slot, from, to);
        b.object[slot] = to.object;
        b.spritex[slot] = to.x;
        b.spritey[slot] = to.y;
        b.spriteon[slot] = to.on;
    }
    void save(const char* name) { logpoint(log, logkind::saved, name, b); }
};

// The form, line by line, as a player reads it and the board reads it back.
TEST_F(GameLog, TheFileReadsBackAsItWasWritten)
{
    b.object[1] = 9;
    b.spritex[1] = int16_t(cellx(24));
    b.spritey[1] = int16_t(celly(24));
    b.spriteon[1] = 1;
    logpoint(log, logkind::loaded, "atstart.gmf", b);
    step(1, empty);                  // a casualty
    step(1, piece(9, 25));           // a purchase into the slot it freed
    step(2, piece(10, 25, 5));       // a piece shown oddly, as a file may bring it
    step(2, piece(10, 16));          // moved, and shown again
    step(2, piece(10, 16, 1));       // no change: no line
    step(3, piece(47, 29));          // the second plain marker
    step(3, empty, logturn::undone); // taken back
    step(3, piece(47, 29), logturn::redone);
    step(4, piece(2, 16)); // a UK armor
    step(4, piece(1, 16)); // another piece in the slot: two lines
    save("turn1.gmf");
    const std::string text = gamelogtext(log, "turn1.gmf");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    char check[16];
    std::snprintf(check, sizeof check, "%08x", unsigned(boardcheck(b)));
    const std::vector<std::string> want = {
        "kxboard game log, form 1: the steps behind turn1.gmf, oldest first",
        lines[1], // the load's check is tested below
        "  Germany infantry deleted from West Europe [slot 1, type 9, at 244,4]",
        "  Germany infantry placed in Germany [slot 1, type 9, at 254,4]",
        "  Germany armor placed in Germany [slot 2, type 10, at 254,4, then on 5]",
        "  Germany armor moved from Germany to Karelia [slot 2, type 10, from 254,4 to 164,4, on 5]",
        "  plain marker placed in Ukraine [slot 3, type 47, at 294,4]",
        "  Undone: plain marker placed in Ukraine [slot 3, type 47, at 294,4]",
        "  Redone: plain marker placed in Ukraine [slot 3, type 47, at 294,4]",
        "  UK armor placed in Karelia [slot 4, type 2, at 164,4]",
        "  UK armor deleted from Karelia [slot 4, type 2, at 164,4]",
        "  UK infantry placed in Karelia [slot 4, type 1, at 164,4]",
        "Saved turn1.gmf, 4 pieces [check " + std::string(check) + "]",
        "",
    };
    EXPECT_EQ(lines, want);
    EXPECT_EQ(lines[1].rfind("Loaded atstart.gmf, 1 piece [check ", 0), 0u) << lines[1];

    gamelog read;
    ASSERT_TRUE(readgamelog(text, read));
    ASSERT_EQ(read.lines.size(), log.lines.size());
    for (std::size_t i = 0; i < log.lines.size(); ++i) {
        const logline &a = log.lines[i], &r = read.lines[i];
        EXPECT_TRUE(a.kind == r.kind && a.text == r.text && a.check == r.check && a.name == r.name &&
                    a.pieces == r.pieces && a.turn == r.turn && a.slot == r.slot && a.before == r.before &&
                    a.after == r.after)
            << "line " << i << ": " << a.text;
    }
    EXPECT_EQ(gamelogtext(read, "turn1.gmf"), text);
    // Line feeds alone read the same, as a mail program may leave them.
    std::string lf = text;
    for (std::size_t at; (at = lf.find('\r')) != std::string::npos;)
        lf.erase(at, 1);
    ASSERT_TRUE(readgamelog(lf, read));
    EXPECT_EQ(gamelogtext(read, "turn1.gmf"), text);
}

// A log is taken whole or not at all: anything that is not this form leaves the log as it was.
TEST_F(GameLog, WhatIsNoLogIsRefused)
{
    const std::string head = "kxboard game log, form 1: the steps behind a.gmf, oldest first\n";
    const std::string good = "  UK infantry placed in UK [slot 1, type 1, at 71,30]\n";
    const char* const bad[] = {
        "",
        "a letter to the other players\n",
        "kxboard game log, form 2: the steps behind a.gmf\n",
        "  UK infantry placed in UK [slot 1000, type 1, at 71,30]\n",
        "  UK infantry placed in UK [slot 1, type 1, at 71]\n",
        "  UK infantry placed in UK [slot 1, type 0, at 71,30]\n",
        "  UK infantry placed in UK [slot 1, type 1, at 71,30, on 0]\n",
        "  UK infantry went to UK [slot 1, type 1, at 71,30]\n",
        "  UK infantry placed in UK [slot 1, type 1, at 71,30] and more\n",
        "  UK infantry moved from UK to Germany [slot 1, type 1, at 71,30]\n",
        "  UK infantry deleted from UK [slot 1, type 1, at 99999,30]\n",
        "Saved a.gmf, 3 pieces [check 1234567]\n",
        "Saved a.gmf, 3 pieces [check 1234567g]\n",
        "Saved a.gmf [check 12345678]\n",
        "Saved a.gmf, 1001 pieces [check 12345678]\n",
        "Opened a.gmf, 3 pieces [check 12345678]\n",
        // Types no piece has, and numbers past a field.
        "  piece of type 99 placed in UK [slot 1, type 99, at 71,30]\n",
        "  piece of type 32767 deleted from UK [slot 1, type 32767, at 71,30]\n",
        "  piece of type -5 moved within UK [slot 1, type -5, from 71,30 to 72,30]\n",
        "  UK infantry placed in UK [slot 1, type 1, at 71,+30]\n",
        "  UK infantry placed in UK [slot 1, type 0001, at 71,30]\n",
        // Nothing that would reach a terminal as a control.
        "Saved \x1b]0;owned\x07\x1b[2J.gmf, 1 piece [check 12345678]\n",
        "Saved a\xc2\x9b"
        "2J.gmf, 1 piece [check 12345678]\n",
        "  UK infantry placed in UK\x7f [slot 1, type 1, at 71,30]\n",
        // No line of any board's: no bracket, a step's bracket on a save's line and the reverse.
        "#!/bin/sh rm -rf ~\n",
        "UK infantry placed in UK [slot 1, type 1, at 71,30]\n",
        "  Saved a.gmf, 1 piece [check 12345678]\n",
        "(9223372036854775807 earlier steps left out)\n",
        "(many earlier steps left out)\n",
    };
    gamelog kept;
    logpoint(kept, logkind::saved, "kept.gmf", b);
    for (const char* line : bad) {
        const std::string text =
            std::string(line).rfind("kxboard", 0) == 0 || !*line ? line : head + good + line;
        gamelog read = kept;
        EXPECT_FALSE(readgamelog(text, read)) << line;
        EXPECT_EQ(read.lines.size(), 1u) << line;
    }
    std::string longname(gameloglinebytes, 'n');
    gamelog read = kept;
    EXPECT_FALSE(readgamelog(head + "Saved " + longname + ", 1 piece [check 12345678]\n", read));
    EXPECT_EQ(read.lines.size(), 1u);

    EXPECT_TRUE(readgamelog(
        head + good + "\n(12 earlier steps left out)\nSaved a.gmf, 1 piece [check 0000abcd]\n", read));
    EXPECT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.leftout, 12);
    EXPECT_EQ(read.lines[1].check, 0xabcdu);

    // Counts held below any overflow, however many notes a log has.
    std::string most = "(";
    most += std::to_string(gamelogleftoutmost);
    most += " earlier steps left out)\n";
    EXPECT_TRUE(readgamelog(head + most + most + good, read));
    EXPECT_EQ(read.leftout, gamelogleftoutmost);
}

// A step's words are the board's, made from its bracket: words that say otherwise are never
// shown, and a reader that needs the board's own file is told they were not.
TEST_F(GameLog, AStepsWordsAreMadeFromItsBracket)
{
    const std::string head = "kxboard game log, form 1: the steps behind a.gmf, oldest first\n";
    const std::string step =
        " [slot 43, type 9, at " + std::to_string(cellx(24)) + "," + std::to_string(celly(24)) + "]\n";
    gamelog read;
    bool boardswords = true;
    ASSERT_TRUE(readgamelog(head + "  UK battleship deleted from Moscow" + step, read, &boardswords));
    EXPECT_FALSE(boardswords);
    EXPECT_EQ(read.lines[0].text,
              "Germany infantry deleted from West Europe" + step.substr(0, step.size() - 1));
    EXPECT_EQ(gameloglisting(read), "Since, 1 steps:\n  Germany infantry deleted from West Europe\n");
    ASSERT_TRUE(readgamelog(head + "  Germany infantry deleted from West Europe" + step, read, &boardswords));
    EXPECT_TRUE(boardswords);
}

// A later board's kind of line is passed over: kept as it stands, followed by nothing, shown
// nowhere; and it counts towards the limit as every line does.
TEST_F(GameLog, ALineOfAKindItDoesNotKnowIsPassedOver)
{
    logpoint(log, logkind::loaded, "a.gmf", b);
    const piecestable start = b;
    step(1, piece(9, 24));
    save("b.gmf");
    std::string text = gamelogtext(log, "b.gmf");
    const std::string note = "  Germany infantry promoted to corporal [rank 3, slot 1]";
    const std::size_t at = text.find("  Germany infantry");
    text.insert(at, note + "\r\n");
    text.insert(text.find("Saved"), "Weather turned to rain [weather rain]\r\n");
    gamelog read;
    ASSERT_TRUE(readgamelog(text, read));
    ASSERT_EQ(read.lines.size(), 5u);
    EXPECT_EQ(read.lines[1].kind, logkind::other);
    EXPECT_EQ(read.steps, 1);
    EXPECT_FALSE(ispoint(read.lines[1])) << "never a save with check 0";
    EXPECT_EQ(gamelogtext(read, "b.gmf"), text) << "written back as it stood";
    EXPECT_EQ(gameloglisting(read).find("corporal"), std::string::npos);
    EXPECT_EQ(gameloglisting(read).find("rain"), std::string::npos);
    uint8_t same[maxnoofsprites];
    EXPECT_TRUE(followlogfrom(read, start, same));
    EXPECT_EQ(logpoints(read, b).size(), 2u);

    // A log of saves alone is held to the limit, as one of steps.
    gamelog saves;
    std::string many = "kxboard game log, form 1: the steps behind a.gmf, oldest first\n";
    const std::string line = log.lines.back().text + "\r\n";
    for (int i = 0; i < 3 * gameloglimit; ++i)
        many += line;
    ASSERT_TRUE(readgamelog(many, saves));
    EXPECT_EQ(saves.lines.size(), std::size_t(gameloglimit));
}

// The check is the CRC-32 (as zip and PNG have it) of the game file the board writes.
TEST_F(GameLog, TheCheckIsTheCrcOfTheGameFile)
{
    auto crc = [](const std::string& s) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char ch : s) {
            c ^= ch;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        }
        return ~c;
    };
    EXPECT_EQ(crc("123456789"), 0xCBF43926u);
    put(9, 25);
    put(33, 16);
    putat(57, -300, 32767, 0);
    piecestable t;
    takeboard(t);
    EXPECT_EQ(boardcheck(t), crc(gamefiletext()));
    EXPECT_EQ(piececount(t), 3);
}

// Which piece is which, over the steps between two saves: one table of cases, each the steps
// before the earlier save and after it, and what the later board then holds in slot 5.
TEST_F(GameLog, FollowingTellsWhichPieceIsWhich)
{
    struct act {
        int type, area; // the slot's new content: a piece, or type 0 for none
        logturn turn;
    };
    struct row {
        const char* what;
        std::vector<act> before, after;
        const char* expected; // moved, new, gone as compareboards then says for slot 5
    } const rows[] = {
        {"a casualty, then a purchase into its slot",
         {},
         {{0, 0, logturn::done}, {9, 25, logturn::done}},
         "new gone"},
        {"dragged twice: one move", {}, {{9, 16, logturn::done}, {9, 29, logturn::done}}, "moved"},
        {"dragged there and back", {}, {{9, 16, logturn::done}, {9, 24, logturn::done}}, ""},
        {"a deletion undone", {}, {{0, 0, logturn::done}, {9, 24, logturn::undone}}, ""},
        {"undone, redone, undone",
         {},
         {{0, 0, logturn::done}, {9, 24, logturn::undone}, {0, 0, logturn::redone}, {9, 24, logturn::undone}},
         ""},
        {"a placement before the save undone after it",
         {{0, 0, logturn::done}, {9, 16, logturn::done}},
         {{0, 0, logturn::undone}},
         "gone"},
        {"a deletion before the save undone after it",
         {{0, 0, logturn::done}},
         {{9, 24, logturn::undone}},
         "new"},
        {"...and done again, and undone again",
         {{0, 0, logturn::done}},
         {{9, 24, logturn::undone}, {0, 0, logturn::redone}, {9, 24, logturn::undone}},
         "new"},
        {"a move before the save undone after it",
         {{9, 16, logturn::done}},
         {{9, 24, logturn::undone}},
         "moved"},
        {"a deletion undone before the save, done again after it",
         {{0, 0, logturn::done}, {9, 24, logturn::undone}},
         {{0, 0, logturn::redone}},
         "gone"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        b = piecestable{};
        log = gamelog{};
        b.object[5] = 9; // a German infantry in West Europe at the start
        b.spritex[5] = int16_t(cellx(24));
        b.spritey[5] = int16_t(celly(24));
        b.spriteon[5] = 1;
        logpoint(log, logkind::loaded, "start.gmf", b);
        auto play = [&](const std::vector<act>& acts) {
            for (const act& a : acts)
                step(5, a.type == 0 ? empty : piece(a.type, a.area), a.turn);
        };
        play(r.before);
        save("early.gmf");
        const piecestable earlier = b;
        play(r.after);
        save("late.gmf");
        uint8_t same[maxnoofsprites];
        piecestable end;
        ASSERT_TRUE(followlogfrom(log, earlier, same, &end));
        EXPECT_TRUE(sameboard(end, b));
        slotchange change[maxnoofsprites];
        compareboards(earlier, b, change, same);
        const slotchange& c = change[5];
        std::string got =
            std::string(c.moved ? "moved " : "") + (c.added ? "new " : "") + (c.gone ? "gone " : "");
        if (!got.empty())
            got.pop_back();
        EXPECT_EQ(got, r.expected);
    }
}

// A log that does not tell how the board came about is no account of it.
TEST_F(GameLog, FollowingRefusesALogThatDoesNotHoldTogether)
{
    logpoint(log, logkind::loaded, "start.gmf", b);
    const piecestable start = b;
    step(1, piece(9, 25));
    save("a.gmf");
    uint8_t same[maxnoofsprites] = {};
    EXPECT_TRUE(followlogfrom(log, start, same));

    piecestable other = start;
    other.object[7] = 3;
    EXPECT_FALSE(followlogfrom(log, other, same)) << "a board the log never passed";

    gamelog broken = log;
    broken.lines[1].after.x += 1; // the step no longer leads to the saved board
    EXPECT_FALSE(followlogfrom(broken, start, same));

    broken = log;
    broken.lines[0].check ^= 1; // the start's check no longer its board's
    EXPECT_FALSE(followlogfrom(broken, start, same));

    step(2, piece(10, 25));
    broken = log;
    broken.lines.insert(broken.lines.begin() + 1, broken.lines[3]); // a step on a slot not as it says
    EXPECT_FALSE(followlogfrom(broken, start, same));
}

// Worked back from the board at the end, each save's board as it was saved; a line that does
// not fit ends the way back there.
TEST_F(GameLog, ThePointsAreWorkedBackFromTheEnd)
{
    logpoint(log, logkind::loaded, "start.gmf", b);
    std::vector<piecestable> saved{b};
    for (int turn = 1; turn <= 3; ++turn) {
        step(turn, piece(turn, 16));
        step(10 + turn, piece(8 + turn, 25));
        const std::string name = std::to_string(turn) + ".gmf";
        save(name.c_str());
        saved.push_back(b);
    }
    step(20, piece(3, 29)); // a step after the last save
    std::vector<logpointboard> points = logpoints(log, b);
    ASSERT_EQ(points.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(sameboard(points[k].board, saved[k])) << k;
        EXPECT_EQ(log.lines[points[k].line].kind, k == 0 ? logkind::loaded : logkind::saved);
    }
    log.lines[4].after.x += 1; // a step of the second turn that does not fit
    points = logpoints(log, b);
    ASSERT_EQ(points.size(), 2u) << "the saves before it are out of reach";
    EXPECT_TRUE(sameboard(points[0].board, saved[2]));
}

// A whole game of 30 rounds of five players, at 100 steps a turn, fits; past the limit the
// oldest saves' steps go first, with a line that says how many, and the recent saves can still
// be followed.
TEST_F(GameLog, AWholeGameFitsAndTheOldestGoesFirst)
{
    logpoint(log, logkind::loaded, "start.gmf", b);
    int turn = 0;
    auto playturn = [&] {
        ++turn;
        for (int k = 0; k < 100; ++k) {
            const int slot = 1 + (turn * 7 + k) % 900;
            step(slot, b.object[slot] == 0 ? piece(1 + k % 40, 16 + k % 60) : empty);
        }
        const std::string name = std::to_string(turn) + ".gmf";
        save(name.c_str());
    };
    while (turn < 150)
        playturn();
    EXPECT_EQ(log.leftout, 0);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const logline& l) { return l.kind == logkind::edit; }),
              15000);
    const std::string text = gamelogtext(log, "150.gmf");
    EXPECT_LT(text.size(), 2u << 20) << "a few megabytes at most for a mail";

    const piecestable turn40 = logpoints(log, b).at(40).board;
    while (turn < 260)
        playturn();
    // Every line counts: the saves from the 62nd on, each after its 100 steps, are 19,999.
    EXPECT_EQ(log.lines.size(), 19999u);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const logline& l) { return l.kind == logkind::edit; }),
              19800);
    EXPECT_EQ(log.leftout, 26000 - 19800);
    EXPECT_EQ(log.lines[0].kind, logkind::saved)
        << "the log starts at a save, whose board the rest follows from";
    EXPECT_EQ(log.lines[0].name, "62.gmf");
    uint8_t same[maxnoofsprites];
    EXPECT_FALSE(followlogfrom(log, turn40, same)) << "the 40th save's steps are left out";
    const std::vector<logpointboard> points = logpoints(log, b);
    ASSERT_EQ(points.size(), 199u);
    EXPECT_TRUE(followlogfrom(log, points[100].board, same));
    const std::string cut = gamelogtext(log, "260.gmf");
    EXPECT_NE(cut.find("\r\n(6200 earlier steps left out)\r\nSaved 62.gmf"), std::string::npos);
    gamelog read;
    ASSERT_TRUE(readgamelog(cut, read));
    EXPECT_EQ(read.leftout, 6200);
}

TEST_F(GameLog, ItsFileNameAndItsPlaceBesideTheGame)
{
    // NAME.gmf keeps NAME.log; every other name has a log no .gmf file's can be, so that no
    // two game files share one (t1.gmf, t1.bak and t1 all had t1.log).
    const std::pair<const char*, const char*> names[] = {
        {"turn5.gmf", "turn5.log"},
        {"t1", "t1.gmf.log"},
        {"t1.bak", "t1.bak.gmf.log"},
        {"t1.bak.gmf", "t1.bak.log"},
        {"t1.gmf.gmf", "t1.gmf.gmf.gmf.log"},
        {"T1.GMF", "T1.GMF.gmf.log"},
        {"old/ge3.txt", "old/ge3.txt.gmf.log"},
        {"a.b/game", "a.b/game.gmf.log"},
        {"a.gmf/x", "a.gmf/x.gmf.log"},
        {"notes.log", "notes.log.gmf.log"},
        {".gmf", ".gmf.gmf.log"},
        {"old/.gmf", "old/.gmf.gmf.log"},
    };
    std::set<std::string> logs;
    for (const auto& [game, logname] : names) {
        EXPECT_EQ(gamelogname(game), logname) << game;
        logs.insert(gamelogname(game));
        logs.insert(gamelogname(gamelogname(game))); // a log saved over as a game file
    }
    EXPECT_EQ(logs.size(), 2 * std::size(names)) << "every game file a log of its own";

    scratchfolder here;
    logpoint(log, logkind::saved, "a.gmf", b);
    EXPECT_EQ(writegamelog("a.gmf", log), 1);
    EXPECT_EQ(readfile("a.log"), gamelogtext(log, "a.gmf"));
    EXPECT_EQ(writegamelog("a.gmf", log), 1) << "the board's own log is replaced";
    writefile("b.log", "my notes on the game\n");
    EXPECT_EQ(writegamelog("b.gmf", log), 0) << "another file of that name is not";
    EXPECT_EQ(readfile("b.log"), "my notes on the game\n");
    std::filesystem::create_directory("c.log");
    EXPECT_EQ(writegamelog("c.gmf", log), 0);
    EXPECT_EQ(writegamelog("nofolder/d.gmf", log), -1);
    // Saved in another folder (the save folder of a players' folder that cannot be written):
    // the header names the game file alone, as the log travels to other machines.
    std::filesystem::create_directory("elsewhere");
    const std::string far = (std::filesystem::current_path() / "elsewhere" / "e.gmf").string();
    EXPECT_EQ(writegamelog(far.c_str(), log), 1);
    EXPECT_EQ(readfile("elsewhere/e.log"), gamelogtext(log, "e.gmf"));
    gamelog read;
    EXPECT_TRUE(readgamelogfile("a.log", read));
    EXPECT_FALSE(readgamelogfile("b.log", read));
    EXPECT_FALSE(readgamelogfile("c.log", read));
    EXPECT_FALSE(readgamelogfile("missing.log", read));
}

} // namespace

// What a load takes from beside a game file: its own log when that ends at the file's board;
// a log that goes on past the board (a save stopped midway, its log written first; another
// file's save where the two shared the log), cut back to the board; the log an earlier board
// named otherwise for a file of another name, while it is that board's. Never a log that does
// not reach the board.
TEST_F(GameLog, ALoadTakesTheGamesOwnLogWhole)
{
    scratchfolder here;
    logpoint(log, logkind::loaded, "atstart.gmf", b);
    step(1, piece(9, 24));
    save("t1.gmf");
    const piecestable saved = b;
    const gamelog atsave = log;
    step(2, piece(10, 25));
    save("t1.gmf"); // the save that was stopped before its game file was written
    const gamelog stopped = log;
    gamelog other = atsave;
    logpoint(other, logkind::saved, "t1.bak", b); // goes on by a save of another file
    gamelog unrelated;
    logpoint(unrelated, logkind::saved, "t1.gmf", piecestable{});

    const struct {
        const char* what;
        const char* game;
        std::vector<std::pair<std::string, const gamelog*>> files;
        std::size_t lines; // of the log taken; 0 for none
        const char* from;
    } cases[] = {
        {"its own", "t1.gmf", {{"t1.log", &atsave}}, atsave.lines.size(), "t1.log"},
        {"a save stopped midway", "t1.gmf", {{"t1.log", &stopped}}, atsave.lines.size(), "t1.log"},
        {"gone on by t1.bak's save", "t1.gmf", {{"t1.log", &other}}, atsave.lines.size(), "t1.log"},
        {"an earlier board's name", "t1.bak", {{"t1.log", &atsave}}, atsave.lines.size(), "t1.log"},
        {"its own, of another board, before an earlier name's",
         "t1.bak",
         {{"t1.bak.gmf.log", &unrelated}, {"t1.log", &atsave}},
         0,
         ""},
        {"another game's", "t1.gmf", {{"t1.log", &unrelated}}, 0, ""},
    };
    for (const auto& c : cases) {
        for (const char* f : {"t1.log", "t1.bak.gmf.log"})
            std::filesystem::remove(f);
        for (const auto& [name, l] : c.files)
            writefile(name, gamelogtext(*l, "t1.gmf"));
        gamelog taken;
        std::string from;
        EXPECT_EQ(readlogofgame(c.game, boardcheck(saved), taken, &from), c.lines > 0) << c.what;
        if (c.lines == 0)
            continue;
        EXPECT_EQ(taken.lines.size(), c.lines) << c.what;
        EXPECT_TRUE(logbelongs(taken, boardcheck(saved))) << c.what;
        EXPECT_EQ(from, c.from) << c.what;
    }
}
