// Saves that fail never lose the file they would replace: on a full disk, in a folder that
// may not be written, over a file that may not be written, and when the process dies in
// the middle of writing. Each case runs in a child process, which can mount a disk of its
// own or give up root (root ignores permissions), and answers with its exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/gamefile.h"
#include "model/rules.h"
#include "model/safefile.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "reliability_fixture.h"
#include "screen/text.h"
#include "shell/shell.h"

using namespace reliabilitytest;
using kxtest::entries;
namespace fs = std::filesystem;

namespace {

constexpr int skipped = 77;

const std::string oldgame = "1 70 22 1 9 100 50 1 ";
const std::string oldreport = "an earlier report\r\n";

void setfilename(const char* name)
{
    std::memset(filename, 0, sizeof filename);
    std::strncpy(filename, name, sizeof filename - 1);
}

// A board that differs from the old file, ready to be saved and reported.
void prepareboard()
{
    scriptreset();
    resetboard();
    for (int i = 1; i < 40; ++i) {
        object[i] = int16_t(i);
        spritex[i] = int16_t(3 * i);
        spritey[i] = int16_t(2 * i);
        spriteon[i] = 1;
    }
    nationup = 2;
    calculatemoney();
    createturn();
}

// savegame and saveturn onto the two names, each answering its message with a key: 0 when
// both said they failed, else which did not.
int saveboth(const char* game, const char* report)
{
    if (!scriptload("key enter\nkey enter\n"))
        return 10;
    setfilename(game);
    savegame();
    if (std::strcmp(text, "Game could not be saved.") != 0)
        return 11;
    setfilename(report);
    saveturn();
    if (std::strcmp(text, "Turn could not be saved.") != 0)
        return 12;
    return 0;
}

std::string failure(int status)
{
    if (WIFSIGNALED(status))
        return "the child was killed by signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
    case 0: return "";
    case 11: return "the game save did not say \"Game could not be saved.\"";
    case 12: return "the report did not say \"Turn could not be saved.\"";
    default: return "the child failed to set up (" + std::to_string(WEXITSTATUS(status)) + ")";
    }
}

} // namespace

TEST(SafeSave, AFullDiskKeepsTheOldFilesAndSaysSo)
{
    scratchfolder here;
    fs::create_directory("disk");
    // The child mounts a small disk of its own (the mount vanishes with it), fills it, saves
    // onto it, checks what the disk then holds and answers with its status.
    const int status = inchild([&]() -> int {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("kxfull", (here.path / "disk").c_str(), "tmpfs", 0, "size=64k") != 0)
            return skipped; // no right to mount here: not root, or a confined container
        if (chdir((here.path / "disk").c_str()) != 0)
            return 20;
        writefile("old.gmf", oldgame);
        writefile("old.txt", oldreport);
        {
            std::FILE* filler = std::fopen("filler", "wb");
            static char block[4096];
            while (filler && std::fwrite(block, 1, sizeof block, filler) == sizeof block &&
                   std::fflush(filler) == 0) {
            }
            if (filler)
                std::fclose(filler);
        }
        prepareboard();
        int result = saveboth("old.gmf", "old.txt");
        if (result == 0 && (readfile("old.gmf") != oldgame || readfile("old.txt") != oldreport))
            result = 30;
        if (result == 0 && entries(".") != "filler old.gmf old.txt")
            result = 31; // an unfinished new file left behind
        return result;
    });
    if (WIFEXITED(status) && WEXITSTATUS(status) == skipped)
        GTEST_SKIP() << "cannot mount a small disk here (needs root outside a confined container)";
    EXPECT_EQ(failure(status), "");
    EXPECT_NE(WEXITSTATUS(status), 30) << "an old file was changed";
    EXPECT_NE(WEXITSTATUS(status), 31) << "an unfinished new file was left on the disk";
}

