// shell_sendturn_test.cpp: T sends the turn: xdg-email run with the files attached and the
// link in the message, or, where there is no mail program, the board names the files and
// their folder; a board with changes no file holds is not sent. And a board opened from a
// link: the files into the folder, never over a player's file unasked, W offered.
#include "model/boardlink.h"
#include "model/gamefile.h"
#include "shell/commandline.h"
#include "shell/sendturn.h"
#include "shell_fixture.h"

using namespace shelltest;
namespace fs = std::filesystem;

namespace {

class sending : public ::testing::Test {
protected:
    kxtest::scratchfolder here;
    std::optional<kxtest::envsetting> path, page;

    void SetUp() override
    {
        kxtest::copydataset(KX_DATA_DIR, here.path);
        fs::create_directory("bin");
        // The stand-in for the desktop's xdg-email: its words, one a line, then its answer.
        kxtest::writefile("bin/xdg-email",
                          "#!/bin/sh\nfor w in \"$@\"; do printf '%s\\n' \"$w\"; done > mail.txt\nexit "
                          "${KX_MAIL_STATUS:-0}\n");
        fs::permissions("bin/xdg-email", fs::perms::owner_all);
        path.emplace("PATH", (here.path / "bin").c_str());
        page.emplace("KXBOARD_PAGE", "https://example.org/kx/");
        fs::copy_file("atstart.gmf", "t1.gmf");
    }

    // saves: the folder saves go to, as for a players' folder that cannot be written.
    static void start(const std::string& script, const std::string& game = "", const std::string& saves = "")
    {
        scriptreset();
        resetboard();
        startgame = game.empty() ? "" : fs::absolute(game).string();
        savefolder = saves.empty() ? "" : fs::absolute(saves).string();
        std::string error;
        ASSERT_TRUE(scriptload(script, &error)) << error;
        staticinit();
        boardmain();
    }

    // The other player's turn: t1.gmf, the player's last save, loaded, a piece deleted, saved
    // as t2.gmf with its log, which tells that t1.gmf came before; the files then taken away,
    // to come back in a link.
    static linkedturn theirturn()
    {
        start("key space\nkey d\nclick 300 100\nkey s\ntype t2.gmf\nkey enter\nkey space\nkey esc\nkey y",
              "t1.gmf");
        linkedturn theirs;
        theirs.game = {"t2.gmf", kxtest::readfile("t2.gmf")};
        theirs.log = {"t2.log", kxtest::readfile("t2.log")};
        fs::remove("t2.gmf");
        fs::remove("t2.log");
        return theirs;
    }
};

std::vector<std::string> composed(const std::string& files)
{
    return wraplines("Your mail program has a message of this turn, with " + files + " attached.");
}

} // namespace

TEST_F(sending, TheGameAndItsReportGoToTheMailProgramWithTheLink)
{
    // A log beside t1.gmf that is not its own (of another board) stays behind.
    kxtest::writefile("t1.log", "kxboard game log, form 1: the steps behind t1.gmf, oldest first\r\n"
                                "Saved t1.gmf, 1 pieces [check 00000000]\r\n\r\n");
    start("key space\nkey f5\nkey 2\ntype ge1.txt\nkey enter\nkey space\nkey t\nshot sent.png\nkey "
          "space\nkey esc\nkey y",
          "t1.gmf");
    const std::string mail = kxtest::readfile("mail.txt");
    const std::string folder = here.path.string();
    EXPECT_NE(mail.find("--subject\nkxboard: t1.gmf\n"), std::string::npos) << mail;
    EXPECT_NE(mail.find("--attach\n" + folder + "/t1.gmf\n--attach\n" + folder + "/ge1.txt\n"),
              std::string::npos)
        << mail;
    // The message: the report as it was written, then the link, which holds the game file.
    const std::string report = kxtest::readfile("ge1.txt");
    EXPECT_NE(mail.find(report.substr(0, report.find('\r'))), std::string::npos);
    const size_t at = mail.find("https://example.org/kx/#kx1.");
    ASSERT_NE(at, std::string::npos) << mail;
    linkedturn turn;
    ASSERT_EQ(readboardlink(mail.substr(at, mail.find('\n', at) - at), turn), linkrefusal::none);
    EXPECT_EQ(turn.game.name, "t1.gmf");
    EXPECT_EQ(turn.game.contents, kxtest::readfile("t1.gmf"));
    EXPECT_EQ(turn.log.name, "");
    EXPECT_EQ(mail.find("t1.log"), std::string::npos);
    EXPECT_TRUE(linesshown(readpng("sent.png"), composed("t1.gmf and ge1.txt")));
}

