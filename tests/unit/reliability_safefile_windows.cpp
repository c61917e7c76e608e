// reliability_safefile_windows.cpp: the Windows forms of the safe save and the plain-file
// reader: moves over the old file, leftovers by their writer's process, devices, read-only
// files and UTF-8 names.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "model/safefile.h"
#include "scratch_folder.h"
#include "screen/plainfile.h"
#include "screen/widename.h"

namespace {

namespace fs = std::filesystem;
using kxtest::readfile;
using kxtest::writefile;

// Each test gets its own fixture, so `here` makes a new empty folder the current one before the
// body runs and removes it afterwards. That is why the tests can use bare relative names, and why
// entries() shows exactly what a save left behind.
class windowssave : public ::testing::Test {
protected:
    kxtest::scratchfolder here;
};

bool save(const char* name, const std::string& bytes, specialfile special = specialfile::refuse)
{
    return writefilesafely(name, bytes.data(), bytes.size(), special);
}

TEST_F(windowssave, ANewFileReplacesTheOldOneAndLeavesNothingBeside)
{
    writefile("game.gmf", "old");
    ASSERT_TRUE(save("game.gmf", "new bytes"));
    EXPECT_EQ(readfile("game.gmf"), "new bytes");
    // The same file named by its whole path has to be replaced too; a second entry, or a leftover
    // new file, would show in the listing below.
    ASSERT_TRUE(save((here.path / "game.gmf").string().c_str(), "by its whole path"));
    EXPECT_EQ(readfile("game.gmf"), "by its whole path");
    EXPECT_EQ(here.entries(), "game.gmf");
}

TEST_F(windowssave, AReadOnlyFileAFolderAndAMissingFolderAreRefused)
{
    writefile("kept.gmf", "keep me");
    SetFileAttributesW(L"kept.gmf", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(save("kept.gmf", "new"));
    SetFileAttributesW(L"kept.gmf", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readfile("kept.gmf"), "keep me");
    fs::create_directory("folder");
    EXPECT_FALSE(save("folder", "new"));
    // With the trailing separator there is no file name after the folder. The listing at the end
    // also shows that no refused save created "nowhere" or left a new file.
    EXPECT_FALSE(save("folder\\", "new"));
    EXPECT_FALSE(save("nowhere\\game.gmf", "new"));
    EXPECT_EQ(here.entries(), "folder kept.gmf");
}

TEST_F(windowssave, ADeviceIsWrittenIntoOnlyWhenAsked)
{
    // NUL discards what it is given, so the result and the empty folder are all there is to check.
    EXPECT_TRUE(save("NUL", "into the device", specialfile::writeinto));
    EXPECT_FALSE(save("NUL", "refused"));
    EXPECT_EQ(here.entries(), "");
}

TEST_F(windowssave, LeftoversGoOnlyWhenTheirWriterHasEndedAndNobodyHoldsThem)
{
    const std::string own = std::to_string(GetCurrentProcessId());
    const std::string gone = "4000000"; // no process has this number: Windows gives multiples of 4 far below
    // Four leftovers, each a different case: writer ended, writer alive (this process), writer
    // ended but file held, and no process number in the name. Only the first may go at once.
    writefile(".game.gmf~kxboard-new-" + gone + "-abcDE1", "left by a killed save");
    writefile(".game.gmf~kxboard-new-" + own + "-abcDE2", "being written");
    writefile(".game.gmf~kxboard-new-" + gone + "-abcDE3", "held");
    writefile(".other~kxboard-new-x-abcDE4", "no writer's number");
    // All three share flags are given so that this open handle does not itself forbid deletion;
    // what protects the file is the lock taken next.
    HANDLE held = CreateFileW(widename(".game.gmf~kxboard-new-" + gone + "-abcDE3").c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    OVERLAPPED at = {};
    // The zeroed OVERLAPPED starts the lock at offset 0, and the two MAXDWORD halves stretch it
    // over the largest range.
    ASSERT_TRUE(LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at));
    removesaveleftovers(".");
    // Closing the handle gives up the lock, so from here on the abcDE3 file counts as abandoned.
    CloseHandle(held);
    // The order depends on this process's number, compared as text: 1234 sorts before 4000000 but
    // 5678 after it. The expected names are therefore sorted and joined at run time, the way
    // entries() does it.
    auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& n : names)
            out += (out.empty() ? "" : " ") + n;
        return out;
    };
    EXPECT_EQ(here.entries(),
              sorted({".game.gmf~kxboard-new-" + gone + "-abcDE3", ".game.gmf~kxboard-new-" + own + "-abcDE2",
                      ".other~kxboard-new-x-abcDE4"}));
    // No explicit cleanup this time: saving game.gmf has to clear its own abandoned leftover.
    ASSERT_TRUE(save("game.gmf", "saved"));
    EXPECT_EQ(here.entries(),
              sorted({".game.gmf~kxboard-new-" + own + "-abcDE2", ".other~kxboard-new-x-abcDE4", "game.gmf"}))
        << "the held one's writer is gone and nobody holds it now";
}

TEST_F(windowssave, NewFilesTakeOnlyFreeNames)
{
    const std::string bytes = "first";
    EXPECT_EQ(writenewfilesafely("unsaved.gmf", bytes.data(), bytes.size()), 1);
    EXPECT_EQ(writenewfilesafely("unsaved.gmf", "second", 6), 0);
    EXPECT_EQ(readfile("unsaved.gmf"), "first");
    // One taken name refuses the whole group. The next call can succeed only if t6.gmf was not
    // left behind by this one.
    EXPECT_EQ(writenewfilestogether({{"t6.gmf", "game"}, {"unsaved.gmf", "log"}}), 0);
    EXPECT_EQ(writenewfilestogether({{"t6.gmf", "game"}, {"t6.log", "log"}}), 1);
    EXPECT_EQ(readfile("t6.log"), "log");
    EXPECT_EQ(here.entries(), "t6.gmf t6.log unsaved.gmf");
}

TEST_F(windowssave, NamesInUtf8AreTheFilesOfThoseNames)
{
    const char* name = "\xce\xa9mega-\xc3\xa4\xc3\xb6\xc3\xbc.gmf"; // Ωmega-äöü.gmf
    ASSERT_TRUE(save(name, "greek and german"));
    // The wide name is spelled out independently of the UTF-8 conversion, so a wrong decoding
    // shared by save and read would still be caught here.
    EXPECT_TRUE(fs::exists(fs::path(L"\u03a9mega-\u00e4\u00f6\u00fc.gmf")));
    std::string back;
    ASSERT_TRUE(readplainfile(name, 100, back));
    EXPECT_EQ(back, "greek and german");
}

TEST_F(windowssave, OnlyAPlainFileOpensForReading)
{
    fs::create_directory("folder");
    // Cleared first, so that EISDIR below can only come from this call.
    errno = 0;
    EXPECT_EQ(openplainfile("folder"), nullptr);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(openplainfile("NUL"), nullptr);
    EXPECT_EQ(openplainfile("CON"), nullptr);
    EXPECT_EQ(openplainfile("missing.gmf"), nullptr);
    writefile("a.gmf", "1 2 3");
    // An ordinary file must open, or the null results above could come from refusing everything.
    std::FILE* f = openplainfile("a.gmf");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

} // namespace
