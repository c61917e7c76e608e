// kxturn_test.cpp: kxturn's command line: help, version, and every way it refuses, each with
// one line naming the problem, a non-zero exit and nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/boardlink.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/state.h"
#include "screen/pcx.h"
#include "screen/pc.h"
#include "handmadelink.h"
#include "scratch_folder.h"
#include "version.h"

namespace {

namespace fs = std::filesystem;
using kxtest::readfile;
using kxtest::writefile;

struct result {
    int code = -1;
    std::string out, err;
};

// kxturn with ARGUMENTS (already quoted) in the current folder, reading nothing unless they
// say where from.
result kxturn(const std::string& arguments)
{
    const std::string input = arguments.find('<') == std::string::npos ? " </dev/null" : "";
    const std::string command = "'" KX_KXTURN "' " + arguments + " >out.txt 2>err.txt" + input;
    const int status = std::system(command.c_str());
    result r;
    if (status != -1 && WIFEXITED(status))
        r.code = WEXITSTATUS(status);
    r.out = readfile("out.txt");
    r.err = readfile("err.txt");
    fs::remove("out.txt");
    fs::remove("err.txt");
    return r;
}

class KxTurn : public ::testing::Test {
protected:
    kxtest::scratchfolder scratch;

    void SetUp() override
    {
        if (!fs::exists(fs::path(KX_DATA_DIR) / "kxbord2.pcx"))
            GTEST_SKIP() << "the data set is not built";
        fs::copy_file(fs::path(KX_DATA_DIR) / "kxbord2.pcx", "kxbord2.pcx");
        fs::copy_file(fs::path(KX_DATA_DIR) / "atstart.gmf", "game.gmf");
    }
};

TEST_F(KxTurn, HelpAndVersion)
{
    // The usage is made from the table of subcommands: the lines of the subcommands there are
    // come out as they always read, and a new one goes between them and the options.
    result help = kxturn("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind(
                  "usage: kxturn report GAME NATION [OUT]   the F5 turn report of NATION (1..5, or UK,\n"
                  "                                         Germany, Japan, Russia, US in any case), to\n"
                  "                                         OUT or to standard output\n"
                  "       kxturn income GAME                each nation's income, as the IPCs box shows it\n"
                  "       kxturn changes EARLIER LATER      what changed between two game files\n",
                  0),
              0u)
        << help.out;
    const std::string options =
        "       kxturn --help | --version\n"
        "It reads the data set's area-index picture kxbord2.pcx from the current folder, or\n"
        "else from the installed data set, as the board does.\n";
    ASSERT_GE(help.out.size(), options.size());
    EXPECT_EQ(help.out.substr(help.out.size() - options.size()), options);
    EXPECT_NE(
        help.out.find("\n       kxturn log GAME                   the game log beside GAME, by its saves\n"),
        std::string::npos)
        << help.out;
    result version = kxturn("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "kxturn " KXBOARD_VERSION "\n");
}

// Every subcommand the usage lists has its line in the manual page's synopsis and its entry
// in the description, so that a new one cannot be left out of the page.
TEST_F(KxTurn, EverySubcommandIsInTheManualPage)
{
    const std::string page = readfile(KX_SOURCE_DIR "/packaging/man/kxturn.6");
    ASSERT_FALSE(page.empty());
    const std::string usage = kxturn("--help").out;
    int listed = 0;
    for (size_t at = usage.find("kxturn "); at != std::string::npos; at = usage.find("kxturn ", at + 1)) {
        const size_t end = usage.find(' ', at + 7);
        const std::string name = usage.substr(at + 7, end - at - 7);
        if (name.rfind("--", 0) == 0)
            continue;
        SCOPED_TRACE(name);
        ++listed;
        EXPECT_NE(page.find("\n.B kxturn " + name + "\n"), std::string::npos);
        EXPECT_NE(page.find("\n.TP\n.B " + name + "\n"), std::string::npos);
    }
    EXPECT_GE(listed, 3);
}

TEST_F(KxTurn, EveryRefusalIsOneLineAndWritesNothing)
{
    writefile("empty.gmf", "");
    writefile("letters.gmf", "no numbers here at all\n");
    fs::create_directory("folder");
    fs::copy_file("game.gmf", "stale.gmf");
    writefile("stale.log", "kxboard game log, form 1: the steps behind stale.gmf, oldest first\n"
                           "Saved stale.gmf, 0 pieces [check 00000000]\n");
    fs::copy_file("game.gmf", "notes.gmf");
    writefile("notes.log", "what I meant to do\n");
    struct row {
        const char* arguments;
        int code;
        const char* says;
    } const rows[] = {
        {"turn game.gmf 1", 2, "unknown command turn"},
        {"report game.gmf", 2, "report takes"},
        {"report game.gmf 1 out.gmf extra", 2, "report takes"},
        {"report game.gmf 0 new.txt", 2, "no nation 0"},
        {"report game.gmf 6 new.txt", 2, "no nation 6"},
        {"report game.gmf france new.txt", 2, "no nation france"},
        {"report game.gmf UKK new.txt", 2, "no nation UKK"},
        {"income", 2, "income takes"},
        {"changes game.gmf", 2, "changes takes"},
        {"report missing.gmf 1 new.txt", 1, "cannot read the game file missing.gmf"},
        {"report folder 1 new.txt", 1, "cannot read the game file folder"},
        {"report empty.gmf 1 new.txt", 1, "empty.gmf is not a game file"},
        {"income letters.gmf", 1, "letters.gmf is not a game file"},
        {"changes game.gmf missing.gmf", 1, "cannot read the game file missing.gmf"},
        {"changes empty.gmf game.gmf", 1, "empty.gmf is not a game file"},
        {"report game.gmf 1 nofolder/new.txt", 1, "cannot write nofolder/new.txt"},
        {"log", 2, "log takes"},
        {"log game.gmf extra", 2, "log takes"},
        {"log missing.gmf", 1, "cannot read the game file missing.gmf"},
        {"log game.gmf", 1, "game.gmf has no game log (game.log)"},
        {"log notes.gmf", 1, "notes.log is not a game log"},
        {"log stale.gmf", 1, "stale.log is not the log of stale.gmf"},
        {"link", 2, "link takes"},
        {"link missing.gmf", 1, "cannot read the game file missing.gmf"},
        {"link empty.gmf", 1, "empty.gmf is not a game file"},
        {"open 'https://example.org/play/'", 1, "this is not a link of the board; nothing written"},
        {"open '#kx3.AAAA'", 1, "this link is of a newer board; nothing written"},
        {"open '#kx1.eNoLSS0u0c1IzcnJBwAWYQPY'", 1, "this link is damaged or cut short; nothing written"},
    };
    const std::string before = scratch.entries();
    for (const row& r : rows) {
        result got = kxturn(r.arguments);
        EXPECT_EQ(got.code, r.code) << r.arguments;
        EXPECT_EQ(got.out, "") << r.arguments;
        EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << r.arguments << ": " << got.err;
        EXPECT_EQ(got.err.rfind("kxturn: ", 0), 0u) << got.err;
        EXPECT_NE(got.err.find(r.says), std::string::npos) << r.arguments << ": " << got.err;
        EXPECT_EQ(scratch.entries(), before) << r.arguments;
    }
}

// Run bare it prints its usage, on standard error as for any wrong command line.
TEST_F(KxTurn, WithNoArgumentsItPrintsItsUsage)
{
    result got = kxturn("");
    EXPECT_EQ(got.code, 2);
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err.rfind("usage: kxturn report GAME NATION [OUT]", 0), 0u) << got.err;
    EXPECT_NE(got.err.find("kxturn changes EARLIER LATER"), std::string::npos) << got.err;
}

