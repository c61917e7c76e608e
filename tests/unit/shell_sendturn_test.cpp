// shell_sendturn_test.cpp: T sends the turn: xdg-email run with the files attached and the
// link in the message, or, where there is no mail program, the board names the files and
// their folder; a board with changes no file holds is not sent. And a board opened from a
// link: the files into the folder, never over a player's file unasked, W offered.
#include <set>

#include "model/boardlink.h"
#include "model/gamefile.h"
#include "model/turnlink.h"
#include "shell/commandline.h"
#include "shell/sendturn.h"
#include "shell_fixture.h"

using namespace shelltest;
namespace fs = std::filesystem;

namespace {

// A desktop's menu entries for the handlers of mailto: the stand-in for xdg-mime names.
const struct {
    const char *id, *entry;
} menuentries[] = {
    {"thunderbird.desktop", "[Desktop Entry]\nName=Thunderbird Mail\nExec=/usr/bin/thunderbird %u\n"
                            "Categories=Network;Email;\n[Desktop Action ComposeMessage]\nName=Write\n"},
    {"claws-mail.desktop",
     "[Desktop Entry]\nName=Claws Mail\nExec=claws-mail %u\nCategories=Network;Email;\n"},
    {"firefox-esr.desktop", "[Desktop Entry]\nName=Firefox ESR\nExec=/usr/lib/firefox-esr/firefox-esr %u\n"
                            "Categories=Network;WebBrowser;\n"},
};

class sending : public ::testing::Test {
protected:
    kxtest::scratchfolder here;
    std::optional<kxtest::envsetting> path, page, data, datadirs, desktop, kde, mailer;