// The save's game log goes with it, in the mail and in the link. Where the players' folder
// cannot be written the saves go elsewhere: those are sent.
TEST_F(sending, TheSaveGoesWithItsLogFromWhereTheSavesWent)
{
    fs::create_directory("saves");
    start("key space\nkey s\ntype t3.gmf\nkey enter\nkey space\nkey f5\nkey 2\ntype ge3.txt\nkey "
          "enter\nkey space\nkey t\nshot sent.png\nkey space\nkey esc\nkey y",
          "t1.gmf", "saves");
    const std::string mail = kxtest::readfile("mail.txt");
    const std::string saves = (here.path / "saves").string();
    EXPECT_NE(mail.find("--attach\n" + saves + "/t3.gmf\n--attach\n" + saves + "/t3.log\n--attach\n" + saves +
                        "/ge3.txt\n"),
              std::string::npos)
        << mail;
    linkedturn turn;
    const size_t at = mail.find("https://example.org/kx/#kx1.");
    ASSERT_EQ(readboardlink(mail.substr(at, mail.find('\n', at) - at), turn), linkrefusal::none);
    EXPECT_EQ(turn.log.name, "t3.log");
    EXPECT_EQ(turn.log.contents, kxtest::readfile("saves/t3.log"));
    EXPECT_TRUE(linesshown(readpng("sent.png"), composed("t3.gmf, t3.log and ge3.txt")));
}

TEST_F(sending, WithoutAMailProgramTheBoardSaysWhatToAttachAndWhere)
{
    const std::string folder = here.path.string();
    std::vector<std::string> said =
        wraplines("No mail program could be started. Attach t1.gmf to your mail, from " + folder + ".");
    said.push_back("");
    said.push_back("No turn report was written (F5).");
    {
        kxtest::envsetting failing("KX_MAIL_STATUS", "3"); // xdg-email's "no composer found"
        start("key space\nkey t\nshot failed.png\nkey space\nkey esc\nkey y", "t1.gmf");
        EXPECT_TRUE(linesshown(readpng("failed.png"), said));
    }
    fs::remove("bin/xdg-email");
    fs::remove("mail.txt");
    start("key space\nkey t\nshot none.png\nkey space\nkey esc\nkey y", "t1.gmf");
    EXPECT_TRUE(linesshown(readpng("none.png"), said));
    EXPECT_FALSE(exists("mail.txt"));
}

TEST_F(sending, ABoardWithChangesIsSavedFirst)
{
    // The opening as started (no file of the player's), then a piece placed on a saved game.
    start("key space\nkey t\nshot opening.png\nkey space\nkey esc\nkey y");
    EXPECT_TRUE(linesshown(readpng("opening.png"), wraplines("Save the game first (S), then send it.")));
    start("key space\nkey d\nclick 300 100\nkey t\nshot changed.png\nkey space\nkey esc\nkey y", "t1.gmf");
    EXPECT_TRUE(linesshown(readpng("changed.png"),
                           wraplines("The board has changes not saved. Save the game (S), then send it.")));
    EXPECT_FALSE(exists("mail.txt"));
}

// Another board saved over the file since this one read it: the board the player sees is
// not the file's, and nothing is sent.
TEST_F(sending, AFileSavedOverByAnotherBoardIsNotSent)
{
    resetboard();
    ASSERT_GT(readgamefile("t1.gmf"), 0);
    object[171] = 9, spritex[171] = 79, spritey[171] = 81, spriteon[171] = 1;
    ASSERT_TRUE(writegamefile("other.gmf"));
    start("key space\nkey s\ntype t2.gmf\nkey enter\nkey space\nkey esc\nkey y", "t1.gmf");
    fs::copy_file("other.gmf", "t2.gmf", fs::copy_options::overwrite_existing);
    mode = 0x13;
    set2gmode();
    ASSERT_TRUE(scriptload("shot said.png\nkey space\n"));
    sendturn();
    EXPECT_FALSE(exists("mail.txt"));
    EXPECT_TRUE(linesshown(readpng("said.png"),
                           wraplines("The board has changes not saved. Save the game (S), then send it.")));
}

namespace {

std::string linkto(const linkedturn& t)
{
    return linkat("https://example.org/kx/", linkfragment(t));
}

std::string linkto(const std::string& name, const std::string& contents)
{
    linkedturn t;
    t.game = {name, contents};
    return linkto(t);
}

std::vector<std::string> arrived(const std::string& name, const std::string& earlier)
{
    std::vector<std::string> lines = wraplines(name + " came in the link and is in your folder now.");
    if (!earlier.empty()) {
        lines.push_back("");
        for (const std::string& l : wraplines("Show what changed since " + earlier + " (y/n)?"))
            lines.push_back(l);
    }
    return lines;
}

} // namespace