// A nation by its number or by its name as the board writes it, in any case.
TEST_F(KxTurn, NationsByNumberOrNameInAnyCase)
{
    ASSERT_EQ(kxturn("report game.gmf 1 one.txt").code, 0);
    ASSERT_EQ(kxturn("report game.gmf 5 five.txt").code, 0);
    for (const char* name : {"UK", "uk", "Uk"})
        EXPECT_EQ(kxturn(std::string("report game.gmf ") + name).out, readfile("one.txt")) << name;
    for (const char* name : {"US", "us", "uS"})
        EXPECT_EQ(kxturn(std::string("report game.gmf ") + name).out, readfile("five.txt")) << name;
    for (const char* name : {"Germany", "GERMANY", "Japan", "jApAn", "Russia", "russia"})
        EXPECT_EQ(kxturn(std::string("report game.gmf ") + name).code, 0) << name;
}

// Told by slot (no game log of the later file reaching back), the account ends with a line of
// what that cannot tell, and one more when most pieces differ.
TEST_F(KxTurn, ByslotItSaysSo)
{
    writefile("other.gmf", "9 80 45 1");
    result got = kxturn("changes game.gmf other.gmf");
    EXPECT_EQ(got.code, 0);
    EXPECT_NE(
        got.out.find("\nBy slot, as no game log of other.gmf reaches back to game.gmf: a piece deleted and "
                     "one placed in its slot show as one move.\nMost pieces differ: game.gmf is probably of "
                     "another game.\n"),
        std::string::npos)
        << got.out;
    EXPECT_EQ(kxturn("changes game.gmf game.gmf").out, "Total: 0 moved, 0 new, 0 gone\n")
        << "nothing to tell";
}