TEST(SafeSave, AFolderOrFileThatMayNotBeWrittenKeepsTheOldFilesAndSaysSo)
{
    scratchfolder here;
    fs::permissions(here.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    // A folder no one but its owner may write, holding files anyone may write: a save can
    // neither put its new file beside them nor, so, replace them.
    fs::create_directory("shut");
    writefile("shut/old.gmf", oldgame);
    writefile("shut/old.txt", oldreport);
    fs::permissions("shut/old.gmf", fs::perms::all);
    fs::permissions("shut/old.txt", fs::perms::all);
    fs::permissions("shut", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // An open folder holding files no one may write.
    fs::create_directory("open");
    fs::permissions("open", fs::perms::all);
    writefile("open/old.gmf", oldgame);
    writefile("open/old.txt", oldreport);
    fs::permissions("open/old.gmf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions("open/old.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const int status = inchild([&]() -> int {
        // Root may write anything: the child becomes the unprivileged user first.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return 21;
        prepareboard();
        if (chdir((here.path / "shut").c_str()) != 0)
            return 22;
        if (int r = saveboth("old.gmf", "old.txt"))
            return r;
        if (chdir((here.path / "open").c_str()) != 0)
            return 23;
        return saveboth("old.gmf", "old.txt");
    });
    EXPECT_EQ(failure(status), "");
    for (const char* folder : {"shut", "open"}) {
        EXPECT_EQ(readfile(here.path / folder / "old.gmf"), oldgame) << folder;
        EXPECT_EQ(readfile(here.path / folder / "old.txt"), oldreport) << folder;
        EXPECT_EQ(entries(here.path / folder), "old.gmf old.txt") << folder;
    }
}

TEST(SafeSave, DyingInTheMiddleOfASaveLeavesTheOldGameWhole)
{
    scratchfolder here;
    writefile("old.gmf", oldgame);
    // The limit lets the save write 1000 of its 8000 bytes; the next write kills the process,
    // as a crash or a power cut would end it.
    const int status = inchild([&]() -> int {
        prepareboard();
        signal(SIGXFSZ, SIG_DFL);
        rlimit limit{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 24;
        if (!scriptload("key enter\n"))
            return 10;
        setfilename("old.gmf");
        savegame();
        return 25; // not reached: the save cannot complete
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << failure(status);
    EXPECT_EQ(readfile("old.gmf"), oldgame);

    // What the killed save had written: its own new file, of a name no player can type (and
    // the game log, which goes first, and which a load takes only as far as old.gmf's board).
    EXPECT_TRUE(fs::exists("old.log"));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename() != "old.log")
            left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1], "old.gmf");
    EXPECT_TRUE(isnewfilename(left[0])) << left[0];
    EXPECT_EQ(left[0].rfind(".old.gmf~kxboard-new-", 0), 0u) << left[0];

    // The next save, in a whole process, replaces it completely and takes the leftover away.
    prepareboard();
    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("old.gmf");
    savegame();
    EXPECT_STREQ(text, "Game has been saved.");
    EXPECT_EQ(readfile("old.gmf"), gamefiletext());
    EXPECT_EQ(entries("."), "old.gmf old.log"); // and its game log
}

// A save through a symbolic link writes the file it leads to, in that file's own folder (a
// game linked into a shared or synced folder), and the link stays a link.
TEST(SafeSave, ASaveThroughALinkReplacesItsTargetThereAndKeepsTheLink)
{
    scratchfolder here;
    fs::create_directories("shared/deep");
    fs::create_directory("board");
    writefile("shared/deep/game.gmf", oldgame);
    fs::create_symlink("../shared/deep/game.gmf", "board/link.gmf");     // relative to its folder
    fs::create_symlink("link.gmf", "board/again.gmf");                   // a link to the link
    fs::create_symlink(here.path / "shared/new.gmf", "board/fresh.gmf"); // to no file yet
    fs::create_symlink(here.path / "shared/deep/game.gmf", "board/report.txt");
    prepareboard();
    ASSERT_EQ(chdir("board"), 0);
    struct {
        const char* name;
        std::string target;
    } const cases[] = {
        {"link.gmf", "shared/deep/game.gmf"},
        {"again.gmf", "shared/deep/game.gmf"},
        {"fresh.gmf", "shared/new.gmf"},
    };
    for (const auto& c : cases) {
        object[1] = int16_t(object[1] % 57 + 1); // each save differs from the one before
        EXPECT_TRUE(writegamefile(c.name)) << c.name;
        EXPECT_TRUE(fs::is_symlink(c.name)) << c.name;
        EXPECT_EQ(readfile(here.path / c.target), gamefiletext()) << c.name;
    }
    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("report.txt");
    saveturn();
    EXPECT_STREQ(text, "Turn has been saved.");
    EXPECT_EQ(readfile(here.path / "shared/deep/game.gmf").substr(0, 39), std::string(turntext[0], 39));
    ASSERT_EQ(chdir(here.path.c_str()), 0);
    EXPECT_EQ(entries("board"), "again.gmf fresh.gmf link.gmf report.txt");
    EXPECT_EQ(entries("shared"), "deep new.gmf");
    EXPECT_EQ(entries("shared/deep"), "game.gmf");
}

// What a save killed midway leaves (its own new file) goes at the next save of that name and
// at the board's start, once its writer has ended; nothing else ever does: not a player's file
// that looks like the board's old leftovers, not a new file still being written (its process
// alive, or its lock held), not a near name, a folder, a link or a FIFO.
TEST(SafeSave, LeftoversOfKilledSavesGoAndNothingElse)
{
    scratchfolder here;
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string d = std::to_string(dead), alive = std::to_string(getpid());
    const std::vector<std::string> leftovers = {".a.gmf~kxboard-new-" + d + "-abc123",
                                                ".b.txt~kxboard-new-" + d + "-ZZZZZZ"};
    const std::vector<std::string> kept = {"a.gmf.new0",
                                           "turn5.new1",
                                           "notes.new2",
                                           "letter.txt.new0",
                                           ".a.gmf~kxboard-new-" + alive + "-abc123", // being written
                                           ".a.gmf~kxboard-new-" + d + "-locked",     // its lock held
                                           "a.gmf~kxboard-new-" + d + "-abc123",
                                           ".a.gmf~kxboard-new-" + d + "-abc12",
                                           ".a.gmf~kxboard-new-" + d + "-abc1234",
                                           ".a.gmf~kxboard-new-x" + d + "-abc123",
                                           ".a.gmf~kxboard-old-" + d + "-abc123"};
    const std::string folder = ".c.gmf~kxboard-new-" + d + "-folder",
                      link = ".d.gmf~kxboard-new-" + d + "-linked",
                      fifo = ".e.gmf~kxboard-new-" + d + "-piping";
    int locked = -1;
    auto make = [&] {
        for (const auto& n : leftovers)
            writefile(n, "1 2 3 ");
        for (const auto& n : kept)
            writefile(n, "mine");
        fs::create_directories(folder);
        if (!fs::is_symlink(link))
            fs::create_symlink("a.gmf.new0", link);
        if (!fs::exists(fifo)) {
            ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        }
        if (locked < 0) {
            locked = open(kept[5].c_str(), O_RDONLY);
            ASSERT_EQ(flock(locked, LOCK_EX), 0);
        }
    };
    auto all = [&](bool withleftovers) {
        std::vector<std::string> names = kept;
        names.insert(names.end(), {folder, link, fifo});
        if (withleftovers)
            names.insert(names.end(), leftovers.begin(), leftovers.end());
        return names;
    };
    auto listing = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        std::string out;
        for (const auto& n : names)
            out += (out.empty() ? "" : " ") + n;
        return out;
    };
    make();
    prepareboard();
    ASSERT_TRUE(writegamefile("a.gmf"));
    std::vector<std::string> now = all(false);
    now.push_back("a.gmf");
    now.push_back(leftovers[1]); // another name's: not this save's to take
    EXPECT_EQ(entries("."), listing(now));
    for (const auto& n : kept)
        EXPECT_EQ(readfile(n), "mine") << n;

    // At the start the leftovers of every name go.
    make();
    removesaveleftovers(".");
    now = all(false);
    now.push_back("a.gmf");
    EXPECT_EQ(entries("."), listing(now));
    close(locked);
}

// A save through a loop of links, or onto a FIFO, is refused at once (nothing waits for a
// reader), and the links and the FIFO stay as they were.
TEST(SafeSave, ALoopOfLinksOrAFifoIsRefusedAndStays)
{
    scratchfolder here;
    fs::create_symlink("b.gmf", "a.gmf");
    fs::create_symlink("a.gmf", "b.gmf");
    fs::create_symlink("self.txt", "self.txt");
    ASSERT_EQ(mkfifo("pipe.gmf", 0600), 0);
    ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
    prepareboard();
    EXPECT_EQ(failure(inchild([] { return saveboth("a.gmf", "self.txt"); })), "");
    EXPECT_EQ(failure(inchild([] { return saveboth("pipe.gmf", "pipe.txt"); })), "");
    EXPECT_EQ(fs::read_symlink("a.gmf"), "b.gmf");
    EXPECT_EQ(fs::read_symlink("b.gmf"), "a.gmf");
    EXPECT_EQ(fs::read_symlink("self.txt"), "self.txt");
    EXPECT_EQ(fs::status("pipe.gmf").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status("pipe.txt").type(), fs::file_type::fifo);
    EXPECT_EQ(entries("."), "a.gmf b.gmf pipe.gmf pipe.txt self.txt");
}

// A name that leads to an open file of the process (/dev/stdout, /dev/fd/N) is that open file:
// a save that may write into such things appends where the descriptor was opened to append,
// one that may not (the board's S and F5) refuses, and neither replaces the file behind it
// with a file of its name.
TEST(SafeSave, ADescriptorsNameIsItsOpenFileNeverReplaced)
{
    scratchfolder here;
    writefile("out.txt", "earlier\n");
    const int fd = open("out.txt", O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat before = {};
    ASSERT_EQ(fstat(fd, &before), 0);
    const std::string name = "/dev/fd/" + std::to_string(fd);
    const std::string own = "/proc/self/fd/" + std::to_string(fd);
    EXPECT_FALSE(writefilesafely(name.c_str(), "later\n", 6));
    EXPECT_TRUE(writefilesafely(name.c_str(), "later\n", 6, specialfile::writeinto));
    EXPECT_TRUE(writefilesafely(own.c_str(), "last\n", 5, specialfile::writeinto));
    // Another process's descriptor is not this one's to write.
    EXPECT_FALSE(writefilesafely("/proc/1/fd/1", "x", 1, specialfile::writeinto));
    close(fd);
    struct stat after = {};
    ASSERT_EQ(stat("out.txt", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(readfile("out.txt"), "earlier\nlater\nlast\n");
    EXPECT_EQ(entries("."), "out.txt");
}

namespace {

// The append-only mark of a folder set or taken away; false where the system refuses (not
// root, or a file system without the mark).
bool markappendonly(const fs::path& folder, bool on)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool ok = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        close(fd);
    return ok;
}

} // namespace

// A folder that takes new files but lets none go (append-only) is refused before anything is
// written: each failed save would otherwise leave its new file there, one more at each try.
TEST(SafeSave, AnAppendOnlyFolderIsRefusedAndKeepsNoNewFile)
{
    scratchfolder here;
    fs::create_directory("ao");
    writefile("ao/old.gmf", oldgame);
    if (!markappendonly("ao", true))
        GTEST_SKIP() << "cannot mark a folder append-only here (needs root and a file system with the mark)";
    struct unmark {
        ~unmark() { markappendonly("ao", false); }
    } later;
    prepareboard();
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(writegamefile("ao/old.gmf"));
        EXPECT_EQ(writenewgamefile("ao/new.gmf"), -1);
        EXPECT_EQ(writenewfilestogether({{"ao/a.log", "a"}, {"ao/a.gmf", "b"}}), -1);
    }
    EXPECT_EQ(entries("ao"), "old.gmf");
    EXPECT_EQ(readfile("ao/old.gmf"), oldgame);
}
