// model_boardlink_test.cpp: a board's link: what goes in comes out byte for byte, every kind
// of damage is refused with its reason, and the lengths a player's mail must carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/boardlink.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/state.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "handmadelink.h"
#include "scratch_folder.h"
#include "version.h"

namespace {

linkedturn turnof(const std::string& game, const std::string& log = "")
{
    linkedturn t;
    t.game = {"turn5.gmf", game};
    if (!log.empty())
        t.log = {"turn5.log", log};
    return t;
}

using handmade::entry;
using handmade::packedlink;

std::string openingtext()
{
    emptyboard();
    EXPECT_GT(readgamefile(KX_DATA_DIR "/atstart.gmf"), 0);
    return gamefiletext();
}

} // namespace

TEST(BoardLink, GivesBackTheFilesByteForByte)
{
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary += char(i);
    for (const linkedturn& in :
         {turnof("1 2 3 "), turnof(binary), turnof(openingtext(), "a log\r\n" + binary)}) {
        const std::string link = linkat("https://example.org/play/", linkfragment(in));
        ASSERT_EQ(link.rfind("https://example.org/play/#kx2.", 0), 0u) << link;
        EXPECT_EQ(
            link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 30),
            std::string::npos)
            << "URL-safe all through";
        linkedturn out;
        ASSERT_EQ(readboardlink(link, out), linkrefusal::none);
        EXPECT_EQ(out.game.name, in.game.name);
        EXPECT_EQ(out.game.contents, in.game.contents);
        EXPECT_EQ(out.log.name, in.log.name);
        EXPECT_EQ(out.log.contents, in.log.contents);
    }
}

// As a mail program or a chat hands it on: wrapped, in angle brackets, the part after '#'.
TEST(BoardLink, IsReadAsMailProgramsPassItOn)
{
    const std::string fragment = linkfragment(turnof(openingtext()));
    const std::string link = linkat("https://example.org/play/?x=1#old", fragment);
    EXPECT_EQ(link.find("#old"), std::string::npos);
    std::string wrapped = "<" + link.substr(0, 70) + "\r\n " + link.substr(70) + ">";
    for (const std::string& text : {wrapped, fragment, fragment.substr(1), "\"" + link + "\"\n"}) {
        linkedturn out;
        EXPECT_EQ(readboardlink(text, out), linkrefusal::none) << text.substr(0, 80);
        EXPECT_EQ(out.game.contents, openingtext());
    }
}

// As people paste it: in a sentence, quoted, through quoted-printable mail, in HTML.
TEST(BoardLink, IsFoundInTheTextItTravelsIn)
{
    const std::string fragment = linkfragment(turnof(openingtext()));
    const std::string link = linkat("https://example.org/play/?a=1&b=2", fragment);
    const std::size_t cut = link.size() - 40;
    auto qp = [&](std::size_t every) { // soft breaks every so many characters, '=' as =3D
        std::string out, s = link;
        for (std::size_t at = s.find('='); at != std::string::npos; at = s.find('=', at + 3))
            s.replace(at, 1, "=3D");
        for (std::size_t at = 0; at < s.size(); at += every)
            out += s.substr(at, every) + (at + every < s.size() ? "=\r\n" : "");
        return out;
    };
    const std::string texts[] = {
        "My turn: " + link + ".",
        "(the link: " + link + ")",
        "Here it is: " + link + ", then yours!",
        "Open " + link + "\nThanks,\nAnn",
        "> " + link.substr(0, cut) + "\n> " + link.substr(cut) + "\n> \n> Ann",
        ">> " + link.substr(0, 50) + "\r\n>> " + link.substr(50) + "\r\n",
        qp(76),
        "Soft breaks:\r\n" + qp(60) + "\r\nBest,",
        "> My turn: " + link.substr(0, 35) + "=\r\n> " + link.substr(35) + "\r\n", // in its mark
        "<p>My turn: <a href=\"https://example.org/play/?a=1&amp;b=2" + fragment + "\">the board</a>.</p>",
        "<a href='" + link + "'>" + link + "</a>",
        "\"" + fragment + "\"",
        fragment.substr(1) + ".",
    };
    for (const std::string& text : texts) {
        linkedturn out;
        EXPECT_EQ(readboardlink(text, out), linkrefusal::none) << text.substr(0, 100);
        EXPECT_EQ(out.game.contents, openingtext()) << text.substr(0, 100);
        EXPECT_EQ(findlink(text), fragment.substr(1)) << text.substr(0, 100);
    }
    EXPECT_EQ(findlink("no link here, only kx and kx2 and #kx"), "");
}