TEST_F(KxTurn, OutsideTheDataFolderItSaysSo)
{
    fs::remove("kxbord2.pcx");
    result got = kxturn("income game.gmf");
    EXPECT_EQ(got.code, 1);
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err.rfind("kxturn: data file kxbord2.pcx is neither in ", 0), 0u) << got.err;
    EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << got.err;
}

TEST_F(KxTurn, AReportReplacesTheFileItIsGiven)
{
    writefile("old.txt", "an older report\n");
    result got = kxturn("report game.gmf japan old.txt");
    EXPECT_EQ(got.code, 0);
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(readfile("old.txt").rfind("Japan update", 0), 0u);
    EXPECT_EQ(readfile("old.txt").size() % 41, 0u);
}

// OUT that is no plain file of a folder (standard output into a pipe or a file, a FIFO) is
// written into where it is, never replaced by a plain file.
TEST_F(KxTurn, AReportIntoStandardOutputOrAFifoIsWrittenIntoIt)
{
    ASSERT_EQ(kxturn("report game.gmf japan japan.txt").code, 0);
    const std::string japan = readfile("japan.txt");
    ASSERT_EQ(std::system("('" KX_KXTURN
                          "' report game.gmf japan /dev/stdout; echo $? >code.txt) | cat >piped.txt"),
              0);
    EXPECT_EQ(readfile("code.txt"), "0\n");
    EXPECT_EQ(readfile("piped.txt"), japan);

    // Standard output into a file is that open file: appended to under >>, written at its
    // start under > (as the shell opened it), never replaced by another file of its name.
    writefile("all.txt", "earlier\n");
    ASSERT_EQ(std::system("'" KX_KXTURN "' report game.gmf japan /dev/stdout >>all.txt"), 0);
    EXPECT_EQ(readfile("all.txt"), "earlier\n" + japan);
    ASSERT_EQ(std::system("'" KX_KXTURN "' report game.gmf japan /dev/fd/1 >one.txt"), 0);
    EXPECT_EQ(readfile("one.txt"), japan);

    ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
    ASSERT_EQ(
        std::system("cat pipe.txt >fromfifo.txt & '" KX_KXTURN "' report game.gmf japan pipe.txt; wait"), 0);
    EXPECT_EQ(readfile("fromfifo.txt"), japan);
    EXPECT_EQ(fs::status("pipe.txt").type(), fs::file_type::fifo);
}

} // namespace

