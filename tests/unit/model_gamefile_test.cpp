// The game file: its exact text, the reading rules, the messages, and saves that fail.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "model/gamefile.h"
#include "model/safefile.h"
#include "screen/text.h"
#include "model_fixture.h"

using namespace modeltest;

namespace {

class GameFile : public board {
protected:
    // Marks every field with a value no file below holds, to see which ones a load touched.
    static void markall()
    {
        for (int i = 0; i < maxnoofsprites; ++i) {
            object[i] = -7;
            spritex[i] = -7;
            spritey[i] = -7;
            spriteon[i] = -7;
        }
    }
    static int load(const std::string& s)
    {
        return readgamedata(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    static std::vector<int> slot(int i) { return {object[i], spritex[i], spritey[i], spriteon[i]}; }

    static std::string zeros(int count)
    {
        std::string s;
        for (int n = 0; n < count; ++n)
            s += "0 ";
        return s;
    }
};

// Makes writes to regular files fail past limit bytes for as long as it lives.
class filesizelimit {
public:
    explicit filesizelimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldhandler = signal(SIGXFSZ, SIG_IGN);
        rlimit now = old;
        now.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~filesizelimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldhandler);
    }

private:
    rlimit old{};
    sighandler_t oldhandler;
};

} // namespace

TEST_F(GameFile, TextOfEmptyAndSmallBoards)
{
    EXPECT_EQ(gamefiletext(), zeros(4000));
    EXPECT_EQ(gamefiletext().size(), 8000u);

    object[1] = 1;
    spritex[1] = 70;
    spritey[1] = 22;
    spriteon[1] = 1;
    object[999] = -5; // values a game file brought in are written back as they are
    spritex[999] = -32768;
    spritey[999] = 32767;
    EXPECT_EQ(gamefiletext(), "0 0 0 0 1 70 22 1 " + zeros(998 * 4 - 4) + "-5 -32768 32767 0 ");
}