TEST(BoardLink, RefusesWhatIsNoWholeTurnAndLeavesTheTurnAlone)
{
    const std::string good = linkfragment(turnof(openingtext(), "log\r\n"));
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    const std::string game = entry('g', "t.gmf", "1 2 ");
    const struct {
        std::string text;
        linkrefusal why;
    } cases[] = {
        {"", linkrefusal::notalink},
        {"https://example.org/play/", linkrefusal::notalink},
        {"https://example.org/play/#top", linkrefusal::notalink},
        {"#kx.AAAA", linkrefusal::notalink},
        {"#kx0.AAAA", linkrefusal::notalink},
        {"#kx3.AAAA", linkrefusal::newer},
        {"#kx1.", linkrefusal::damaged},
        {"#kx1.AB*D", linkrefusal::damaged},
        {good.substr(0, good.size() - 1), linkrefusal::damaged}, // cut by one character
        {good.substr(0, good.size() / 2), linkrefusal::damaged},
        {good.substr(0, 12), linkrefusal::damaged},
        {flipped, linkrefusal::damaged},
        {good + "AAAA", linkrefusal::damaged}, // more after the stream
        {packedlink(""), linkrefusal::damaged},
        {packedlink(entry('l', "t.log", "x")), linkrefusal::damaged},         // no game
        {packedlink(game + entry('g', "u.gmf", "3 ")), linkrefusal::damaged}, // two games
        {packedlink(game + entry('l', "t.log", "") + entry('l', "t.log", "")), linkrefusal::damaged},
        {packedlink(game + entry('l', "u.log", "")), linkrefusal::damaged},  // not the game's log
        {packedlink(game.substr(0, game.size() - 1)), linkrefusal::damaged}, // cut inside
        {packedlink(entry('g', "../t.gmf", "1 ")), linkrefusal::damaged},    // a folder
        {packedlink(entry('g', ".t.gmf", "1 ")), linkrefusal::damaged},      // hidden
        {packedlink(entry('g', "", "1 ")), linkrefusal::damaged},
        {packedlink(entry('g', "t.gmf", std::string(linkedgamelargest + 1, '1'))), linkrefusal::damaged},
        {packedlink(game + entry('l', "t.log", std::string(linkunpackedlargest + 1, 'x'))),
         linkrefusal::toolarge},
        {"#kx1." + std::string(linklargest, 'A'), linkrefusal::toolarge},
    };
    for (const auto& c : cases) {
        linkedturn out = turnof("kept", "kept log");
        EXPECT_EQ(readboardlink(c.text, out), c.why) << c.text.substr(0, 60);
        EXPECT_EQ(out.game.contents, "kept");
        EXPECT_EQ(out.log.contents, "kept log");
    }
    // A kind a later board adds is passed over.
    linkedturn out;
    EXPECT_EQ(readboardlink(packedlink(game + entry('r', "t.txt", "report")), out), linkrefusal::none);
    EXPECT_EQ(out.game.contents, "1 2 ");
}

TEST(BoardLink, CarriesOnlyNamesOfTheFolder)
{
    for (const char* name :
         {"turn5.gmf", "T-5_b.gmf", "a", "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz01"})
        EXPECT_TRUE(islinkname(name)) << name;
    for (const char* name : {"", ".gmf", "old/t.gmf", "t gmf", "t\\gmf", "ü.gmf", "atstart.gmf", "blur1.pal",
                             "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz012"})
        EXPECT_FALSE(islinkname(name)) << name;
    EXPECT_EQ(linkfragment(turnof("1 ")).empty(), false);
    linkedturn t = turnof("1 ");
    t.game.name = "old/t.gmf";
    EXPECT_EQ(linkfragment(t), "");
}