// A link kxturn makes gives kxturn open the same bytes in another folder, the game file's
// own log with it; open never replaces a file of other contents (and then writes nothing),
// leaves one of the same as it is, and reads a link too long for a command line from
// standard input.
TEST_F(KxTurn, ALinkCarriesTheGameFileAndItsLogByteForByte)
{
    emptyboard();
    ASSERT_GT(readgamefile("game.gmf"), 0);
    static piecestable board;
    takeboard(board);
    gamelog log;
    logpoint(log, logkind::loaded, "atstart.gmf", board);
    logpoint(log, logkind::saved, "game.gmf", board);
    writefile("game.log", gamelogtext(log, "game.gmf"));

    kxtest::envsetting page("KXBOARD_PAGE", "https://example.org/play/");
    const result made = kxturn("link game.gmf");
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_EQ(made.out.rfind("https://example.org/play/#kx2.", 0), 0u) << made.out;
    EXPECT_EQ(made.err, "");
    const std::string link = made.out.substr(0, made.out.size() - 1);
    const std::string game = readfile("game.gmf"), logtext = readfile("game.log");
    fs::create_directory("there");
    fs::copy_file("kxbord2.pcx", "there/kxbord2.pcx"); // the log's words name its areas
    fs::current_path("there");
    result opened = kxturn("open '" + link + "'");
    EXPECT_EQ(opened.code, 0) << opened.err;
    EXPECT_EQ(opened.out, "game.gmf\ngame.log\n");
    EXPECT_EQ(readfile("game.gmf"), game);
    EXPECT_EQ(readfile("game.log"), logtext);
    EXPECT_EQ(kxturn("open '" + link + "'").code, 0) << "the same files again are no harm";

    writefile("game.gmf", "0 0 0 ");
    fs::remove("game.log");
    opened = kxturn("open '" + link + "'");
    EXPECT_EQ(opened.code, 1);
    EXPECT_EQ(opened.err, "kxturn: game.gmf is here already and is not the link's: nothing written\n");
    EXPECT_EQ(readfile("game.gmf"), "0 0 0 ");
    EXPECT_FALSE(fs::exists("game.log"));

    fs::remove("game.gmf");
    writefile("link.txt", made.out);
    opened = kxturn("open - <link.txt");
    EXPECT_EQ(opened.code, 0) << opened.err;
    EXPECT_EQ(readfile("game.gmf"), game);
    EXPECT_EQ(readfile("game.log"), logtext);
    // A stream without end is read only as far as the longest link and refused.
    opened = kxturn("open - </dev/zero");
    EXPECT_EQ(opened.code, 1);
    EXPECT_NE(opened.err.find("nothing written"), std::string::npos) << opened.err;
    fs::current_path("..");
}

namespace {

// A link carrying game as game.gmf and log as game.log (none when empty), as a board would
// pack them whatever they hold.
std::string linkof(const std::string& game, const std::string& log)
{
    linkedturn turn;
    turn.game = {"game.gmf", game};
    if (!log.empty())
        turn.log = {"game.log", log};
    return "https://example.org/play/" + linkfragment(turn);
}

// A turn as the board saves one: the piece of slot moved 12 pixels right, the move and the
// save logged, and the game and its log written under name.
void saveturn(gamelog& log, piecestable& board, const char* name, int slot)
{
    const slotfields before{board.object[slot], board.spritex[slot], board.spritey[slot],
                            board.spriteon[slot]};
    slotfields after = before;
    after.x = int16_t(after.x + 12);
    logedit(log, logturn::done, slot, before, after);
    board.spritex[slot] = after.x;
    logpoint(log, logkind::saved, name, board);
    writefile(name, gamefiletext(board));
    writefile(gamelogname(name), gamelogtext(log, name));
}

} // namespace