// The other player's turn comes back in a link.
TEST_F(sending, ALinkPutsItsGameInTheFolderLoadsItAndOffersW)
{
    const linkedturn theirs = theirturn();
    start("link " + linkto(theirs) + "\nkey space\nshot offer.png\nkey y\nshot marks.png\nkey esc\nkey y");
    EXPECT_EQ(kxtest::readfile("t2.gmf"), theirs.game.contents);
    EXPECT_EQ(kxtest::readfile("t2.log"), theirs.log.contents);
    EXPECT_EQ(gamefiletext(), theirs.game.contents);
    EXPECT_FALSE(boardchanged());
    EXPECT_TRUE(linesshown(readpng("offer.png"), arrived("t2.gmf", "t1.gmf")));
    EXPECT_EQ(showchanges, 1) << "W's marks since t1.gmf";
    std::string t1 = kxtest::readfile("t1.gmf");
    emptyboard();
    readgamedata(reinterpret_cast<const uint8_t*>(t1.data()), t1.size());
    piecestable mine;
    takeboard(mine);
    EXPECT_TRUE(sameboard(earlierboard, mine));

    // No W offered where no save the log records is in the folder as it has it: a link without
    // the log, or t1.gmf since changed.
    const auto nooffer = [](const linkedturn& t) {
        start("link " + linkto(t) + "\nkey space\nshot nooffer.png\nkey space\nkey esc\nkey y");
        return linesshown(readpng("nooffer.png"), arrived("t2.gmf", ""));
    };
    linkedturn bare = theirs;
    bare.log = {};
    fs::remove("t2.log"); // the log the first link brought
    EXPECT_TRUE(nooffer(bare));
    kxtest::writefile("t1.gmf", theirs.game.contents);
    EXPECT_TRUE(nooffer(theirs));
    kxtest::writefile("t1.gmf", t1);

    // t2.gmf the player's own and other: asked, and N changes nothing.
    kxtest::writefile("t2.gmf", t1);
    start("link " + linkto(theirs) +
          "\nkey space\nshot ask.png\nkey n\nshot no.png\nkey space\nkey esc\nkey y");
    std::vector<std::string> ask = wraplines("t2.gmf is in your folder already, and the link's differs.");
    ask.push_back("");
    ask.push_back("Replace with the link's (y/n)?");
    EXPECT_TRUE(linesshown(readpng("ask.png"), ask));
    EXPECT_TRUE(linesshown(readpng("no.png"), {"Nothing was changed."}));
    EXPECT_EQ(kxtest::readfile("t2.gmf"), t1);
    // Y replaces it.
    start("link " + linkto(theirs) + "\nkey space\nkey y\nkey space\nkey esc\nkey y");
    EXPECT_EQ(kxtest::readfile("t2.gmf"), theirs.game.contents);
}

// A file of the link's name that is no game file (for the game) or no game log (for the log),
// a letter of the player's, say, is never replaced: the board says so before it asks anything.
TEST_F(sending, ALinkReplacesNoFileButAGameOrALog)
{
    const linkedturn theirs = theirturn();
    linkedturn letter;
    letter.game = {"letter.txt", theirs.game.contents};
    const struct {
        linkedturn turn;
        std::string file, contents;
    } cases[] = {
        {letter, "letter.txt", "Dear Ann,\nthe tanks are in Poland.\n"},
        {theirs, "t2.gmf", "1 2 3 "}, // no whole game
        {theirs, "t2.gmf", theirs.log.contents},
        {theirs, "t2.log", "Dear Ann,\n"},
        {theirs, "t2.log", theirs.game.contents},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.contents.substr(0, 20));
        kxtest::writefile(c.file, c.contents);
        const std::string before = kxtest::entries(".");
        start("link " + linkto(c.turn) + "\nkey space\nshot refused.png\nkey space\nkey esc\nkey y");
        EXPECT_TRUE(linesshown(readpng("refused.png"),
                               wraplines(c.file + " in your folder is no file the link's can replace. "
                                                  "Nothing was changed.")));
        fs::remove("refused.png");
        EXPECT_EQ(kxtest::entries("."), before);
        EXPECT_EQ(kxtest::readfile(c.file), c.contents);
        fs::remove(c.file);
    }
}

// A link cut short, or one whose game file is no whole game (no board makes one), is refused.
TEST_F(sending, ADamagedLinkChangesNothing)
{
    const std::string good = linkto("t2.gmf", kxtest::readfile("t1.gmf"));
    const std::string before = kxtest::entries(".");
    for (const std::string& link : {good.substr(0, good.size() - 3), linkto("t2.gmf", "1 2 3 ")}) {
        start("link " + link + "\nkey space\nshot cut.png\nkey space\nkey esc\nkey y");
        EXPECT_TRUE(linesshown(readpng("cut.png"),
                               {"This link is damaged or cut short.", "", "Nothing was changed."}))
            << link;
        fs::remove("cut.png");
        EXPECT_EQ(kxtest::entries("."), before);
    }
}