// A round of five turns on board b, in the board's log as the board writes it: each turn
// loads the file the turn before saved, moves 14 pieces a short way, takes 3 off as
// casualties and places 3 into the slots they freed, and saves.
gamelog roundoflog(piecestable& b, int pieces, unsigned& seed)
{
    auto next = [&](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    auto fieldsof = [&](int s) { return slotfields{b.object[s], b.spritex[s], b.spritey[s], b.spriteon[s]}; };
    auto change = [&](gamelog& log, int s, const slotfields& to) {
        logedit(log, logturn::done, s, fieldsof(s), to);
        b.object[s] = to.object, b.spritex[s] = to.x, b.spritey[s] = to.y, b.spriteon[s] = to.on;
    };
    auto named = [](int turn) { return std::string(1, 't').append(std::to_string(turn)).append(".gmf"); };
    gamelog log;
    for (int turn = 1; turn <= 5; ++turn) {
        logpoint(log, logkind::loaded, named(turn - 1), b);
        for (int step = 0; step < 20; ++step) {
            const int s = int(next(unsigned(pieces)));
            slotfields to = fieldsof(s);
            if (step < 14) {
                to.x = int16_t(std::clamp(to.x + int(next(41)) - 20, 0, 319));
                to.y = int16_t(std::clamp(to.y + int(next(41)) - 20, 0, 180));
            } else if (step < 17) {
                to = {};
            } else {
                to = {int16_t(1 + next(45)), int16_t(next(320)), int16_t(next(180)), 1};
            }
            change(log, s, to);
        }
        logpoint(log, logkind::saved, named(turn), b);
    }
    return log;
}

// The opening, with the log of the save that sends it, must fit where every mail program
// keeps a link clickable; the figures of boards of 400 pieces with a round of their log are
// printed for the record.
TEST(BoardLink, Lengths)
{
    kxtest::scratchfolder here;
    std::filesystem::copy_file(KX_DATA_DIR "/kxbord2.pcx", "kxbord2.pcx");
    loadborders(); // the log names the areas
    auto length = [](const std::string& game, const gamelog& log) {
        const std::string text = gamelogtext(log, "turn5.gmf");
        const std::string link =
            linkat(KXBOARD_PAGE_ADDRESS, linkfragment(turnof(game, log.lines.empty() ? "" : text)));
        linkedturn out;
        EXPECT_EQ(readboardlink(link, out), linkrefusal::none);
        EXPECT_EQ(out.log.contents, log.lines.empty() ? "" : text);
        return link.size();
    };

    const std::string opening = openingtext();
    static piecestable b;
    takeboard(b);
    gamelog first;
    logpoint(first, logkind::loaded, "atstart.gmf", b);
    logpoint(first, logkind::saved, "turn5.gmf", b);
    const std::size_t bare = length(opening, {}), saved = length(opening, first);
    EXPECT_LE(saved, pclinkfits);
    std::printf("the opening: %zu characters; with the log of its save: %zu\n", bare, saved);

    // 400 pieces: the opening's 170 and 230 more, each beside a piece of the opening (a board
    // grown by purchases), or all 400 at random places anywhere (no board is so spread).
    unsigned seed = 1;
    auto next = [&](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    for (const bool spread : {false, true}) {
        emptyboard();
        for (int s = 0; s < 400; ++s) {
            const int like = int(next(170));
            object[s] = spread ? int16_t(1 + next(45)) : b.object[s < 170 ? s : like];
            spritex[s] =
                spread ? int16_t(next(320)) : int16_t(b.spritex[s < 170 ? s : like] + (s < 170 ? 0 : 2));
            spritey[s] =
                spread ? int16_t(next(180)) : int16_t(b.spritey[s < 170 ? s : like] + (s < 170 ? 0 : 2));
            spriteon[s] = 1;
        }
        static piecestable board;
        takeboard(board);
        const std::string before = gamefiletext();
        const gamelog round = roundoflog(board, 400, seed);
        putboard(board);
        const std::string after = gamefiletext();
        std::printf("400 pieces %s: %zu characters; after a round, with its log (%zu bytes): %zu\n",
                    spread ? "at random places" : "grown from the opening", length(before, {}),
                    gamelogtext(round, "turn5.gmf").size(), length(after, round));
    }
}

namespace {

// An entry of form 2 and a link of them.
std::string entry2(char kind, const std::string& payload)
{
    std::string e{kind};
    for (int by = 24; by >= 0; by -= 8)
        e += char((payload.size() >> by) & 0xFF);
    return e + payload;
}

std::string packed2(const std::string& entries)
{
    std::string link = packedlink(entries);
    return link.replace(0, 5, "#kx2.");
}

} // namespace

// Form 2: a game or a turn, at most one report of a nation 1..5 under a name of its own; any
// other kind passed over, however large, within the limit on the whole.
TEST(BoardLink, TheEntriesOfForm2HoldTogether)
{
    const std::string game = entry2('g', std::string("\x05t.gmf", 6) + "1 2 ");
    const std::string turn =
        entry2('t', std::string(8, '\0') + std::string("\x05t.gmf\x06u1.gmf", 13) + "\x03");
    const struct {
        std::string entries;
        linkrefusal why;
    } cases[] = {
        {game, linkrefusal::none},
        {turn, linkrefusal::none},
        {game + entry2('l', "log") + entry2('r', "\x02t.txt"), linkrefusal::none},
        {game + entry2('x', std::string(linkedloglargest, 'x')), linkrefusal::none}, // a later board's
        {entry2('x', "a note") + game, linkrefusal::none},
        {"", linkrefusal::damaged},
        {entry2('l', "log"), linkrefusal::damaged},
        {game + game, linkrefusal::damaged},
        {game + turn, linkrefusal::damaged},
        {turn + entry2('l', "log"), linkrefusal::damaged}, // a turn's log is made, never carried
        {game + entry2('r', "\x06t.txt"), linkrefusal::damaged},
        {game + entry2('r', std::string("\0t.txt", 6)), linkrefusal::damaged},
        {game + entry2('r', "\x01t.gmf"), linkrefusal::damaged},
        {game + entry2('r', "\x01../t.txt"), linkrefusal::damaged},
        {game + entry2('r', "\x01t.txt") + entry2('r', "\x02u.txt"), linkrefusal::damaged},
        {entry2('g', std::string("\x05../gm", 6) + "1 2 "), linkrefusal::damaged},
        {game.substr(0, game.size() - 1), linkrefusal::damaged},
        {entry2('t', std::string(8, '\0') + std::string("\x05t.gmf\x06..\\x.g", 13)), linkrefusal::damaged},
        {game + entry2('x', std::string(linkunpackedlargest, 'x')), linkrefusal::toolarge},
    };
    for (const auto& c : cases) {
        linkedturn out;
        EXPECT_EQ(readboardlink(packed2(c.entries), out), c.why) << c.entries.substr(0, 40);
    }
    linkedturn out;
    ASSERT_EQ(readboardlink(packed2(game + entry2('l', "log") + entry2('r', "\x02t.txt")), out),
              linkrefusal::none);
    EXPECT_EQ(out.game.contents, "1 2 ");
    EXPECT_EQ(out.log.name, "t.log");
    EXPECT_EQ(out.nation, 2);
    EXPECT_EQ(out.report.name, "t.txt");
    ASSERT_EQ(readboardlink(packed2(turn), out), linkrefusal::none);
    EXPECT_TRUE(out.isturn);
    EXPECT_EQ(out.followsname, "u1.gmf");
    EXPECT_EQ(out.steps, "\x03");
}

// A link sent before game logs had names of their own carries the log of a game file of
// another name under the name boards gave it then (turn5.bak: turn5.log): it opens, the log
// under the game's own log name now, so that it never lands on another game's log.
TEST(BoardLink, ALogNamedAsEarlierBoardsNamedItOpensUnderItsOwnName)
{
    const std::string game = openingtext(), log = "kxboard game log, form 1: the steps behind turn5.bak\r\n";
    linkedturn turn;
    ASSERT_EQ(readboardlink(packedlink(entry('g', "turn5.bak", game) + entry('l', "turn5.log", log)), turn),
              linkrefusal::none);
    EXPECT_EQ(turn.log.name, "turn5.bak.gmf.log");
    EXPECT_EQ(turn.log.contents, log);
    EXPECT_EQ(readboardlink(packedlink(entry('g', "turn5.bak", game) + entry('l', "turn6.log", log)), turn),
              linkrefusal::damaged)
        << "a log named as no board names the game's";
}