// A link's files are written only when each is one the board writes, and then all of them or
// none: a game of other contents, a log that is no log of the game's, a folder that takes the
// game but not the log, all leave the folder as it was.
TEST_F(KxTurn, ALinkOfFilesNoBoardMadeWritesNothing)
{
    loadborders(); // the log's words name areas as kxturn's do
    emptyboard();
    ASSERT_GT(readgamefile("game.gmf"), 0);
    static piecestable board;
    takeboard(board);
    const std::string game = readfile("game.gmf");
    gamelog log;
    logpoint(log, logkind::loaded, "atstart.gmf", board);
    const slotfields at{board.object[1], board.spritex[1], board.spritey[1], board.spriteon[1]};
    for (int i = 0; i < 300; ++i) { // a slot moved there and back: some 40 KB of log
        slotfields to = at;
        to.x = int16_t(at.x + 1);
        logedit(log, logturn::done, 1, at, to);
        logedit(log, logturn::done, 1, to, at);
    }
    logpoint(log, logkind::saved, "game.gmf", board);
    const std::string logtext = gamelogtext(log, "game.gmf");
    std::string escape = logtext;
    escape.replace(escape.rfind("Saved game.gmf"), 5, "Saved \x1b]0;x\x07");

    fs::create_directory("there");
    fs::copy_file("kxbord2.pcx", "there/kxbord2.pcx");
    fs::current_path("there");
    const struct {
        const char* what;
        std::string link, limit;
    } cases[] = {
        {"a Makefile", linkof("all:\n\tcurl x|sh\n", ""), ""},
        {"an empty game", linkof("", ""), ""},
        {"a log of NUL bytes", linkof(game, std::string(1 << 20, '\0')), ""},
        {"a script for a log", linkof(game, "#!/bin/sh rm -rf ~\n"), ""},
        {"a log with a terminal's escapes", linkof(game, escape), ""},
        {"the log of another game", linkof("1 2 3 1 " + game.substr(8), logtext), ""},
        {"a folder with room for the game alone", linkof(game, logtext), "ulimit -f 24; "},
    };
    for (const auto& c : cases) {
        writefile("link.txt", c.link);
        const std::string command = c.limit + "'" KX_KXTURN "' open - <link.txt >out.txt 2>err.txt";
        EXPECT_NE(std::system(command.c_str()), 0) << c.what;
        EXPECT_FALSE(fs::exists("game.gmf")) << c.what;
        EXPECT_FALSE(fs::exists("game.log")) << c.what;
    }
    writefile("link.txt", linkof(game, logtext));
    EXPECT_EQ(kxturn("open - <link.txt").code, 0);
    EXPECT_EQ(readfile("game.log"), logtext);

    // kxturn log never prints what a log holds as a control character: such a log is none.
    writefile("game.log", escape);
    const result shown = kxturn("log game.gmf");
    EXPECT_EQ(shown.code, 1);
    EXPECT_EQ(shown.out, "");
    EXPECT_EQ(shown.err, "kxturn: game.log is not a game log that can be read\n");
    fs::current_path("..");
}

// A turn gone on with from the player's own save (t1a.gmf, never sent): kxturn open beside
// the game that came (t1.gmf) makes the sender's files all the same.
TEST_F(KxTurn, ATurnGoneOnWithFromTheOwnSaveOpensBesideTheGameThatCame)
{
    loadborders();
    static piecestable board;
    ASSERT_EQ(readboardfile("game.gmf", board), 4000);
    gamelog log;
    std::string loaded = "game.gmf";
    for (const auto& [name, slot] :
         {std::pair{"t1.gmf", 3}, std::pair{"t1a.gmf", 7}, std::pair{"t2.gmf", 3}}) {
        if (loaded != "game.gmf") { // the log a load of the game before takes
            log = gamelog{};
            ASSERT_TRUE(readgamelogfile(gamelogname(loaded).c_str(), log));
        }
        logpoint(log, logkind::loaded, loaded, board);
        saveturn(log, board, name, slot);
        loaded = name;
    }
    const result link = kxturn("link t2.gmf");
    ASSERT_EQ(link.code, 0) << link.err;
    fs::create_directory("there");
    fs::current_path("there");
    fs::copy_file("../kxbord2.pcx", "kxbord2.pcx");
    fs::copy_file("../t1.gmf", "t1.gmf");
    fs::copy_file("../t1.log", "t1.log");
    const result opened = kxturn("open '" + link.out.substr(0, link.out.size() - 1) + "'");
    EXPECT_EQ(opened.code, 0) << opened.err;
    EXPECT_EQ(opened.out, "t2.gmf\nt2.log\n");
    for (const char* f : {"t2.gmf", "t2.log"})
        EXPECT_EQ(readfile(f), readfile(std::string("../") + f)) << f;
    fs::current_path("..");
}

