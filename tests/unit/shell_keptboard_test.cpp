// shell_keptboard_test.cpp: a board kept when the system ended the board is offered at the
// next start, over the map, once; Y loads it, any other key leaves it where it is.
#include <utime.h>

#include "model/gamefile.h"
#include "shell/commandline.h"
#include "shell_fixture.h"

using namespace shelltest;
namespace fs = std::filesystem;

namespace {

// Do a and b hold the same pixels outside the box of n lines?
bool sameoutside(const picture& a, const picture& b, int n)
{
    const box r = linesboxof(n);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if ((x < r.left || x >= r.left + r.width || y < r.top || y >= r.top + r.height) &&
                a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

std::vector<std::string> offerof(const std::string& shown)
{
    std::vector<std::string> lines =
        wraplines("The board was ended with changes, which were kept in " + shown + ".");
    lines.push_back("");
    lines.push_back("Load them now (y/n)?");
    return lines;
}

class keptboard : public ::testing::Test {
protected:
    kxtest::scratchfolder here;
    std::optional<kxtest::envsetting> state;
    std::string opening, kept;

    void SetUp() override
    {
        kxtest::copydataset(KX_DATA_DIR, here.path);
        state.emplace("XDG_STATE_HOME", (here.path / "state").string().c_str());
        scriptreset();
        resetboard();
        ASSERT_GT(readgamefile("atstart.gmf"), 0);
        opening = gamefiletext();
        object[171] = 9, spritex[171] = 79, spritey[171] = 81, spriteon[171] = 1;
        kept = gamefiletext();
        ASSERT_TRUE(writegamefile("unsaved.gmf"));
    }

    static void start(const std::string& script, const std::string& game = "")
    {
        scriptreset();
        resetboard();
        startgame = game;
        std::string error;
        ASSERT_TRUE(scriptload(script, &error)) << error;
        staticinit();
        boardmain();
    }
};

} // namespace

TEST_F(keptboard, IsOfferedOverTheMapOnceAndYLoadsIt)
{
    start("key space\nshot offer.png\nkey y\nshot loaded.png\nkey esc\nkey y");
    const picture offer = readpng("offer.png");
    EXPECT_TRUE(linesshown(offer, offerof("unsaved.gmf")));
    EXPECT_EQ(gamefiletext(), kept);
    EXPECT_FALSE(boardchanged()) << "the board is the kept file's: nothing to keep again";
    EXPECT_FALSE(linesshown(readpng("loaded.png"), offerof("unsaved.gmf")));

    // Offered once: the next start shows the opening, which the offer stood over.
    start("key space\nshot plain.png\nkey esc\nkey y");
    const picture plain = readpng("plain.png");
    EXPECT_FALSE(linesshown(plain, offerof("unsaved.gmf")));
    EXPECT_TRUE(sameoutside(offer, plain, int(offerof("unsaved.gmf").size())));
    EXPECT_EQ(gamefiletext(), opening);

    // Kept again (another board under the same name): offered again.
    object[172] = 17, spritex[172] = 90, spritey[172] = 80, spriteon[172] = 1;
    ASSERT_TRUE(writegamefile("unsaved.gmf"));
    const std::string again = gamefiletext();
    start("key space\nshot again.png\nkey y\nkey esc\nkey y");
    EXPECT_TRUE(linesshown(readpng("again.png"), offerof("unsaved.gmf")));
    EXPECT_EQ(gamefiletext(), again);
}

// The newest is offered first, the others at the next starts; one kept in the state folder
// is named by its path. Any key but Y leaves the board and the file as they were. Files of
// other names, folders, and a game named on the command line are never offered over.
TEST_F(keptboard, TheNewestFirstAndOnlyKeptNamesAndNoKeyButYLoads)
{
    const fs::path statekept = here.path / "state" / "kxboard" / "unsaved3.gmf";
    fs::create_directories(statekept.parent_path());
    ASSERT_TRUE(writegamefile(statekept.string().c_str()));
    for (const char* other : {"unsaved01.gmf", "unsaved.gmf.txt", "unsaved1000.gmf", "kept.gmf"})
        ASSERT_TRUE(writegamefile(other));
    fs::create_directory("unsaved2.gmf");
    // unsaved.gmf is the older of the two kept boards.
    utimbuf old = {1000000000, 1000000000};
    ASSERT_EQ(utime("unsaved.gmf", &old), 0);

    start("key space\nshot named.png\nkey esc\nkey y", (here.path / "kept.gmf").string());
    EXPECT_FALSE(linesshown(readpng("named.png"), offerof(statekept.string())));
    EXPECT_FALSE(fs::exists("state/kxboard/offered")) << "not offered, so not noted";

    for (const std::string& shown : {statekept.string(), std::string("unsaved.gmf")}) {
        start("key space\nshot offer.png\nkey n\nkey esc\nkey y");
        EXPECT_TRUE(linesshown(readpng("offer.png"), offerof(shown))) << shown;
        EXPECT_EQ(gamefiletext(), opening);
    }
    start("key space\nshot plain.png\nkey esc\nkey y");
    EXPECT_FALSE(linesshown(readpng("plain.png"), offerof("unsaved.gmf")));
    EXPECT_EQ(kxtest::readfile("unsaved.gmf"), kept);
    EXPECT_EQ(kxtest::readfile(statekept), kept);
}

// An unsaved.gmf that is a link (to a player's game, say) is no board the board kept, and is
// never offered; one the board did keep is offered still.
TEST_F(keptboard, ALinkOfAKeptNameIsNotOffered)
{
    fs::rename("unsaved.gmf", "turn5.gmf");
    fs::create_symlink("turn5.gmf", "unsaved.gmf");
    start("key space\nshot plain.png\nkey esc\nkey y");
    EXPECT_FALSE(linesshown(readpng("plain.png"), offerof("unsaved.gmf")));
    EXPECT_EQ(gamefiletext(), opening);
    kxtest::writefile("unsaved1.gmf", kept);
    start("key space\nshot offer.png\nkey n\nkey esc\nkey y");
    EXPECT_TRUE(linesshown(readpng("offer.png"), offerof("unsaved1.gmf")));
}

// Where the state folder takes no file, the offer says that it cannot be noted and so comes
// again at every start.
TEST_F(keptboard, AnOfferThatCannotBeNotedSaysSo)
{
    kxtest::writefile("state", "a file where the state folder would be\n");
    const std::string statekxboard = (here.path / "state" / "kxboard").string();
    std::vector<std::string> said =
        wraplines("The board was ended with changes, which were kept in unsaved.gmf.");
    said.push_back("");
    for (const std::string& l : wraplines("This offer cannot be noted in " + statekxboard +
                                          ", which takes no file: it is made again at every start."))
        said.push_back(l);
    said.push_back("");
    said.push_back("Load them now (y/n)?");
    for (int run = 0; run < 2; ++run) {
        start("key space\nshot offer.png\nkey n\nkey esc\nkey y");
        EXPECT_TRUE(linesshown(readpng("offer.png"), said)) << run;
    }
}
