// reliability_twoboards_test.cpp: two boards (and two kxturns) in one folder saving the same
// name at once each write a new file of their own: each save lands and says so, and the name
// holds one whole file, the last one renamed. Made deterministic by holding one process's
// rename() (a preloaded test tool) while the other saves; and a save syncs its new file
// before the rename and the folder after it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "model/safefile.h"
#include "reliability_fixture.h"
#include "shell_fixture.h"

using namespace reliabilitytest;
namespace fs = std::filesystem;

namespace {

// Starts program (its arguments after it) in folder with the settings added to its
// environment, its output to log; the child's process number.
pid_t spawn(const fs::path& folder, const std::vector<std::string>& settings, std::vector<std::string> argv,
            const fs::path& log)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (chdir(folder.c_str()) != 0)
        _exit(126);
    for (const std::string& s : settings)
        putenv(const_cast<char*>(s.c_str()));
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
    }
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

int exitof(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits (five seconds at most) until path is there.
bool appears(const fs::path& path)
{
    for (int i = 0; i < 500; ++i) {
        if (fs::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The settings that hold a process's rename onto name until hold/go is made.
std::vector<std::string> holding(const fs::path& hold, const std::string& name)
{
    return {"LD_PRELOAD=" KX_HOLDRENAME, "KX_HOLD_NAME=" + name, "KX_HOLD_DIR=" + hold.string(),
            // A sanitized program wants its runtime first of the libraries; the tool is harmless.
            "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
}

// The board's new files left in folder (there should be none once every save is done).
int newfiles(const fs::path& folder)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += isnewfilename(e.path().filename().string());
    return n;
}

class twoboards : public ::testing::Test {
protected:
    scratchfolder here;
    fs::path hold;
    void SetUp() override
    {
        kxtest::copydataset(KX_DATA_DIR, here.path);
        hold = here.path / "hold";
        fs::create_directory(hold);
    }
};

} // namespace

// Board A saves game.gmf (after its own a.gmf) and is held at the rename; board B meanwhile
// starts, saves the opening as game.gmf and quits; then A goes on. Both say "Game has been
// saved."; the file is B's game while A is held and A's game after.
TEST_F(twoboards, BothBoardsSaveTheSameNameAndTheLastRenameWins)
{
    kxtest::writefile("a.kxp",
                      "key space\nclick 188 185\nclick 316 162\nkey s\ntype a.gmf\nkey enter\nkey space\n"
                      "key s\ntype game.gmf\nkey enter\nshot a.png\nkey space\nkey esc\nkey y\n");
    kxtest::writefile("b.kxp",
                      "key space\nkey s\ntype game.gmf\nkey enter\nshot b.png\nkey space\nkey esc\nkey y\n");
    const pid_t a = spawn(here.path, holding(hold, "game.gmf"), {KX_KXPLAY, "a.kxp"}, here.path / "a.log");
    ASSERT_TRUE(appears(hold / "held")) << kxtest::readfile("a.log");
    EXPECT_EQ(exitof(spawn(here.path, {}, {KX_KXPLAY, "b.kxp"}, here.path / "b.log")), 0)
        << kxtest::readfile("b.log");
    EXPECT_EQ(kxtest::readfile("game.gmf"), kxtest::readfile("atstart.gmf")) << "B's game, whole";
    kxtest::writefile(hold / "go", "");
    EXPECT_EQ(exitof(a), 0) << kxtest::readfile("a.log");
    EXPECT_EQ(kxtest::readfile("game.gmf"), kxtest::readfile("a.gmf")) << "A's game, renamed last";
    EXPECT_NE(kxtest::readfile("a.gmf"), kxtest::readfile("atstart.gmf"));
    for (const char* shot : {"a.png", "b.png"})
        EXPECT_TRUE(shelltest::messageshown(shelltest::readpng(shot), "Game has been saved.")) << shot;
    EXPECT_EQ(newfiles(here.path), 0);
}

// The same for two kxturns writing one report, and a kxturn killed while it is held leaves
// the report it would have replaced as it was.
TEST_F(twoboards, TwoReportsToOneNameAndOneKilledMidway)
{
    const std::string game = "atstart.gmf";
    auto report = [&](const char* nation, const std::vector<std::string>& settings, const char* out) {
        return spawn(here.path, settings, {KX_KXTURN, "report", game, nation, out}, here.path / "turn.log");
    };
    ASSERT_EQ(exitof(report("1", {}, "uk.txt")), 0);
    ASSERT_EQ(exitof(report("2", {}, "ge.txt")), 0);

    const pid_t a = report("1", holding(hold, "out.txt"), "out.txt");
    ASSERT_TRUE(appears(hold / "held"));
    EXPECT_EQ(exitof(report("2", {}, "out.txt")), 0);
    EXPECT_EQ(kxtest::readfile("out.txt"), kxtest::readfile("ge.txt"));
    kxtest::writefile(hold / "go", "");
    EXPECT_EQ(exitof(a), 0);
    EXPECT_EQ(kxtest::readfile("out.txt"), kxtest::readfile("uk.txt"));
    EXPECT_EQ(newfiles(here.path), 0);

    // Killed while held: out.txt as it was, the new file left behind, and the next writer
    // (its writer gone) takes it away.
    fs::remove(hold / "held");
    fs::remove(hold / "go");
    const pid_t killed = report("2", holding(hold, "out.txt"), "out.txt");
    ASSERT_TRUE(appears(hold / "held"));
    kill(killed, SIGKILL);
    EXPECT_EQ(exitof(killed), 128 + SIGKILL);
    EXPECT_EQ(kxtest::readfile("out.txt"), kxtest::readfile("uk.txt"));
    EXPECT_EQ(newfiles(here.path), 1);
    EXPECT_EQ(exitof(report("2", {}, "out.txt")), 0);
    EXPECT_EQ(kxtest::readfile("out.txt"), kxtest::readfile("ge.txt"));
    EXPECT_EQ(newfiles(here.path), 0);
}

// The new file reaches the disk before it takes the name, and the folder after.
TEST_F(twoboards, ASaveSyncsItsNewFileBeforeTheRenameAndTheFolderAfter)
{
    const fs::path log = here.path / "calls.log";
    const pid_t p = spawn(here.path,
                          {"LD_PRELOAD=" KX_HOLDRENAME, "KX_CALL_LOG=" + log.string(),
                           "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"},
                          {KX_KXTURN, "report", "atstart.gmf", "1", "out.txt"}, here.path / "turn.log");
    ASSERT_EQ(exitof(p), 0);
    std::vector<std::string> calls;
    std::istringstream in(kxtest::readfile(log));
    for (std::string line; std::getline(in, line);)
        calls.push_back(line);
    ASSERT_EQ(calls.size(), 3u) << kxtest::readfile(log);
    const std::string newfile = calls[0].substr(calls[0].rfind('/') + 1);
    EXPECT_EQ(calls[0], "fsync " + (here.path / newfile).string());
    EXPECT_TRUE(isnewfilename(newfile)) << newfile;
    EXPECT_EQ(calls[1], "rename ./" + newfile + " out.txt");
    EXPECT_EQ(calls[2], "fsync " + here.path.string());
}

// A board killed at either rename of a save (its game log goes first, then its game file)
// leaves a game file and its own whole log: the next load finds the one with the other, up to
// the game as that file holds it, never a log cut off from its game.
TEST_F(twoboards, ASaveKilledAtEitherRenameLeavesTheGameWithItsWholeLog)
{
    auto listing = [&] { // kxturn log t1.gmf: its exit and what it printed
        const int code = exitof(spawn(here.path, {}, {KX_KXTURN, "log", "t1.gmf"}, here.path / "k.log"));
        return std::to_string(code) + ": " + kxtest::readfile("k.log");
    };
    const std::string turn = "click 188 185\nclick 316 162\nkey s\ntype t1.gmf\nkey enter\nkey space\n";
    const std::string load = "key space\nkey l\ntype t1.gmf\nkey enter\nkey space\n";
    for (const char* held : {"t1.log", "t1.gmf"}) {
        for (const char* f : {"t1.gmf", "t1.log", "hold/held", "hold/go"})
            fs::remove(f);
        kxtest::writefile("first.kxp", "key space\n" + turn + "key esc\nkey y\n");
        ASSERT_EQ(exitof(spawn(here.path, {}, {KX_KXPLAY, "first.kxp"}, here.path / "a.log")), 0);
        const std::string game = kxtest::readfile("t1.gmf"), first = listing();
        ASSERT_EQ(first.rfind("0: Loaded", 0), 0u) << first;

        // The second turn loads t1.gmf and saves it again, and is killed at the rename.
        kxtest::writefile("second.kxp", load + turn);
        const pid_t p = spawn(here.path, holding(hold, held), {KX_KXPLAY, "second.kxp"}, here.path / "b.log");
        ASSERT_TRUE(appears(hold / "held")) << held << kxtest::readfile("b.log");
        kill(p, SIGKILL);
        EXPECT_EQ(exitof(p), 128 + SIGKILL);
        EXPECT_EQ(kxtest::readfile("t1.gmf"), game) << held;
        // The first turn's log whole, and at most the second's load of t1.gmf: nothing of the
        // steps of the save that never reached its game file.
        const std::string shown = listing();
        EXPECT_TRUE(shown == first || shown == first + "Loaded t1.gmf, 171 pieces\n")
            << held << ": " << shown;

        // A load there and a save carry the history on from it.
        kxtest::writefile("third.kxp", load + turn + "key esc\nkey y\n");
        ASSERT_EQ(exitof(spawn(here.path, {}, {KX_KXPLAY, "third.kxp"}, here.path / "c.log")), 0);
        const std::string after = listing();
        EXPECT_EQ(after.rfind(first, 0), 0u) << held << ": " << after;
        EXPECT_NE(after, first);
    }
}

// A board the system ends keeps its changes as a save does, its game log first, then its game
// file: killed at either, it leaves no kept game file without its log (the next start offers
// no board, since none was kept), and the next board ended keeps its own pair there, the log
// left behind written over.
TEST_F(twoboards, AKeptBoardKilledAtEitherPlacingLeavesNoGameWithoutItsLog)
{
    kxtest::writefile("end.kxp", "key space\nclick 188 185\nclick 316 162\nshot placed.png\nwait 100000t\n");
    // The board started (held at name, or not when name is ""), the piece put down, then ended
    // by SIGTERM: its process number.
    auto ended = [&](const std::string& name) {
        for (const char* f : {"placed.png", "hold/held", "hold/go"})
            fs::remove(f);
        const pid_t p = spawn(here.path, name.empty() ? std::vector<std::string>{} : holding(hold, name),
                              {KX_KXPLAY, "end.kxp"}, here.path / "a.log");
        EXPECT_TRUE(appears("placed.png")) << kxtest::readfile("a.log");
        kill(p, SIGTERM);
        return p;
    };
    for (const char* held : {"unsaved.log", "unsaved.gmf"}) {
        const pid_t p = ended(held);
        ASSERT_TRUE(appears(hold / "held")) << held << kxtest::readfile("a.log");
        kill(p, SIGKILL);
        EXPECT_EQ(exitof(p), 128 + SIGKILL);
        EXPECT_FALSE(fs::exists("unsaved.gmf")) << held;
        EXPECT_EQ(fs::exists("unsaved.log"), std::string(held) == "unsaved.gmf") << held;
    }
    ASSERT_TRUE(fs::exists("unsaved.log")) << "the log the kill left";
    EXPECT_EQ(exitof(ended("")), 128 + SIGTERM) << kxtest::readfile("a.log");
    ASSERT_TRUE(fs::exists("unsaved.gmf")) << kxtest::readfile("a.log");
    EXPECT_EQ(exitof(spawn(here.path, {}, {KX_KXTURN, "log", "unsaved.gmf"}, here.path / "k.log")), 0);
    EXPECT_EQ(kxtest::readfile("k.log"),
              "Loaded atstart.gmf, 170 pieces\nSaved unsaved.gmf, 171 pieces, after 1 step:\n"
              "  UK infantry placed in Algeria\n");
    EXPECT_FALSE(fs::exists("unsaved1.gmf"));
}