    void SetUp() override
    {
        kxtest::copydataset(KX_DATA_DIR, here.path);
        fs::create_directory("bin");
        // The stand-ins for the desktop's xdg-email (its words, one a line, a while, then its
        // answer) and xdg-mime (the handler of mailto:, Thunderbird unless the test says).
        kxtest::writefile(
            "bin/xdg-email",
            "#!/bin/sh\nfor w in \"$@\"; do printf '%s\\n' \"$w\"; done > mail.txt\n"
            "[ -z \"$KX_MAIL_SLEEP\" ] || /bin/sleep $KX_MAIL_SLEEP\nexit ${KX_MAIL_STATUS:-0}\n");
        kxtest::writefile("bin/xdg-mime",
                          "#!/bin/sh\n[ \"$*\" = 'query default x-scheme-handler/mailto' ] || "
                          "exit 1\necho \"${KX_MAILTO-thunderbird.desktop}\"\n");
        for (const char* tool : {"bin/xdg-email", "bin/xdg-mime"})
            fs::permissions(tool, fs::perms::owner_all);
        fs::create_directories("share/applications");
        for (const auto& m : menuentries)
            kxtest::writefile(std::string("share/applications/") + m.id, m.entry);
        path.emplace("PATH", (here.path / "bin").c_str());
        page.emplace("KXBOARD_PAGE", "https://example.org/kx/");
        data.emplace("XDG_DATA_HOME", (here.path / "share").c_str());
        datadirs.emplace("XDG_DATA_DIRS", (here.path / "nothing").c_str());
        desktop.emplace("XDG_CURRENT_DESKTOP", "GNOME");
        kde.emplace("KDE_FULL_SESSION", nullptr);
        mailer.emplace("MAILER", nullptr);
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
    std::string first = kxtest::readfile("ge1.txt");
    first.erase(first.find_last_not_of(' ', first.find('\r') - 1) + 1);
    EXPECT_NE(mail.find("--body\n" + first + "\n"), std::string::npos) << mail;
    const size_t at = mail.find("https://example.org/kx/#kx2.");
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
    const size_t at = mail.find("https://example.org/kx/#kx2.");
    ASSERT_EQ(readboardlink(mail.substr(at, mail.find('\n', at) - at), turn), linkrefusal::none);
    // The turn followed t1.gmf, which the others have: the link makes the log again beside it.
    ASSERT_TRUE(turn.isturn);
    EXPECT_EQ(rebuildfromfolders(turn, {"."}), "");
    EXPECT_EQ(turn.log.name, "t3.log");
    EXPECT_EQ(turn.log.contents, kxtest::readfile("saves/t3.log"));
    EXPECT_TRUE(linesshown(readpng("sent.png"), composed("t3.gmf, t3.log and ge3.txt")));
}

// A game file of another name than NAME.gmf whose log an earlier board wrote under the name
// boards gave it then (t1.bak: t1.log) goes with that file, the one its load took.
TEST_F(sending, ALogOfAnEarlierBoardsNameGoesWithItsGame)
{
    fs::copy_file("t1.gmf", "t1.bak");
    emptyboard();
    ASSERT_GT(readgamefile("t1.bak"), 0);
    static piecestable board;
    takeboard(board);
    gamelog log;
    logpoint(log, logkind::saved, "t1.bak", board);
    kxtest::writefile("t1.log", gamelogtext(log, "t1.bak"));
    start("key space\nkey t\nshot sent.png\nkey space\nkey esc\nkey y", "t1.bak");
    const std::string mail = kxtest::readfile("mail.txt");
    const std::string folder = here.path.string();
    EXPECT_NE(mail.find("--attach\n" + folder + "/t1.bak\n--attach\n" + folder + "/t1.log\n"),
              std::string::npos)
        << mail;
    std::vector<std::string> said = composed("t1.bak and t1.log");
    said.push_back("");
    said.push_back("No turn report was written (F5).");
    EXPECT_TRUE(linesshown(readpng("sent.png"), said));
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

// What the board can know of the mail program decides what T says: only a message that
// xdg-email gave Thunderbird with every file, and that it ended on at once, has them attached.
TEST_F(sending, TheWordsSayOnlyWhatTheBoardKnowsOfTheMailProgram)
{
    const std::string folder = here.path.string();
    const struct {
        const char *handler, *setting, *value;
        bool run; // xdg-email is started
        std::string said;
    } cases[] = {
        {"thunderbird.desktop", "KX_MAIL_STATUS", "0", true,
         "Your mail program has a message of this turn, with t1.gmf attached."},
        // A mail program that takes files in a mailto: address as it sees fit, one the desktop
        // chooses itself, or one whose handler could not be asked.
        {"claws-mail.desktop", "KX_MAIL_STATUS", "0", true,
         "Claws Mail has a message of this turn. Check that t1.gmf is attached to it; attach it if it is "
         "not, "
         "from " +
             folder + "."},
        {"thunderbird.desktop", "XDG_CURRENT_DESKTOP", "XFCE", true,
         "Your mail program has a message of this turn. Check that t1.gmf is attached to it; attach it if it "
         "is "
         "not, from " +
             folder + "."},
        {"thunderbird.desktop", "MAILER", "/usr/bin/mutt -x", true,
         "mutt has a message of this turn. Check that t1.gmf is attached to it; attach it if it is not, "
         "from " +
             folder + "."},
        {"a b\nc", "KX_MAIL_STATUS", "0", true,
         "Your mail program has a message of this turn. Check that t1.gmf is attached to it; attach it if it "
         "is "
         "not, from " +
             folder + "."},
        {"thunderbird.desktop", "KX_MAIL_SLEEP", "3", true,
         "Thunderbird Mail is still starting. Check that its message of this turn has t1.gmf attached; if no "
         "message comes, attach it to a mail of your own, from " +
             folder + "."},
        {"firefox-esr.desktop", "KX_MAIL_STATUS", "0", true,
         "Mail on this desktop goes to a web browser (Firefox ESR), which attaches no files. Attach t1.gmf "
         "to "
         "your mail, from " +
             folder + "."},
        // No mail program: xdg-email would open a browser on an empty page, so it is not run.
        {"", "KX_MAIL_STATUS", "0", false,
         "No mail program could be started. Attach t1.gmf to your mail, from " + folder + "."},
        {"thunderbird.desktop", "KX_MAIL_STATUS", "4", true,
         "No mail program could be started. Attach t1.gmf to your mail, from " + folder + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + ", " + c.setting + "=" + c.value);
        kxtest::envsetting handler("KX_MAILTO", c.handler), setting(c.setting, c.value);
        start("key space\nkey t\nshot said.png\nkey space\nkey esc\nkey y", "t1.gmf");
        std::vector<std::string> said = wraplines(c.said);
        said.push_back("");
        said.push_back("No turn report was written (F5).");
        EXPECT_TRUE(linesshown(readpng("said.png"), said));
        EXPECT_EQ(exists("mail.txt"), c.run);
        fs::remove("mail.txt");
    }
}

// A message too long for a mailto: address that every mail program keeps whole is not claimed
// to have its files, even by Thunderbird; the report goes in it without the blanks that pad
// its lines, the attached file as it was written.
TEST_F(sending, ALongMessageIsCheckedAndTheReportTravelsUnpadded)
{
    start("key space\nkey f5\nkey 2\ntype ge1.txt\nkey enter\nkey space\nkey esc\nkey y", "t1.gmf");
    const std::string report = kxtest::readfile("ge1.txt");
    ASSERT_NE(report.find("   \r\n"), std::string::npos) << "the report's lines are padded";
    std::string unpadded;
    for (std::size_t at = 0; at < report.size();) {
        std::size_t end = report.find("\r\n", at);
        std::string line = report.substr(at, end - at);
        line.erase(line.find_last_not_of(' ') + 1);
        unpadded += line + "\n";
        at = end + 2;
    }
    start(
        "key space\nkey f5\nkey 2\ntype ge1.txt\nkey enter\nkey space\nkey t\nshot short.png\nkey space\nkey "
        "esc\nkey y",
        "t1.gmf");
    const std::string mail = kxtest::readfile("mail.txt");
    const std::string body = mail.substr(mail.find("--body\n") + 7);
    EXPECT_EQ(body.substr(0, unpadded.size() + 1), unpadded + "\n");
    EXPECT_EQ(kxtest::readfile("ge1.txt"), report);
    EXPECT_NE(body.find("\nThe board of this turn, to open on the page:\nhttps://example.org/kx/#kx2."),
              std::string::npos);
    EXPECT_TRUE(linesshown(readpng("short.png"), composed("t1.gmf and ge1.txt")));

    std::string longer;
    while (longer.size() < 9000)
        longer += "Germany attacks Russia; Germany attacks the UK." + std::string("\r\n");
    kxtest::writefile("ge1.txt", longer);
    mode = 0x13;
    set2gmode();
    ASSERT_TRUE(scriptload("wait 100\nshot long.png\nkey space\n")); // past the map's redraw
    sendturn();
    EXPECT_TRUE(
        linesshown(readpng("long.png"),
                   wraplines("Thunderbird Mail has a message of this turn. Check that t1.gmf and ge1.txt "
                             "are attached to it; attach any that are not, from " +
                             here.path.string() + ".")));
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
    ask.push_back("Yours is kept as t2-old.gmf.");
    ask.push_back("");
    ask.push_back("Replace with the link's (y/n)?");
    EXPECT_TRUE(linesshown(readpng("ask.png"), ask));
    EXPECT_TRUE(linesshown(readpng("no.png"), {"Nothing was changed."}));
    EXPECT_EQ(kxtest::readfile("t2.gmf"), t1);
    // Y replaces it.
    start("link " + linkto(theirs) + "\nkey space\nkey y\nshot kept.png\nkey space\nkey esc\nkey y");
    EXPECT_EQ(kxtest::readfile("t2.gmf"), theirs.game.contents);
    EXPECT_EQ(kxtest::readfile("t2-old.gmf"), t1) << "the replaced game kept";
    std::vector<std::string> kept = wraplines("t2.gmf came in the link and is in your folder now.");
    for (const std::string& l : wraplines("Yours are kept: t2.gmf as t2-old.gmf."))
        kept.push_back(l);
    kept.push_back("");
    for (const std::string& l : wraplines("Show what changed since t1.gmf (y/n)?"))
        kept.push_back(l);
    EXPECT_TRUE(linesshown(readpng("kept.png"), kept));
}

// Only the turn report differs: the question is about it alone, N keeps the player's and opens
// the game all the same, Y replaces it and keeps the player's.
TEST_F(sending, ALinksReportAloneIsAskedAboutAndNoKeepsYours)
{
    linkedturn theirs = theirturn();
    theirs.report = {"t2.txt", ""};
    theirs.nation = 3;
    start("link " + linkto(theirs) + "\nkey space\nkey n\nkey esc\nkey y");
    const std::string mine = kxtest::readfile("t2.txt");
    ASSERT_FALSE(mine.empty());
    theirs.nation = 2;
    start("link " + linkto(theirs) +
          "\nkey space\nshot ask.png\nkey n\nshot opened.png\nkey n\nkey esc\nkey y");
    std::vector<std::string> ask;
    for (const std::string l : {"The turn report t2.txt is in your folder already, and the link's differs.",
                                "Y: the link's takes its place, yours is kept as t2-old.txt.",
                                "N: yours stays as it is, and t2.gmf opens all the same.", "",
                                "Replace your report with the link's (y/n)?"})
        for (const std::string& w : l.empty() ? std::vector<std::string>{""} : wraplines(l))
            ask.push_back(w);
    EXPECT_TRUE(linesshown(readpng("ask.png"), ask));
    std::vector<std::string> opened = wraplines("t2.gmf came in the link and is in your folder now.");
    for (const std::string& l : wraplines("Your turn report t2.txt stays as it was."))
        opened.push_back(l);
    opened.push_back("");
    for (const std::string& l : wraplines("Show what changed since t1.gmf (y/n)?"))
        opened.push_back(l);
    EXPECT_TRUE(linesshown(readpng("opened.png"), opened));
    EXPECT_EQ(kxtest::readfile("t2.txt"), mine);
    EXPECT_FALSE(fs::exists("t2-old.txt"));
    EXPECT_EQ(gamefiletext(), theirs.game.contents) << "the game opened";

    start("link " + linkto(theirs) + "\nkey space\nkey y\nkey n\nkey esc\nkey y");
    EXPECT_EQ(kxtest::readfile("t2-old.txt"), mine);
    EXPECT_NE(kxtest::readfile("t2.txt"), mine) << "the link's report, nation 2's";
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

// A board opened from a link says so over the title page, in a band above its foot; the page
// is the same as ever without one.
TEST_F(sending, ATurnInALinkIsSaidOverTheTitlePage)
{
    const std::string link = linkto("t2.gmf", kxtest::readfile("t1.gmf"));
    // The shots wait for the title page: start-up polls the mouse once before it shows.
    start("wait 10\nshot plain.png\nkey space\nkey esc\nkey y");
    start("link " + link + "\nwait 10\nshot said.png\nkey space\nshot map.png\nkey space\nkey esc\nkey y");
    const picture plain = readpng("plain.png"), said = readpng("said.png");
    ASSERT_EQ(said.width, 640);
    int changed = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (plain.at(x, y) != said.at(x, y))
                ++(y >= 440 && y < 460 ? changed : outside);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(changed, 1000);
    // The band's text is the note's: white characters on the title's dark blue.
    std::set<int> colours;
    for (int x = 120; x < 520; ++x)
        colours.insert(said.at(x, 450));
    EXPECT_EQ(colours.size(), 2U);
    EXPECT_TRUE(linesshown(readpng("map.png"), arrived("t2.gmf", "")));

    // A link named on the command line (kxboard LINK) is said and opened the same.
    fs::remove("t2.gmf");
    scriptreset();
    resetboard();
    startlink = link;
    ASSERT_TRUE(
        scriptload("wait 10\nshot named.png\nkey space\nshot namedmap.png\nkey space\nkey esc\nkey y"));
    staticinit();
    boardmain();
    EXPECT_EQ(readpng("named.png").pixels, said.pixels);
    EXPECT_TRUE(linesshown(readpng("namedmap.png"), arrived("t2.gmf", "")));
    EXPECT_EQ(kxtest::readfile("t2.gmf"), kxtest::readfile("t1.gmf"));
}

// Ctrl+V opens a link copied from any mail or chat, whatever text came with it; V alone still
// lists the changes, and a clipboard without a link says so.
TEST_F(sending, CtrlVOpensTheLinkOnTheClipboard)
{
    const linkedturn theirs = theirturn();
    const std::string link = linkto(theirs);
    const std::string mail = "Hi,\\n> my turn: <a href=\"" + link + "\">" + link.substr(0, 60) + "\\n> " +
                             link.substr(60) + "</a>.\\n> Ann";
    start("key space\nclipboard " + mail + "\nkey 47 22\nshot pasted.png\nkey n\nkey esc\nkey y");
    EXPECT_TRUE(linesshown(readpng("pasted.png"), arrived("t2.gmf", "t1.gmf")));
    EXPECT_EQ(kxtest::readfile("t2.gmf"), theirs.game.contents);
    EXPECT_EQ(kxtest::readfile("t2.log"), theirs.log.contents);
    EXPECT_EQ(gamefiletext(), theirs.game.contents);

    const std::string before = kxtest::entries(".");
    start("key space\nclipboard see you tomorrow\nkey 47 22\nshot none.png\nkey space\nkey esc\nkey y");
    EXPECT_TRUE(linesshown(
        readpng("none.png"),
        wraplines("There is no board's link on the clipboard. Copy the whole link, then Ctrl+V.")));
    fs::remove("none.png");
    EXPECT_EQ(kxtest::entries("."), before);
}

// An older turn's link never rolls the board back unasked: a game of the folder whose log
// follows from the link's is named, and a file replaced is kept under a name of its own.
TEST_F(sending, AnOlderLinkSaysSoAndDestroysNothing)
{
    const linkedturn theirs = theirturn(); // t2.gmf, from t1.gmf
    const std::string link = linkto(theirs);
    // The player goes on from their t2 and saves t3.gmf: its log follows from t2.
    start("link " + link +
          "\nkey space\nkey n\nkey d\nclick 340 120\nkey s\ntype t3.gmf\nkey enter\nkey "
          "space\nkey esc\nkey y");
    ASSERT_TRUE(exists("t3.gmf"));
    const std::string t3 = kxtest::readfile("t3.gmf");
    fs::remove("t2.gmf");
    fs::remove("t2.log");
    const std::string before = kxtest::entries(".");
    start("link " + link + "\nkey space\nshot older.png\nkey n\nkey space\nkey esc\nkey y");
    std::vector<std::string> asked =
        wraplines("t2.gmf of the link is older than t3.gmf in your folder, whose game log follows from it.");
    asked.push_back("");
    asked.push_back("Open t2.gmf (y/n)?");
    EXPECT_TRUE(linesshown(readpng("older.png"), asked));
    fs::remove("older.png");
    EXPECT_EQ(kxtest::entries("."), before);

    // The newer game under the link's own name: replaced only on Y, and kept.
    fs::rename("t3.gmf", "t2.gmf");
    fs::rename("t3.log", "t2.log");
    const std::string newerlog = kxtest::readfile("t2.log");
    start("link " + link + "\nkey space\nshot same.png\nkey y\nkey n\nkey esc\nkey y");
    std::vector<std::string> same =
        wraplines("t2.gmf and t2.log are in your folder already, and the link's game is older: yours follows "
                  "from it.");
    for (const std::string& l : wraplines("Yours are kept as t2-old.gmf and t2-old.log."))
        same.push_back(l);
    same.push_back("");
    same.push_back("Replace with the link's (y/n)?");
    EXPECT_TRUE(linesshown(readpng("same.png"), same));
    EXPECT_EQ(kxtest::readfile("t2.gmf"), theirs.game.contents);
    EXPECT_EQ(kxtest::readfile("t2-old.gmf"), t3);
    EXPECT_EQ(kxtest::readfile("t2-old.log"), newerlog);
}

// Six turns among three players by links alone: each turn's player opens the link of the
// turn before (or starts from the opening), places pieces, saves, writes the report (F5) and
// sends (T); the two others open the link. Every link is a turn link within what every mail
// program keeps clickable, and every player's folder holds the sender's three files byte for
// byte.
// A turn gone on with from the player's own save: t1.gmf came, was played and saved as
// t1a.gmf, and t1a.gmf loaded at the next start to finish the turn. T's link opens beside
// t1.gmf alone, as the other players have it.
TEST_F(sending, ATurnGoneOnWithFromTheOwnSaveOpensWhereOnlyTheGameThatCameIs)
{
    start("key space\nkey d\nclick 300 100\nkey s\ntype t1a.gmf\nkey enter\nkey space\nkey esc\nkey y",
          "t1.gmf");
    start("key space\nkey d\nclick 250 120\nkey s\ntype t2.gmf\nkey enter\nkey space\nkey t\nkey space\nkey "
          "esc\nkey y",
          "t1a.gmf");
    const std::string mail = kxtest::readfile("mail.txt");
    const std::size_t at = mail.find("https://example.org/kx/#kx2.");
    ASSERT_NE(at, std::string::npos) << mail;
    const std::string link = mail.substr(at, mail.find('\n', at) - at);
    linkedturn carried;
    ASSERT_EQ(readboardlink(link, carried), linkrefusal::none);
    EXPECT_EQ(carried.followsname, "t1a.gmf");

    fs::create_directory(here.path / "other");
    kxtest::copydataset(KX_DATA_DIR, here.path / "other");
    fs::copy_file("t1.gmf", here.path / "other" / "t1.gmf");
    fs::current_path(here.path / "other");
    start("link " + link + "\nkey space\nshot opened.png\nkey n\nkey esc\nkey y");
    EXPECT_TRUE(linesshown(readpng("opened.png"), arrived("t2.gmf", "t1.gmf")))
        << "W against the game that came";
    for (const char* f : {"t2.gmf", "t2.log"})
        EXPECT_EQ(kxtest::readfile(f), kxtest::readfile(here.path / f)) << f;
    fs::current_path(here.path);
}

TEST_F(sending, SixTurnsTravelByTurnLinksAlone)
{
    const std::string players[] = {"ann", "bob", "cid"};
    for (const std::string& p : players) {
        fs::create_directory(here.path / p);
        kxtest::copydataset(KX_DATA_DIR, here.path / p);
    }
    std::string link;
    for (int turn = 1; turn <= 6; ++turn) {
        SCOPED_TRACE(turn);
        const std::string sender = players[(turn - 1) % 3];
        const std::string game = "t" + std::to_string(turn);
        fs::current_path(here.path / sender);
        std::string script = link.empty() ? "key space\n" : "link " + link + "\nkey space\nkey n\n";
        script += "key d\nclick " + std::to_string(200 + 30 * turn) + " " + std::to_string(60 + 10 * turn) +
                  "\nclick 420 " + std::to_string(150 - 8 * turn) + "\nkey s\ntype " + game +
                  ".gmf\nkey enter\nkey space\nkey f5\nkey " + std::to_string(1 + turn % 5) + "\ntype " +
                  game + ".txt\nkey enter\nkey space\nkey t\nkey space\nkey esc\nkey y";
        start(script);
        const std::string mail = kxtest::readfile("mail.txt");
        const std::size_t at = mail.find("https://example.org/kx/#kx2.");
        ASSERT_NE(at, std::string::npos) << mail;
        link = mail.substr(at, mail.find('\n', at) - at);
        EXPECT_LE(link.size() + 10, pclinkfits) << "with an address of 33 characters";
        linkedturn carried;
        ASSERT_EQ(readboardlink(link, carried), linkrefusal::none);
        EXPECT_TRUE(carried.isturn);
        EXPECT_EQ(carried.report.name, game + ".txt");
        for (const std::string& other : players) {
            if (other == sender)
                continue;
            fs::current_path(here.path / other);
            start("link " + link + "\nkey space\nshot offer.png\nkey n\nkey esc\nkey y");
            if (turn == 1) { // the others' first W: against the opening, which no link carries
                std::vector<std::string> offer =
                    wraplines("t1.gmf came in the link and is in your folder now.");
                offer.push_back("So is the turn report t1.txt.");
                offer.push_back("");
                for (const std::string& l : wraplines("Show what changed since atstart.gmf (y/n)?"))
                    offer.push_back(l);
                EXPECT_TRUE(linesshown(readpng("offer.png"), offer)) << other;
            }
            for (const char* ext : {".gmf", ".log", ".txt"})
                EXPECT_EQ(kxtest::readfile(game + ext), kxtest::readfile(here.path / sender / (game + ext)))
                    << other << ": " << game << ext;
        }
    }
    fs::current_path(here.path);
}
