// model_madefiles_test.cpp: files from outside become the player's only when each is one the
// board writes: a whole game, that game's log in the board's words, its report.
#include <string>
#include <vector>

#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/madefiles.h"
#include "model/rules.h"
#include "model_fixture.h"

namespace {

using namespace modeltest;

// Builds one small board's game, log and report as texts that agree with each other, then gives
// them to checkboardfiles whole, damaged or incomplete. SetUp makes the set and files() labels it,
// so a test can swap one text while the others still match. The same good set also serves to show
// that a check does not disturb the live board.
class MadeFiles : public board {
protected:
    std::string game, log, report;
    piecestable b{};

    void SetUp() override
    {
        board::SetUp();
        put(9, 24);
        put(1, 25, 5);
        put(41, 16);
        takeboard(b);
        game = gamefiletext();
        gamelog l;
        logpoint(l, logkind::loaded, "atstart.gmf", b);
        // Slot 3 is the first free one after the three pieces above. The logged step fills it with
        // a type 2 piece in area 24, and the assignments to b below make the same change, so the
        // step leads to the board logged as saved.
        logedit(l, logturn::done, 3, {}, {2, int16_t(cellx(24)), int16_t(celly(24)), 1});
        b.object[3] = 2;
        b.spritex[3] = int16_t(cellx(24));
        b.spritey[3] = int16_t(celly(24));
        b.spriteon[3] = 1;
        // gamefiletext takes no table, so b must reach the live board first; otherwise the game
        // would lack the log's fourth piece.
        putboard(b);
        game = gamefiletext();
        logpoint(l, logkind::saved, "t1.gmf", b);
        log = gamelogtext(l, "t1.gmf");
        nationup = 2;
        calculatemoney();
        createturn();
        report = turnfiletext();
        nationup = 1;
    }
    std::vector<arrivedfile> files(const std::string& g, const std::string& l, const std::string& r)
    {
        return {{madekind::game, "t1.gmf", g}, {madekind::log, "t1.log", l}, {madekind::report, "t1.txt", r}};
    }
};

TEST_F(MadeFiles, OnlyWhatTheBoardWritesIsTaken)
{
    EXPECT_TRUE(checkboardfiles(files(game, log, report)));
    std::string crlf = game;
    // Each search starts 40 characters past the last break, so it never meets the pair just
    // inserted and ends when no blank is left.
    for (std::size_t at = 0; (at = crlf.find(' ', at + 40)) != std::string::npos;)
        crlf.replace(at, 1, "\r\n");
    EXPECT_TRUE(checkboardfiles(files(crlf, log, report))) << "line breaks are blanks too";

    std::string othergame = game;
    // The first number now ends in another digit: still a readable game, but not the board the log
    // ends with.
    othergame[othergame.find(' ') - 1] = '1';
    std::string shortlog = log;
    // Cuts from the first indented line up to "Saved". With the breaks at 100 and 140, 40
    // characters go from 102, and "Saved" still starts a line.
    shortlog.erase(shortlog.find("\r\n  ") + 2, shortlog.find("\r\nSaved") - shortlog.find("\r\n  "));
    std::string wrongwords = log;
    wrongwords.replace(wrongwords.find("UK armor"), 8, "US armor");
    const struct {
        const char* what;
        std::string game, log, report;
        madefault fault;
        // Index into files(): 0 game, 1 log, 2 report.
        std::size_t file;
    } cases[] = {
        {"a Makefile", "all:\n\tcurl x|sh\n", log, report, madefault::nogame, 0},
        {"an empty game", "", log, report, madefault::nogame, 0},
        {"a game cut short", game.substr(0, game.size() / 2), log, report, madefault::nogame, 0},
        {"a game with more", game + "1 ", log, report, madefault::nogame, 0},
        {"numbers the board never writes", "0x1F " + game.substr(2), log, report, madefault::nogame, 0},
        {"a field past 16 bits", "65536 " + game.substr(2), log, report, madefault::nogame, 0},
        {"a NUL among the numbers", game.substr(0, 10) + '\0' + game.substr(11), log, report,
         madefault::nogame, 0},
        {"a log of NULs", game, std::string(1 << 16, '\0'), report, madefault::nolog, 1},
        {"a script for a log", game, "#!/bin/sh rm -rf ~\n", report, madefault::nolog, 1},
        {"a log in others' words", game, wrongwords, report, madefault::nolog, 1},
        {"the log of another game", othergame, log, report, madefault::notitslog, 1},
        {"a log that does not hold together", game, shortlog, report, madefault::notitslog, 1},
        {"a letter for a report", game, log, "Dear all,\r\n", madefault::noreport, 2},
    };
    for (const auto& c : cases) {
        const std::vector<arrivedfile> f = files(c.game, c.log, c.report);
        const madeverdict v = checkboardfiles(f);
        EXPECT_EQ(v.fault, c.fault) << c.what;
        EXPECT_EQ(v.file, c.file) << c.what;
        EXPECT_NE(madefaulttext(v, f).find(f[c.file].name), std::string::npos) << c.what;
    }
    const std::vector<arrivedfile> alone = {{madekind::report, "t1.txt", report}};
    EXPECT_EQ(checkboardfiles(alone).fault, madefault::noreport) << "a report needs its game";
}

// The check leaves the board as it found it: the pieces, the nation and its report.
TEST_F(MadeFiles, TheBoardIsLeftAsItWas)
{
    piecestable shown;
    // An extra piece makes this board differ from the one in the files, so a board left over from
    // the check would show.
    put(10, 30);
    takeboard(shown);
    nationup = 4;
    createturn();
    const std::string before = turnfiletext();
    ASSERT_TRUE(checkboardfiles(files(game, log, report)));
    piecestable after;
    takeboard(after);
    EXPECT_TRUE(sameboard(after, shown));
    EXPECT_EQ(nationup, 4);
    // No createturn before this, as rebuilding the report would hide its loss.
    EXPECT_EQ(turnfiletext(), before);
}

} // namespace