TEST_F(GameFile, ReadingRules)
{
    struct {
        const char* what;
        std::string data;
        int fields;
        std::vector<int> slot0, slot1;
    } cases[] = {
        {"the six-number file", "1 70 22 1 9 100 ", 6, {1, 70, 22, 1}, {9, 100, -7, -7}},
        {"CR LF", "1\r\n70\r\n22\r\n1\r\n9\r\n100\r\n", 6, {1, 70, 22, 1}, {9, 100, -7, -7}},
        {"LF and tabs", "1\n\n70\t\t22\v1\f9 \t\n100", 6, {1, 70, 22, 1}, {9, 100, -7, -7}},
        {"byte 26 ends the data", "1 70 22\x1a 1 9 100", 3, {1, 70, 22, -7}, {-7, -7, -7, -7}},
        {"CR inside a number is dropped", "1 7\r0 22 1", 4, {1, 70, 22, 1}, {-7, -7, -7, -7}},
        {"octal and hex", "010 0x1F 0X1f -010", 4, {8, 31, 31, -8}, {-7, -7, -7, -7}},
        {"signs", "+5 -5 -0 +0", 4, {5, -5, 0, 0}, {-7, -7, -7, -7}},
        {"low 16 bits of a 32-bit value",
         "70000 65535 -65536 4294967295",
         4,
         {4464, -1, 0, -1},
         {-7, -7, -7, -7}},
        {"malformed: a word stops the reading", "1 2 x 3 4", 2, {1, 2, -7, -7}, {-7, -7, -7, -7}},
        {"malformed: a lone sign stops it", "1 - 3", 1, {1, -7, -7, -7}, {-7, -7, -7, -7}},
        {"8 is no octal digit: 08 reads as 0 then 8", "08 5", 3, {0, 8, 5, -7}, {-7, -7, -7, -7}},
        {"empty", "", 0, {-7, -7, -7, -7}, {-7, -7, -7, -7}},
        {"blank only", " \r\n\t ", 0, {-7, -7, -7, -7}, {-7, -7, -7, -7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        markall();
        EXPECT_EQ(load(c.data), c.fields);
        EXPECT_EQ(slot(0), c.slot0);
        EXPECT_EQ(slot(1), c.slot1);
        EXPECT_EQ(slot(2), (std::vector<int>{-7, -7, -7, -7}));
    }
}

TEST_F(GameFile, AFullFileFillsEveryFieldAndIgnoresTheRest)
{
    std::string data;
    for (int n = 0; n < 4000; ++n)
        data += std::to_string(n % 300) + "\n";
    data += "123 456 garbage";
    markall();
    EXPECT_EQ(load(data), 4000);
    EXPECT_EQ(slot(0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(slot(999), (std::vector<int>{3996 % 300, 3997 % 300, 3998 % 300, 3999 % 300}));
}

TEST_F(GameFile, LoadAndSaveRoundTripOnePerLineToTheSingleLineForm)
{
    scratchfolder here;
    ASSERT_TRUE(writegamefile("empty.gmf"));
    EXPECT_EQ(readfile("empty.gmf"), zeros(4000)); // 8000 bytes, no line break
    std::filesystem::remove("empty.gmf");

    std::string oneperline;
    for (int n = 0; n < 4000; ++n)
        oneperline += std::to_string(n % 5 == 0 ? 300 + n % 77 : n % 2) + "\r\n";
    writefile("lines.gmf", oneperline);
    EXPECT_EQ(readgamefile("lines.gmf"), 4000);
    ASSERT_TRUE(writegamefile("out.gmf"));
    std::string expected;
    for (int n = 0; n < 4000; ++n)
        expected += std::to_string(n % 5 == 0 ? 300 + n % 77 : n % 2) + " ";
    EXPECT_EQ(readfile("out.gmf"), expected);
    EXPECT_EQ(here.entries(), "lines.gmf out.gmf") << "no file left over from the save";
    EXPECT_EQ(readgamefile("nothere.gmf"), -1);
}

TEST_F(GameFile, MessagesOfLoadAndSave)
{
    scratchfolder here;

    // Start-up: a present file loads without a message (no poll at all).
    writefile("atstart.gmf", "41 70 22 1");
    setfilename("atstart.gmf");
    drawreply = 0;
    loadgame();
    EXPECT_EQ(scriptpolls(), 0);
    EXPECT_EQ(slot(0), (std::vector<int>{41, 70, 22, 1}));

    // A missing file (or a folder) says so whatever drawreply holds, and the board stays.
    std::filesystem::create_directory("folder");
    for (int reply : {0, 1}) {
        ASSERT_TRUE(scriptload("key enter\n"));
        drawreply = reply;
        setfilename(reply ? "missing.gmf" : "folder");
        loadgame();
        EXPECT_STREQ(text, "File not found.");
        EXPECT_EQ(scriptpending(), 0);
        EXPECT_EQ(slot(0), (std::vector<int>{41, 70, 22, 1}));
    }

    // After start-up a load is confirmed, and a short file loads what it has.
    writefile("short.gmf", "9 100");
    ASSERT_TRUE(scriptload("key enter\n"));
    drawreply = 1;
    setfilename("short.gmf");
    loadgame();
    EXPECT_STREQ(text, "Game has been loaded.");
    EXPECT_EQ(slot(0), (std::vector<int>{9, 100, 22, 1}));

    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("saved.gmf");
    savegame();
    EXPECT_STREQ(text, "Game has been saved.");
    EXPECT_EQ(readfile("saved.gmf"), "9 100 22 1 " + zeros(3996));

    // An empty name (Enter on an empty prompt) cannot be loaded or saved.
    ASSERT_TRUE(scriptload("key enter\nkey enter\n"));
    setfilename("");
    loadgame();
    EXPECT_STREQ(text, "File not found.");
    savegame();
    EXPECT_STREQ(text, "Game could not be saved.");
    EXPECT_EQ(here.entries(), "atstart.gmf folder saved.gmf saved.log short.gmf"); // and its game log
}

// A file from which not one number can be read is no game: the board stays as it was and
// says so; one number is enough for a load, as short files have always loaded.
TEST_F(GameFile, NotAGameFileLeavesTheBoardAsItWas)
{
    scratchfolder here;
    put(9, 25);
    put(25, 16);
    piecestable before;
    takeboard(before);
    std::string binary = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < 300; ++i)
        binary += char((i * 37 + 11) % 256 | 0x80);
    writefile("empty.gmf", "");
    writefile("binary.gmf", binary);
    writefile("letters.gmf", "This is a letter to the other players, not a game.\n");
    writefile("blank.gmf", " \r\n\t\n");
    drawreply = 1;
    for (const char* name : {"empty.gmf", "binary.gmf", "letters.gmf", "blank.gmf"}) {
        ASSERT_TRUE(scriptload("key enter\n"));
        setfilename(name);
        loadgame();
        EXPECT_STREQ(text, "Not a game file.") << name;
        EXPECT_EQ(scriptpending(), 0) << name;
        piecestable after;
        takeboard(after);
        EXPECT_TRUE(sameboard(before, after)) << name;
        EXPECT_TRUE(boardchanged()) << name << ": a file that is no game is not what the board holds";
    }
    writefile("one.gmf", "12");
    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("one.gmf");
    loadgame();
    EXPECT_STREQ(text, "Game has been loaded.");
    EXPECT_EQ(object[0], 12);
    EXPECT_FALSE(boardchanged());

    // At start-up such a start file loads silently, as any start file does.
    ASSERT_TRUE(scriptload(""));
    drawreply = 0;
    setfilename("letters.gmf");
    loadgame();
    EXPECT_EQ(scriptpolls(), 0);
}

// The board knows whether it holds changes since it was last loaded or saved: a change
// shows, a save or a load takes it away, and changing it back takes it away too.
TEST_F(GameFile, ChangesSinceTheLastLoadOrSave)
{
    scratchfolder here;
    EXPECT_FALSE(boardchanged()) << "the empty board at start";
    put(9, 25);
    EXPECT_TRUE(boardchanged());
    drawreply = 1;
    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("a.gmf");
    savegame();
    EXPECT_FALSE(boardchanged());
    spritex[0] += 1;
    EXPECT_TRUE(boardchanged());
    spritex[0] -= 1;
    EXPECT_FALSE(boardchanged());
    object[0] = 0;
    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("readonly/b.gmf");
    savegame();
    EXPECT_STREQ(text, "Game could not be saved.");
    EXPECT_TRUE(boardchanged()) << "a failed save keeps nothing";
    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("a.gmf");
    loadgame();
    EXPECT_FALSE(boardchanged());
    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("missing.gmf");
    object[0] = 3;
    loadgame();
    EXPECT_TRUE(boardchanged()) << "a failed load keeps nothing";
}

TEST_F(GameFile, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    scratchfolder here;
    const std::string old = "1 70 22 1 ";
    writefile("old.gmf", old);
    object[5] = 9;

    {
        filesizelimit tiny(1000); // the 8000-byte save cannot be written completely
        ASSERT_TRUE(scriptload("key enter\n"));
        setfilename("old.gmf");
        savegame();
    }
    EXPECT_STREQ(text, "Game could not be saved.");
    EXPECT_EQ(readfile("old.gmf"), old);
    EXPECT_EQ(here.entries(), "old.gmf") << "the unfinished new file is removed";

    // Other saves that cannot be made: a folder of that name, a folder that is not there.
    std::filesystem::create_directory("folder.gmf");
    for (const char* name : {"folder.gmf", "nodir/x.gmf", "nodir/"}) {
        ASSERT_TRUE(scriptload("key enter\n"));
        setfilename(name);
        savegame();
        EXPECT_STREQ(text, "Game could not be saved.") << name;
    }
    EXPECT_EQ(here.entries(), "folder.gmf old.gmf");

    // The same name saves once it can.
    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("old.gmf");
    savegame();
    EXPECT_STREQ(text, "Game has been saved.");
    EXPECT_EQ(readfile("old.gmf"), gamefiletext());
}

TEST(SafeFile, ReplacesOnlyWhenComplete)
{
    scratchfolder here;
    writefile("a.txt", "old");
    std::filesystem::permissions("a.txt", std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_write |
                                              std::filesystem::perms::group_read);
    // Files of the names the board once gave its new files are a player's now, and stay.
    std::filesystem::create_directory("a.txt.new0");
    writefile("a.txt.new0/someone else's", "file");
    writefile("a.txt.new1", "mine");
    ASSERT_TRUE(writefilesafely("a.txt", "new", 3));
    EXPECT_EQ(readfile("a.txt"), "new");
    EXPECT_EQ(readfile("a.txt.new0/someone else's"), "file");
    EXPECT_EQ(std::filesystem::status("a.txt").permissions(), std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_write |
                                                                  std::filesystem::perms::group_read);
    ASSERT_TRUE(writefilesafely("empty.txt", "", 0));
    EXPECT_EQ(readfile("empty.txt"), "");
    EXPECT_EQ(readfile("a.txt.new1"), "mine");
    EXPECT_EQ(here.entries(), "a.txt a.txt.new0 a.txt.new1 empty.txt");
}
