// shell_commandline_test.cpp: kxboard's options, the players' folder it works in, and the
// game named on the command line in place of the opening.
#include <grp.h>

#include "model/boardlink.h"
#include "model/gamefile.h"
#include "screen/pc.h"
#include "shell/commandline.h"
#include "shell/documents.h"
#include "reliability_fixture.h"
#include "shell_fixture.h"
#include "version.h"

using namespace shelltest;
namespace fs = std::filesystem;

namespace {

// Runs readcommandline on the words; the status, what it printed on each stream.
struct parsed {
    // What readcommandline returned: -1 where the board goes on to start, 0 where --help or
    // --version has answered, 2 where the line is refused.
    int status;
    std::string out, err;
};

// Options left by an earlier case would show in the next one's globals, so every call resets them
// first. WORDS comes by value because argv needs writable characters; the pointers lead into these
// strings, so the vector must stay unchanged until readcommandline returns. No closing null
// pointer is added: the count alone bounds the list.
parsed parse(std::vector<std::string> words)
{
    resetcommandline();
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = readcommandline(int(argv.size()), argv.data());
    // Both captures must end here, since GoogleTest allows one capture of a stream at a time and
    // the next parse starts new ones. A braced list is evaluated from left to right, so the order
    // is that of the fields.
    parsed p{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return p;
}

// Counts line ends, so a last line without its newline is not counted: "a\nb" gives 1.
int lines(const std::string& s)
{
    return int(std::count(s.begin(), s.end(), '\n'));
}

} // namespace

// Each row gives the words and what must come of them. A game's name comes out absolute with its
// ".." folded, so /mail/../games/t.gmf becomes /games/t.gmf; --folder turns the players' folder on
// even without --home; after "--" a word with dashes is a game, so "-h" becomes a file in the
// current folder.
TEST(commandline, OptionsAndTheGameFile)
{
    const std::string here = fs::current_path().string();
    struct {
        std::vector<std::string> words;
        // An outlines of -1 leaves the number of lines unchecked, as for the help text, whose
        // length may change.
        int status, outlines, errlines;
        std::string game, folder;
        bool players;
    } cases[] = {
        {{"kxboard"}, -1, 0, 0, "", "", false},
        {{"kxboard", "turn5.gmf"}, -1, 0, 0, here + "/turn5.gmf", "", false},
        {{"kxboard", "/mail/../games/t.gmf"}, -1, 0, 0, "/games/t.gmf", "", false},
        {{"kxboard", "--home", "t.gmf"}, -1, 0, 0, here + "/t.gmf", "", true},
        {{"kxboard", "--folder", "war", "--home"}, -1, 0, 0, "", "war", true},
        {{"kxboard", "--folder=war"}, -1, 0, 0, "", "war", true},
        {{"kxboard", "--", "--odd.gmf"}, -1, 0, 0, here + "/--odd.gmf", "", false},
        {{"kxboard", "--version"}, 0, 1, 0, "", "", false},
        {{"kxboard", "--help"}, 0, -1, 0, "", "", false},
        {{"kxboard", "-h"}, 0, -1, 0, "", "", false},
        {{"kxboard", "--", "-h"}, -1, 0, 0, here + "/-h", "", false},
        {{"kxboard", "--fullscreen"}, 2, 0, 1, "", "", false},
        {{"kxboard", "-x", "t.gmf"}, 2, 0, 1, "", "", false},
        {{"kxboard", "--folder"}, 2, 0, 1, "", "", false},
        {{"kxboard", "--folder="}, 2, 0, 1, "", "", false},
        {{"kxboard", "a.gmf", "b.gmf"}, 2, 0, 1, here + "/a.gmf", "", false},
    };
    for (const auto& c : cases) {
        std::string what = c.words.size() > 1 ? c.words[1] : "(nothing)";
        parsed p = parse(c.words);
        EXPECT_EQ(p.status, c.status) << what;
        if (c.outlines >= 0) {
            EXPECT_EQ(lines(p.out), c.outlines) << what << ": " << p.out;
        }
        EXPECT_EQ(lines(p.err), c.errlines) << what << ": " << p.err;
        // The globals matter only where the board would go on to start; for statuses 0 and 2 the
        // rows' last three fields are not compared.
        if (c.status < 0) {
            EXPECT_EQ(startgame, c.game) << what;
            EXPECT_EQ(startlink, "") << what;
            EXPECT_EQ(folderoption, c.folder) << what;
            EXPECT_EQ(useplayersfolder, c.players) << what;
        }
    }
    EXPECT_EQ(parse({"kxboard", "--help"}).out, parse({"kxboard", "-h"}).out);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the help begins with this line, whatever follows it.
    EXPECT_EQ(parse({"kxboard", "--help"}).out.rfind("Usage: kxboard [--home] [--folder DIR] [GAME]\n", 0),
              0u);
    EXPECT_EQ(parse({"kxboard", "--version"}).out, "kxboard " KXBOARD_VERSION "\n");
    EXPECT_EQ(parse({"kxboard", "--bogus"}).err,
              "kxboard: unknown option --bogus (kxboard --help tells the options)\n");
    // The options are globals shared by the whole test program; a later test must not inherit
    // them.
    resetcommandline();
}

// A board's link in place of the game file opens after the title page; a link is one game at
// most too.
TEST(commandline, ABoardsLinkInPlaceOfTheGame)
{
    // The link is built from a real game, the data set's opening under the name t1.gmf, so that it
    // has the form the board itself makes.
    linkedturn turn;
    turn.game = {"t1.gmf", kxtest::readfile(std::string(KX_DATA_DIR) + "/atstart.gmf")};
    const std::string link = linkat("https://example.org/kx/", linkfragment(turn));
    // The fragment keeps its '#'. Both the whole link and the fragment alone must be taken, and
    // startlink holds the word exactly as given, with startgame left empty.
    const std::string fragment = link.substr(link.find('#'));
    for (const std::string& given : {link, fragment}) {
        EXPECT_EQ(parse({"kxboard", given}).status, -1);
        EXPECT_EQ(startlink, given);
        EXPECT_EQ(startgame, "");
        EXPECT_EQ(parse({"kxboard", given, "b.gmf"}).status, 2);
    }
    resetcommandline();
}

// The value must be in closed quotes and be absolute or start with $HOME as a whole word:
// $HOMEWORK gives nothing. A backslash keeps the next character as it is, a slash at the end is
// dropped, and of two assignments the last wins, so A then B gives /home/ann/B. An empty result
// means that no documents folder is named.
TEST(commandline, TheDocumentsFolderIsReadAsTheUserDirsSayIt)
{
    const struct {
        const char* text;
        std::string folder;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/ann/Documents"},
        {"XDG_DOCUMENTS_DIR=\"/data/papers/\"\n", "/data/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/ann"},
        {"  XDG_DOCUMENTS_DIR = \"$HOME/My \\\"Docs\\\" \\\\ \\$x\"", "/home/ann/My \"Docs\" \\ $x"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n",
         "/home/ann/B"},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", ""},
        {"XDG_DOCUMENTS_DIR=Documents\n", ""},
        {"XDG_DOCUMENTS_DIR=\"Documents\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/a\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/open\n", ""},
        {"XDG_DOCUMENTS_DIRS=\"/x\"\nXDG_DESKTOP_DIR=\"/y\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(userdirsdocuments(c.text, "/home/ann"), c.folder) << c.text;
}

// The steps build on one another: each folder or file made here stays for the checks after it, so
// their order matters. HOME points into the scratch folder, which keeps the real user's folders
// out of the answers.
TEST(commandline, ThePlayersFolderIsTheOptionsOrTheDocumentsOrTheHomeOne)
{
    kxtest::scratchfolder here;
    const fs::path home = here.path / "ann";
    kxtest::envsetting sethome("HOME", home.c_str());
    kxtest::envsetting config("XDG_CONFIG_HOME", nullptr);
    // The variable is set only for the length of one call, and the options are reset so that
    // folderoption cannot decide the answer. The result is worked out before the setting goes out
    // of scope.
    auto folder = [](const char* documentsenv) {
        kxtest::envsetting documents("XDG_DOCUMENTS_DIR", documentsenv);
        resetcommandline();
        return playersfolder();
    };
    fs::create_directories(home / "Papers");
    fs::create_directories(home / "Dokumente");

    // Nothing says where the documents are, or they are not there: the home folder's.
    EXPECT_EQ(folder(nullptr), home / "kxboard");
    // A documents folder that is named but does not exist is passed over, not made.
    EXPECT_EQ(folder((home / "Gone").c_str()), home / "kxboard");
    EXPECT_EQ(folder((home / "Papers").c_str()), home / "Papers/kxboard");

    // The desktop's user-dirs.dirs, in ~/.config or in $XDG_CONFIG_HOME; the variable wins.
    fs::create_directories(home / ".config");
    kxtest::writefile((home / ".config/user-dirs.dirs").string(), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(folder(nullptr), home / "Dokumente/kxboard");
    EXPECT_EQ(folder((home / "Papers").c_str()), home / "Papers/kxboard");
    {
        // This setting ends with the block; after it ~/.config is the place looked in again, which
        // the next check needs.
        kxtest::envsetting elsewhere("XDG_CONFIG_HOME", (here.path / "config").c_str());
        fs::create_directories(here.path / "config");
        kxtest::writefile((here.path / "config/user-dirs.dirs").string(),
                          "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
        EXPECT_EQ(folder(nullptr), home / "Papers/kxboard");
    }
    kxtest::writefile((home / ".config/user-dirs.dirs").string(), "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    EXPECT_EQ(folder(nullptr), home / "kxboard"); // the home folder itself: no documents folder

    // A kxboard of earlier starts in the home folder stays the players' folder until the
    // documents folder has one.
    fs::create_directories(home / "kxboard");
    // Papers exists but holds no kxboard yet, so the older folder wins over the variable. Once
    // Papers/kxboard is made, the same call gives that one.
    EXPECT_EQ(folder((home / "Papers").c_str()), home / "kxboard");
    fs::create_directories(home / "Papers/kxboard");
    EXPECT_EQ(folder((home / "Papers").c_str()), home / "Papers/kxboard");

    resetcommandline();
    // The option comes before every other source and is returned as typed, still relative,
    // although home/kxboard and Papers/kxboard both exist by now.
    folderoption = "games";
    EXPECT_EQ(playersfolder(), "games");
    resetcommandline();
}

TEST(commandline, ThePlayersFolderIsMadeAndEnteredOrTheBoardStaysWhereItIs)
{
    kxtest::scratchfolder here;
    kxtest::envsetting home("HOME", here.path.c_str());
    kxtest::envsetting documents("XDG_DOCUMENTS_DIR", nullptr);

    // Without --home or --folder nothing is made and the folder stays.
    resetcommandline();
    enterplayersfolder();
    EXPECT_EQ(fs::current_path(), here.path);
    EXPECT_EQ(here.entries(), "");

    // --home: ~/kxboard made and entered; a second start finds it there.
    for (int start = 0; start < 2; ++start) {
        // Entering the players' folder changes the working folder of the whole process, so each
        // start has to go back first.
        fs::current_path(here.path);
        resetcommandline();
        useplayersfolder = true;
        testing::internal::CaptureStderr();
        enterplayersfolder();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(fs::current_path(), here.path / "kxboard");
        EXPECT_EQ(startmessage, "");
    }

    // A --folder that is a file, lies under one or under a folder that is missing: one line,
    // the message, nothing made or changed.
    fs::current_path(here.path);
    kxtest::writefile("notes", "mine");
    // A file itself, a name below a file, and a name whose parent is missing. The last shows that
    // parents are not made along the way: only the last part of a path could be.
    for (const char* folder : {"notes", "notes/war", "missing/war"}) {
        resetcommandline();
        useplayersfolder = true;
        folderoption = folder;
        testing::internal::CaptureStderr();
        enterplayersfolder();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(said), 1) << said;
        EXPECT_NE(said.find(std::string("players' folder ") + folder + ":"), std::string::npos) << said;
        EXPECT_NE(said.find("working in " + here.path.string()), std::string::npos) << said;
        EXPECT_EQ(startmessage, "Folder cannot be used.");
        EXPECT_EQ(fs::current_path(), here.path);
        // The kxboard here is the one made by the --home starts above; neither "missing" nor "war"
        // has been added.
        EXPECT_EQ(here.entries(), "kxboard notes");
        EXPECT_EQ(kxtest::readfile("notes"), "mine");
    }
    resetcommandline();
}

namespace {

// Runs the whole board on a script in a scratch folder that holds an opening and one other game.
// The text of each is kept, so a test can tell which of the two was loaded by comparing it with
// gamefiletext() after the run.
class startgametest : public ::testing::Test {
protected:
    kxtest::scratchfolder here;
    std::string opening, other;

    void SetUp() override
    {
        scriptreset();
        resetboard();
        // Two games: the opening with a piece in slot 5, and another with one in slot 6.
        object[5] = 9, spritex[5] = 30, spritey[5] = 40, spriteon[5] = 1;
        ASSERT_TRUE(writegamefile("atstart.gmf"));
        opening = gamefiletext();
        object[5] = 0, object[6] = 3, spritex[6] = 50, spritey[6] = 60, spriteon[6] = 1;
        fs::create_directory("mail");
        ASSERT_TRUE(writegamefile("mail/ge5.gmf"));
        other = gamefiletext();
        // The board is emptied again, so a game found on it after a run must have been loaded by
        // that run and not left over from here.
        resetboard();
    }

    // The script must be loaded before boardmain, which reads its keys from it, and must end with
    // Esc and Y, or the board would not return. If the script is refused, the assertion leaves
    // this function before the board starts.
    static void start(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(scriptload(script, &error)) << error;
        staticinit();
        boardmain();
    }
};

} // namespace

TEST_F(startgametest, TheGameNamedLoadsSilentlyInPlaceOfTheOpening)
{
    startgame = (here.path / "mail/ge5.gmf").string();
    // The first space leaves the title page. The picture is taken with no further key, so a
    // message box, had there been one, would still be in it.
    start("key space\nwait 10\nshot first.png\nkey esc\nkey y");
    EXPECT_EQ(gamefiletext(), other);
    EXPECT_FALSE(messageshown(readpng("first.png"), "File not found."));
    EXPECT_EQ(scripttitle(), "kxboard \xE2\x80\x94 ge5.gmf");
    // The list also shows that loading wrote nothing: beside the fixture's own files there is only
    // the picture.
    EXPECT_EQ(here.entries(), "atstart.gmf first.png mail");
}

// A game that cannot be read says "File not found.", a file that holds no game (as L says
// of it) "Not a game file."; the file is named on standard error, and the opening follows.
TEST_F(startgametest, AGameThatCannotBeReadSaysSoThenGivesTheOpening)
{
    kxtest::writefile("words.gmf", "no numbers here");
    // The second case is a folder, which exists but cannot be read as a game, and so counts as not
    // found. An empty why marks the case with the other wording on standard error.
    const struct {
        const char* game;
        const char* message;
        const char* why;
    } cases[] = {{"nothere.gmf", "File not found.", "cannot read the game file "},
                 {"mail", "File not found.", "cannot read the game file "},
                 {"words.gmf", "Not a game file.", ""}};
    for (const auto& c : cases) {
        scriptreset();
        resetboard();
        const std::string game = (here.path / c.game).string();
        startgame = game;
        testing::internal::CaptureStderr();
        // Two pictures, one on each side of the second space: the message must be up in the first
        // and gone from the second, which shows that one key dismisses it and the board follows.
        start("key space\nwait 10\nshot said.png\nkey space\nwait 10\nshot board.png\nkey esc\nkey y");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(messageshown(readpng("said.png"), c.message)) << c.game;
        EXPECT_FALSE(messageshown(readpng("board.png"), c.message)) << c.game;
        // With a why the name comes last, as in "cannot read the game file" and then the path;
        // without one it comes first, as in the path and then "is not a game file".
        const std::string line = "kxtests: " + (*c.why ? c.why + game : game + " is not a game file") +
                                 "; the board starts with the opening position\n";
        EXPECT_NE(said.find(line), std::string::npos) << said; // beside the data set's missing files
        EXPECT_EQ(gamefiletext(), opening) << c.game;
        EXPECT_EQ(scripttitle(), "kxboard") << c.game;
        EXPECT_EQ(kxtest::readfile("words.gmf"), "no numbers here");
    }
}

// No game is named here, so the opening must still load once the message has been dismissed.
TEST_F(startgametest, AStartMessageIsShownAfterTheTitle)
{
    startmessage = "Folder cannot be used.";
    start("key space\nwait 10\nshot said.png\nkey space\nwait 10\nshot board.png\nkey esc\nkey y");
    EXPECT_TRUE(messageshown(readpng("said.png"), "Folder cannot be used."));
    EXPECT_FALSE(messageshown(readpng("board.png"), "Folder cannot be used."));
    EXPECT_EQ(gamefiletext(), opening);
}

// A players' folder that can be entered but not written: its games are read from it, saves
// go to the folder the board was started in, and the start says so over the map (and on
// standard error); a game saved there is the one read back under its name. The board runs
// in a child, which as root first becomes the unprivileged user, for whom the folder is shut.
TEST(commandline, APlayersFolderThatCannotBeWrittenIsReadAndTheSavesGoElsewhere)
{
    kxtest::scratchfolder here;
    // The child may run as another user, who must be able to pass through these folders and write
    // the picture and the saves whatever the umask took away.
    fs::permissions(here.path, fs::perms::all);
    fs::create_directories("home/kxboard");
    fs::create_directory("started");
    fs::permissions("home", fs::perms::all);
    fs::permissions("started", fs::perms::all);
    scriptreset();
    resetboard();
    object[5] = 9, spritex[5] = 30, spritey[5] = 40, spriteon[5] = 1;
    ASSERT_TRUE(writegamefile("home/kxboard/ge5.gmf"));
    const std::string game = gamefiletext();
    // Read and enter for everybody, write for nobody, the owner included. It comes after the game
    // is written, which would fail otherwise.
    fs::permissions("home/kxboard", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    kxtest::envsetting home("HOME", (here.path / "home").c_str());
    kxtest::envsetting documents("XDG_DOCUMENTS_DIR", nullptr);
    kxtest::envsetting config("XDG_CONFIG_HOME", nullptr);
    // An absolute path, since the child changes its working folder and the parent has to find the
    // picture afterwards.
    const std::string shot = (here.path / "said.png").string();
    testing::internal::CaptureStderr();
    // What the lambda returns becomes the child's exit status, so each number from 21 to 25 tells
    // which step failed.
    const int status = reliabilitytest::inchild([&] {
        // Root is not held back by the permission bits, so it has to go first. The groups and the
        // group id must be given up before the user id: after setuid the process no longer has the
        // right to change them.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return 21;
        // enterplayersfolder takes the folder it is called in as the one for saves, so the child
        // must be in "started" before the call.
        if (chdir((here.path / "started").c_str()) != 0)
            return 22;
        scriptreset();
        resetboard();
        useplayersfolder = true;
        enterplayersfolder();
        if (savefolder != (here.path / "started").string() ||
            fs::current_path() != here.path / "home/kxboard")
            return 23;
        // Loads the game from the shut folder, deletes its piece, saves under the same name and
        // loads that name again. The second load has to find the saved copy, not the one in the
        // players' folder.
        if (!scriptload("key space\nshot " + shot +
                        "\nkey space\nkey l\ntype ge5.gmf\nkey enter\nkey space\n"
                        "key k\nclick 60 40\nkey s\ntype ge5.gmf\nkey enter\nkey space\n"
                        "key l\ntype ge5.gmf\nkey enter\nkey space\nkey esc\nkey y"))
            return 24;
        staticinit();
        boardmain();
        // A name that has been saved leads to the save folder; one that has not stays as it is,
        // relative to the players' folder the board works in.
        return readpath("ge5.gmf") == savefolder + "/ge5.gmf" && readpath("other.gmf") == "other.gmf" ? 0
                                                                                                      : 25;
    });
    const std::string said = testing::internal::GetCapturedStderr();
    // The exit status has a meaning only if the child ended by itself, not by a signal.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    const std::string message =
        "The players' folder cannot be written. Games are read from it, and saved in " +
        (here.path / "started").string() + ".";
    // The message holds the scratch folder's path, whose length varies, so the expected lines are
    // wrapped here and not written out.
    EXPECT_TRUE(linesshown(readpng(shot), wraplines(message)));
    EXPECT_NE(said.find("kxboard: the players' folder " + (here.path / "home/kxboard").string() +
                        " cannot be written (Permission denied): games are read from it and saved in " +
                        (here.path / "started").string() + "\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(kxtest::readfile("home/kxboard/ge5.gmf"), game) << "the players' folder as it was";
    // The child's board is not the parent's: here slot 5 still holds the 9 set above until this
    // call reads the saved file over it. The 0 checked next therefore comes from the file.
    ASSERT_GT(readgamefile("started/ge5.gmf"), 0) << "the save went to the folder started in";
    EXPECT_EQ(object[5], 0) << "with the piece deleted after the load";
    EXPECT_EQ(kxtest::entries("started"), "ge5.gmf ge5.log") << "the save and its game log";
    // Files cannot be removed from a folder without write permission, so it is given back before
    // the scratch folder is cleared away.
    fs::permissions("home/kxboard", fs::perms::owner_all);
}