// A turn link carries the turn only: kxturn open beside the turn before makes the sender's
// game file, log and report byte for byte; without it, it names the file and writes nothing;
// the whole link opens in an empty folder; a link of form 1 opens as it always did.
TEST_F(KxTurn, ATurnLinkOpensBesideTheTurnBefore)
{
    loadborders();
    static piecestable board;
    ASSERT_EQ(readboardfile("game.gmf", board), 4000);
    // Two turns as the board saves them: t1.gmf from the opening, t2.gmf from t1.gmf.
    gamelog log;
    logpoint(log, logkind::loaded, "game.gmf", board);
    for (const auto& [name, slot] : {std::pair{"t1.gmf", 3}, std::pair{"t2.gmf", 7}}) {
        if (std::string(name) == "t2.gmf") {
            log = gamelog{};
            ASSERT_TRUE(readgamelogfile("t1.log", log));
            logpoint(log, logkind::loaded, "t1.gmf", board);
        }
        saveturn(log, board, name, slot);
    }
    ASSERT_EQ(kxturn("report t2.gmf Germany t2.txt").code, 0);
    kxtest::envsetting page("KXBOARD_PAGE", "https://example.org/play/");
    const result turn = kxturn("link t2.gmf t2.txt"), whole = kxturn("link --whole t2.gmf t2.txt");
    ASSERT_EQ(turn.code, 0) << turn.err;
    ASSERT_EQ(whole.code, 0) << whole.err;
    EXPECT_LT(turn.out.size() * 3, whole.out.size());
    EXPECT_EQ(kxturn("link t2.gmf game.gmf").err,
              "kxturn: game.gmf is not the turn report of t2.gmf for any nation (kxturn report writes it "
              "again)\n");

    fs::create_directory("there");
    fs::current_path("there");
    fs::copy_file("../kxbord2.pcx", "kxbord2.pcx");
    const std::string quoted = "'" + turn.out.substr(0, turn.out.size() - 1) + "'";
    result opened = kxturn("open " + quoted);
    EXPECT_EQ(opened.code, 1);
    EXPECT_EQ(opened.err,
              "kxturn: this turn follows t1.gmf or game.gmf, none of which is in your folder: put one "
              "there, or ask for the link of the whole game; nothing written\n");
    EXPECT_EQ(kxtest::entries("."), "kxbord2.pcx");

    fs::copy_file("../t1.gmf", "mine.gmf"); // under any name
    fs::copy_file("../t1.log", "mine.log");
    opened = kxturn("open " + quoted);
    EXPECT_EQ(opened.code, 0) << opened.err;
    EXPECT_EQ(opened.out, "t2.gmf\nt2.log\nt2.txt\n");
    for (const char* f : {"t2.gmf", "t2.log", "t2.txt"})
        EXPECT_EQ(readfile(f), readfile(std::string("../") + f)) << f;
    // An older game's link beside the newer: written under its own name, and said.
    fs::current_path("..");
    const result older = kxturn("link --whole t1.gmf");
    fs::current_path("there");
    opened = kxturn("open '" + older.out.substr(0, older.out.size() - 1) + "'");
    EXPECT_EQ(opened.code, 0) << opened.err;
    EXPECT_EQ(opened.err, "kxturn: t1.gmf is older than t2.gmf here, whose game log follows from it\n");
    EXPECT_EQ(readfile("t2.gmf"), readfile("../t2.gmf"));

    fs::current_path("..");
    fs::create_directory("empty");
    fs::current_path("empty");
    fs::copy_file("../kxbord2.pcx", "kxbord2.pcx");
    opened = kxturn("open '" + whole.out.substr(0, whole.out.size() - 1) + "'");
    EXPECT_EQ(opened.code, 0) << opened.err;
    for (const char* f : {"t2.gmf", "t2.log", "t2.txt"})
        EXPECT_EQ(readfile(f), readfile(std::string("../") + f)) << f;

    // A link of form 1, as boards made them before: the game file and its log.
    fs::current_path("..");
    fs::create_directory("old");
    fs::current_path("old");
    fs::copy_file("../kxbord2.pcx", "kxbord2.pcx");
    const std::string old = "https://example.org/play/" +
                            handmade::packedlink(handmade::entry('g', "t1.gmf", readfile("../t1.gmf")) +
                                                 handmade::entry('l', "t1.log", readfile("../t1.log")));
    opened = kxturn("open '" + old + "'");
    EXPECT_EQ(opened.code, 0) << opened.err;
    EXPECT_EQ(opened.out, "t1.gmf\nt1.log\n");
    EXPECT_EQ(readfile("t1.gmf"), readfile("../t1.gmf"));
    EXPECT_EQ(readfile("t1.log"), readfile("../t1.log"));
}
