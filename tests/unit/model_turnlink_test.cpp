// model_turnlink_test.cpp: a turn link makes the sender's game file, log and report again,
// byte for byte, beside the game the turn followed, and stays short all game long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/boardlink.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/linkopen.h"
#include "model/rules.h"
#include "model/state.h"
#include "model/turnlink.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "scratch_folder.h"
#include "version.h"

namespace {

namespace fs = std::filesystem;
using kxtest::readfile;
using kxtest::writefile;

std::string named(int turn, const char* ext = ".gmf")
{
    return std::string(1, 't').append(std::to_string(turn)).append(ext);
}

// A player's turn as the board plays it: the game file before loaded with its log, the steps,
// the save, and F5's report for nation. The steps move pieces a short or a long way, take
// some off, place new ones, change a slot's piece to another, and undo and redo some.
void playturn(const std::string& before, const std::string& after, int nation, int steps, unsigned& seed)
{
    auto next = [&](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    static piecestable b;
    ASSERT_EQ(readboardfile(before, b), 4000);
    boardlog = logtakenwith(before, b);
    logpoint(boardlog, logkind::loaded, before, b);
    auto fieldsof = [&](int s) { return slotfields{b.object[s], b.spritex[s], b.spritey[s], b.spriteon[s]}; };
    auto set = [&](int s, const slotfields& to) {
        b.object[s] = to.object, b.spritex[s] = to.x, b.spritey[s] = to.y, b.spriteon[s] = to.on;
    };
    struct done {
        int slot;
        slotfields from, to;
    };
    std::vector<done> undoable;
    for (int step = 0; step < steps; ++step) {
        const unsigned what = next(100);
        int s = int(next(400));
        slotfields to = fieldsof(s);
        if (what < 8 && !undoable.empty()) { // an undo, sometimes redone
            const done d = undoable.back();
            undoable.pop_back();
            logedit(boardlog, logturn::undone, d.slot, d.from, d.to);
            set(d.slot, d.from);
            if (what < 3) {
                logedit(boardlog, logturn::redone, d.slot, d.from, d.to);
                set(d.slot, d.to);
                undoable.push_back(d);
            }
            continue;
        }
        if (what < 60 && to.object != 0) {
            to.x = int16_t(std::clamp(to.x + int(next(61)) - 30, 0, 319));
            to.y = int16_t(std::clamp(to.y + int(next(61)) - 30, 0, 180));
        } else if (what < 70 && to.object != 0) {
            to.x = int16_t(next(320)), to.y = int16_t(next(180));
        } else if (what < 80) {
            to = {};
        } else if (what < 90 && to.object != 0) {
            to.object = int16_t(1 + (to.object + int(next(40))) % 45); // another piece there
        } else {
            to = {int16_t(1 + next(45)), int16_t(next(320)), int16_t(next(180)), 1};
        }
        if (to == fieldsof(s))
            continue;
        logedit(boardlog, logturn::done, s, fieldsof(s), to);
        undoable.push_back({s, fieldsof(s), to});
        set(s, to);
    }
    writefile(after, gamefiletext(b));
    logpoint(boardlog, logkind::saved, after, b);
    ASSERT_EQ(writegamelog(after.c_str(), boardlog), 1);
    writefile(fs::path(after).replace_extension(".txt").string(), turnreportof(b, nation));
}

class TurnLink : public ::testing::Test {
protected:
    kxtest::scratchfolder scratch;
    void SetUp() override
    {
        fs::copy_file(KX_DATA_DIR "/kxbord2.pcx", "kxbord2.pcx");
        loadborders();
        fs::create_directory("sender");
        fs::create_directory("receiver");
        fs::copy_file(KX_DATA_DIR "/atstart.gmf", "sender/t0.gmf");
        fs::copy_file(KX_DATA_DIR "/atstart.gmf", "receiver/t0.gmf");
    }
    // Opens link into the receiver's folder as the board and kxturn do; "" or what was said.
    std::string open(const std::string& link)
    {
        const linkfolders where = {"receiver", {"receiver"}};
        const linkopening plan = planlink(link, where);
        if (!plan.said.empty())
            return plan.problem;
        return putlink(plan, where);
    }
};

// 30 rounds of five players, 20 to 100 steps a turn: every turn goes as a turn link within
// the length every mail program keeps clickable, and makes the sender's three files byte for
// byte beside the turn before. The lengths are printed for the record.
TEST_F(TurnLink, EveryTurnOfAGameTravelsShortAndComesOutByteForByte)
{
    unsigned seed = 7;
    std::vector<std::size_t> lengths;
    for (int turn = 1; turn <= 150; ++turn) {
        SCOPED_TRACE(turn);
        const int steps = 20 + int((seed >> 8) % 81);
        playturn("sender/" + named(turn - 1), "sender/" + named(turn), 1 + (turn - 1) % 5, steps, seed);
        linkedturn t;
        ASSERT_EQ(linkofgame("sender/" + named(turn), "sender/" + named(turn, ".txt"), false, t), "");
        ASSERT_TRUE(t.isturn);
        const std::string link = linkat("https://example.org/kxboard/", linkfragment(t));
        ASSERT_EQ(std::string("https://example.org/kxboard/").size(), 28u);
        lengths.push_back(link.size() + 5); // as with an address of 33 characters
        EXPECT_LE(lengths.back(), pclinkfits);
        ASSERT_EQ(open(link), "");
        for (const char* ext : {".gmf", ".log", ".txt"})
            ASSERT_EQ(readfile("receiver/" + named(turn, ext)), readfile("sender/" + named(turn, ext)))
                << ext;
    }
    std::sort(lengths.begin(), lengths.end());
    linkedturn whole;
    ASSERT_EQ(linkofgame("sender/t150.gmf", "sender/t150.txt", true, whole), "");
    std::printf("turn links of 150 turns of 20-100 steps: %zu to %zu characters, median %zu, with an address "
                "of 33; the whole link of the last turn %zu, its game file %zu bytes and its log %zu\n",
                lengths.front(), lengths.back(), lengths[lengths.size() / 2],
                linkat("https://example.org/kxboard/", linkfragment(whole)).size() + 5,
                readfile("sender/t150.gmf").size(), readfile("sender/t150.log").size());
}

// Without the turn before, nothing is written and the file it needs is named; the whole link
// opens in an empty folder; a game named otherwise in the folder is found by its board.
TEST_F(TurnLink, NeedsTheTurnBeforeUnderAnyNameOrGoesWhole)
{
    unsigned seed = 3;
    playturn("sender/t0.gmf", "sender/t1.gmf", 1, 30, seed);
    playturn("sender/t1.gmf", "sender/t2.gmf", 2, 30, seed);
    linkedturn turn, whole;
    ASSERT_EQ(linkofgame("sender/t2.gmf", "sender/t2.txt", false, turn), "");
    ASSERT_EQ(linkofgame("sender/t2.gmf", "sender/t2.txt", true, whole), "");
    ASSERT_TRUE(turn.isturn);
    ASSERT_FALSE(whole.isturn);
    const std::string turnlink = linkfragment(turn), wholelink = linkfragment(whole);
    EXPECT_LT(turnlink.size() * 2, wholelink.size());

    // The link starts from t1.gmf, and from t0.gmf as well (the load before): a folder with
    // neither is refused, naming both, and nothing is written.
    ASSERT_EQ(turn.earlier.size(), 1u);
    fs::remove("receiver/t0.gmf");
    const std::string before = kxtest::entries("receiver");
    EXPECT_EQ(open(turnlink),
              "This turn follows t1.gmf or t0.gmf, none of which is in your folder: put one there, or "
              "ask for the link of the whole game.");
    EXPECT_EQ(kxtest::entries("receiver"), before);

    fs::copy_file("sender/t1.gmf", "receiver/mine.gmf");
    fs::copy_file("sender/t1.log", "receiver/mine.log");
    ASSERT_EQ(open(turnlink), "");
    for (const char* f : {"t2.gmf", "t2.log", "t2.txt"})
        EXPECT_EQ(readfile(std::string("receiver/") + f), readfile(std::string("sender/") + f)) << f;

    fs::remove_all("receiver");
    fs::create_directory("receiver");
    ASSERT_EQ(open(wholelink), "");
    EXPECT_EQ(kxtest::entries("receiver"), "t2.gmf t2.log t2.txt");
    for (const char* f : {"t2.gmf", "t2.log", "t2.txt"})
        EXPECT_EQ(readfile(std::string("receiver/") + f), readfile(std::string("sender/") + f)) << f;
}

// A turn the player went on with from a save of their own (t1a.gmf, which the others never
// had): the link carries the load before it as a start too, and a receiver with only the game
// that came to it makes the sender's files from that one. Without the earlier starts (a board
// that passes over them) the link needs t1a.gmf, as it did.
TEST_F(TurnLink, ATurnGoneOnWithFromTheOwnSaveStartsFromTheGameThatCame)
{
    unsigned seed = 17;
    playturn("sender/t0.gmf", "sender/t1.gmf", 1, 40, seed);  // their turn, which came
    playturn("sender/t1.gmf", "sender/t1a.gmf", 2, 30, seed); // half the turn, saved
    playturn("sender/t1a.gmf", "sender/t2.gmf", 2, 30, seed); // taken up again and finished
    linkedturn t;
    ASSERT_EQ(linkofgame("sender/t2.gmf", "sender/t2.txt", false, t), "");
    ASSERT_TRUE(t.isturn);
    EXPECT_EQ(t.followsname, "t1a.gmf");
    ASSERT_EQ(t.earlier.size(), 2u);
    EXPECT_EQ(t.earlier[0].followsname, "t1.gmf");
    EXPECT_EQ(t.earlier[1].followsname, "t0.gmf");
    const std::string link = linkfragment(t);
    EXPECT_LE(linkat("https://example.org/kx/play.html", link).size(), pclinkfits);

    fs::remove("receiver/t0.gmf");
    fs::copy_file("sender/t1.gmf", "receiver/t1.gmf");
    fs::copy_file("sender/t1.log", "receiver/t1.log");
    linkedturn bare = t;
    bare.earlier.clear();
    EXPECT_EQ(open(linkfragment(bare)),
              "This turn follows t1a.gmf, which is not in your folder: put it there, or ask for the "
              "link of the whole game.");
    ASSERT_EQ(open(link), "");
    for (const char* f : {"t2.gmf", "t2.log", "t2.txt"})
        EXPECT_EQ(readfile(std::string("receiver/") + f), readfile(std::string("sender/") + f)) << f;

    // Read back, the starts are the ones made; a link with more than a board takes is damaged.
    linkedturn read;
    ASSERT_EQ(readboardlink(link, read), linkrefusal::none);
    ASSERT_EQ(read.earlier.size(), 2u);
    EXPECT_EQ(read.earlier[0].follows, t.earlier[0].follows);
    EXPECT_EQ(read.earlier[1].steps, t.earlier[1].steps);
    linkedturn many = t;
    many.earlier.assign(linkstartsmost, t.earlier[0]);
    ASSERT_EQ(readboardlink(linkfragment(many), read), linkrefusal::none);
    many.earlier.push_back(t.earlier[0]);
    EXPECT_EQ(linkfragment(many), "");
}

// The report in the link is the receiver's own making: a report that is not F5's for the
// game is refused at the sender, and the link names only the nation.
TEST_F(TurnLink, TheReportIsMadeAgainNotCarried)
{
    unsigned seed = 5;
    playturn("sender/t0.gmf", "sender/t1.gmf", 3, 25, seed);
    linkedturn t;
    writefile("sender/other.txt", readfile("sender/t1.txt") + "P.S.\r\n");
    EXPECT_NE(linkofgame("sender/t1.gmf", "sender/other.txt", false, t), "");
    ASSERT_EQ(linkofgame("sender/t1.gmf", "sender/t1.txt", false, t), "");
    EXPECT_EQ(t.nation, 3);
    EXPECT_EQ(t.report.name, "t1.txt");
    EXPECT_LT(linkfragment(t).size(), readfile("sender/t1.txt").size() / 4);
}

} // namespace

namespace {

// A turn whose board the board kept when the system ended it (unsaved.gmf) and took up again
// at the next start: its log goes on past the load of the kept board.
TEST_F(TurnLink, AKeptBoardTakenUpAgainIsNoTurnOfItsOwn)
{
    unsigned seed = 11;
    playturn("sender/t0.gmf", "sender/t1.gmf", 1, 20, seed);
    static piecestable b;
    ASSERT_EQ(readboardfile("sender/t1.gmf", b), 4000);
    boardlog = logtakenwith("sender/t1.gmf", b);
    logpoint(boardlog, logkind::loaded, "t1.gmf", b);
    const slotfields first{b.object[5], b.spritex[5], b.spritey[5], b.spriteon[5]};
    slotfields moved = first;
    moved.x = int16_t(moved.x + 9);
    logedit(boardlog, logturn::done, 5, first, moved);
    b.spritex[5] = moved.x;
    logpoint(boardlog, logkind::loaded, "unsaved.gmf", b); // the kept board, taken up again
    slotfields again = moved;
    again.y = int16_t(again.y + 4);
    logedit(boardlog, logturn::done, 5, moved, again);
    b.spritey[5] = again.y;
    logpoint(boardlog, logkind::saved, "t2.gmf", b);
    writefile("sender/t2.gmf", gamefiletext(b));
    ASSERT_EQ(writegamelog("sender/t2.gmf", boardlog), 1);

    linkedturn t;
    ASSERT_EQ(linkofgame("sender/t2.gmf", "", false, t), "");
    ASSERT_TRUE(t.isturn);
    EXPECT_EQ(t.followsname, "t1.gmf");
    fs::copy_file("sender/t1.gmf", "receiver/t1.gmf");
    fs::copy_file("sender/t1.log", "receiver/t1.log");
    ASSERT_EQ(open(linkfragment(t)), "");
    EXPECT_EQ(readfile("receiver/t2.gmf"), readfile("sender/t2.gmf"));
    EXPECT_EQ(readfile("receiver/t2.log"), readfile("sender/t2.log"));
}

} // namespace

namespace {

// The longest turn of 100 steps: each a new piece of any type at a random place, which the
// board it changes tells nothing of.
TEST_F(TurnLink, AHundredNewPiecesAtRandomStillFit)
{
    static piecestable b;
    ASSERT_EQ(readboardfile("sender/t0.gmf", b), 4000);
    boardlog = logtakenwith("sender/t0.gmf", b);
    logpoint(boardlog, logkind::loaded, "t0.gmf", b);
    unsigned seed = 5;
    auto next = [&](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    for (int s = 300; s < 400; ++s) {
        const slotfields to{int16_t(1 + next(57)), int16_t(next(320)), int16_t(next(200)), 1};
        logedit(boardlog, logturn::done, s, slotfields{}, to);
        b.object[s] = to.object, b.spritex[s] = to.x, b.spritey[s] = to.y, b.spriteon[s] = to.on;
    }
    logpoint(boardlog, logkind::saved, "t1.gmf", b);
    writefile("sender/t1.gmf", gamefiletext(b));
    ASSERT_EQ(writegamelog("sender/t1.gmf", boardlog), 1);
    writefile("sender/t1.txt", turnreportof(b, 4));
    linkedturn t;
    ASSERT_EQ(linkofgame("sender/t1.gmf", "sender/t1.txt", false, t), "");
    ASSERT_TRUE(t.isturn);
    const std::size_t length = linkat("https://example.org/kxboard/", linkfragment(t)).size() + 5;
    EXPECT_LE(length, pclinkfits);
    std::printf("a turn of 100 new pieces at random places: %zu characters\n", length);
}

} // namespace

namespace {

// One name for the whole game: the sender's file of the turn before is saved over, and the
// turn still goes as a turn, made from the board and log its own log tells of; the receiver
// keeps the game it replaces.
TEST_F(TurnLink, OneNameForTheWholeGameStillGoesAsATurn)
{
    fs::rename("sender/t0.gmf", "sender/game.gmf");
    fs::rename("receiver/t0.gmf", "receiver/game.gmf");
    unsigned seed = 9;
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        playturn("sender/game.gmf", "sender/game.gmf", turn, 40, seed);
        linkedturn t;
        ASSERT_EQ(linkofgame("sender/game.gmf", "", false, t), "");
        EXPECT_TRUE(t.isturn);
        EXPECT_LT(linkfragment(t).size(), pclinkfits);
        ASSERT_EQ(open(linkfragment(t)), "");
        EXPECT_EQ(readfile("receiver/game.gmf"), readfile("sender/game.gmf"));
        EXPECT_EQ(readfile("receiver/game.log"), readfile("sender/game.log"));
    }
    EXPECT_TRUE(fs::exists("receiver/game-old2.gmf"));
}

} // namespace
