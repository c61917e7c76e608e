// shell_ending_test.cpp: the board asked by the system to end keeps its changes in a new
// unsaved.gmf, never over another file, and says where in one line.
#include <grp.h>
#include <unistd.h>

#include <filesystem>

#include "model/gamefile.h"
#include "shell/carry.h"
#include "shell/commands.h"
#include "reliability_fixture.h"
#include "shell_fixture.h"

using namespace shelltest;
namespace fs = std::filesystem;

namespace {

using ending = shellboard;

std::string endnow()
{
    testing::internal::CaptureStderr();
    saveonend();
    return testing::internal::GetCapturedStderr();
}

TEST_F(ending, ChangesGoToTheNextFreeUnsavedFileAndAreNamed)
{
    put(1, 9, 30, 40);
    keepboard();
    EXPECT_EQ(endnow(), "");
    EXPECT_EQ(scratch->entries(), "") << "no changes, no file";

    put(2, 17, 60, 40);
    const std::string board = gamefiletext();
    EXPECT_EQ(endnow(), "kxtests: asked to end: the board's changes are saved in " +
                            (folder / "unsaved.gmf").string() + "\n");
    EXPECT_EQ(readfile("unsaved.gmf"), board);

    // Taken names are passed by, whatever holds them: a file, a folder, a link to nothing.
    fs::create_directory("unsaved1.gmf");
    fs::create_symlink("nowhere", "unsaved2.gmf");
    put(3, 25, 90, 40);
    EXPECT_EQ(endnow(), "kxtests: asked to end: the board's changes are saved in " +
                            (folder / "unsaved3.gmf").string() + "\n");
    EXPECT_EQ(readfile("unsaved.gmf"), board);
    EXPECT_EQ(readfile("unsaved3.gmf"), gamefiletext());
    EXPECT_FALSE(fs::exists("nowhere"));
    EXPECT_EQ(scratch->entries(),
              "unsaved.gmf unsaved.log unsaved1.gmf unsaved2.gmf unsaved3.gmf unsaved3.log")
        << "each with its game log";
}

// A piece being carried is the board's where it was picked up: carrying alone is no change,
// and a recovery file holds it shown.
TEST_F(ending, ACarriedPieceIsKeptWhereItWasPickedUp)
{
    put(4, 12, 30, 40);
    keepboard();
    indragmode = 1;
    carriedslot = 4;
    spriteon[4] = 0;
    EXPECT_EQ(endnow(), "");
    put(5, 13, 60, 40);
    spriteon[4] = 0;
    endnow();
    ASSERT_EQ(readgamefile("unsaved.gmf"), 4 * maxnoofsprites);
    EXPECT_EQ(spriteon[4], 1);
    EXPECT_EQ(spritex[4], 30);
}

// A folder that takes no file (one that may not be written, or is gone) passes the board on
// to the state folder, then the home folder, then the temporary folder, the first that takes
// it, and says where; with none, it says so. Each case runs in a child, which as root first
// becomes the unprivileged user, for whom the folders marked so may not be written.
TEST_F(ending, AFolderThatTakesNoFilePassesTheBoardOnAndSaysWhere)
{
    put(2, 17, 60, 40);
    const std::string board = gamefiletext();
    fs::permissions(folder, fs::perms::all);
    const auto open = fs::perms::all, shut = fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::others_read | fs::perms::others_exec;
    const struct {
        bool state, home, temp; // may be written
        bool gone;              // the board's folder removed while it runs
        const char* keptin;     // where the board goes, "" nowhere
    } cases[] = {{true, true, true, false, "state/kxboard"},
                 {false, true, true, false, "home"},
                 {false, false, true, false, "temp"},
                 {false, false, false, false, ""},
                 {true, true, true, true, "state/kxboard"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keptin);
        for (const char* f : {"work", "state", "home", "temp"}) {
            fs::remove_all(f);
            fs::create_directory(f);
        }
        fs::permissions("work", shut);
        fs::permissions("state", c.state ? open : shut);
        fs::permissions("home", c.home ? open : shut);
        fs::permissions("temp", c.temp ? open : shut);
        kxtest::envsetting state("XDG_STATE_HOME", (folder / "state").c_str());
        kxtest::envsetting home("HOME", (folder / "home").c_str());
        kxtest::envsetting temp("TMPDIR", (folder / "temp").c_str());
        testing::internal::CaptureStderr();
        const int status = reliabilitytest::inchild([&] {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                return 21;
            if (chdir("work") != 0)
                return 22;
            notefolder();
            if (c.gone && rmdir((folder / "work").c_str()) != 0)
                return 23;
            saveonend();
            return 0;
        });
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string work = (folder / "work").string();
        if (*c.keptin) {
            const fs::path kept = folder / c.keptin / "unsaved.gmf";
            EXPECT_EQ(said, "kxtests: asked to end: the board's changes are saved in " + kept.string() +
                                ", as " + work + " takes no file\n");
            EXPECT_EQ(readfile(kept), board);
        } else {
            EXPECT_EQ(said, "kxtests: asked to end: the board's changes could not be saved in " + work +
                                ", nor in " + (folder / "state/kxboard").string() +
                                ", the home folder or the temporary folder\n");
        }
        EXPECT_FALSE(fs::exists("work/unsaved.gmf"));
    }
}

} // namespace
