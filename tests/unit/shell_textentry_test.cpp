// Keyboard polling, the wait for a key or button, and the file-name entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/state.h"
#include "platform/scripted/script.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/shell.h"

namespace {

// Each test starts from an empty script and a reset board. A second run() in the same test resets
// neither, so the state the first script left carries over.
class textentry : public ::testing::Test {
protected:
    void SetUp() override
    {
        scriptreset();
        resetboard();
    }
    static void run(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(scriptload(script, &error)) << error;
    }
};

TEST_F(textentry, ScanKeyKeepsTheLastCharacterAndFollowsShift)
{
    run("key a\nshift left\nkey up\nshift none\n");
    scankey();
    EXPECT_EQ(input, 0x1E);
    EXPECT_EQ(inputasci, 'a');
    EXPECT_EQ(move, 10);
    // The count bounds the wait: if the Up key never came, the loop would stop after 100 polls and
    // the checks below would fail instead of hanging.
    int polls = 0;
    do
        scankey(); // the board waits: "shift left" comes, then the Up key
    while (input == 0 && ++polls < 100);
    // Up has a scan code but no character, so inputasci drops from 'a' to 0. With Shift down, move
    // is 50 instead of 10.
    EXPECT_EQ(input, 0x48);
    EXPECT_EQ(inputasci, 0);
    EXPECT_EQ(shift, 2);
    EXPECT_EQ(move, 50);
    for (int n = 0; n <= scriptquietpolls; ++n)
        scankey(); // no key: input 0, the character kept, Shift let go
    EXPECT_EQ(input, 0);
    EXPECT_EQ(inputasci, 0);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(move, 10);

    // The 0 kept after Up looks the same as a cleared character; 'b' still there after an empty
    // poll tells the two apart.
    run("key b\n");
    scankey();
    scankey();
    EXPECT_EQ(input, 0);
    EXPECT_EQ(inputasci, 'b');
}

TEST_F(textentry, ClickEndsOnAnyKeyOrTheLeftButtonOnly)
{
    run("key f3\n");
    click();
    EXPECT_EQ(input, 0);
    EXPECT_EQ(scriptkeysqueued(), 0);

    // The right button's press and release must not end the wait: if they did, "down" would still
    // be pending in the script.
    run("move 100 50\nrdown\nrup\nwait 5\ndown\n");
    click();
    EXPECT_EQ(mbutton1, 1); // the press is not waited out
    EXPECT_EQ(mousex, 100);
    EXPECT_EQ(mousey, 50);
    EXPECT_EQ(scriptpending(), 0);
}

TEST_F(textentry, GetTextAcceptsFileNameCharactersOnly)
{
    struct row {
        const char* keys; // what is typed
        const char* text; // what the entry keeps
        int outvalue;
    };
    // Capitals, spaces, '_', ':' and '\' are dropped, so "My Game" leaves "yame". The thirteenth
    // letter is refused, while a backspace at twelve makes room for z. Esc gives 2 but keeps what
    // was typed.
    const row rows[] = {
        {"type game1.gmf\nkey enter\n", "game1.gmf", 1},
        {"type My Game\nkey enter\n", "yame", 1},
        {"type a-b/c.d_e:f\\g\nkey enter\n", "a-b/c.defg", 1},
        {"type abcdefghijklm\nkey enter\n", "abcdefghijkl", 1},
        {"type abcdefghijkl\nkey backspace\nkey z\nkey enter\n", "abcdefghijkz", 1},
        {"key backspace\nkey backspace\ntype x\nkey enter\n", "x", 1},
        {"key enter\n", "", 1},
        {"type half\nkey esc\n", "half", 2},
        {"key f1\nkey left\ntype ok\nkey enter\n", "ok", 1},
    };
    for (const row& r : rows) {
        scriptreset();
        run(r.keys);
        gettext();
        EXPECT_STREQ(text, r.text) << r.keys;
        EXPECT_EQ(outvalue, r.outvalue) << r.keys;
    }
}

TEST_F(textentry, GetTextShowsTheLineInItsField)
{
    // The fill of 9 is neither field colour, so an unpainted pixel inside the field, or a painted
    // one just beside it, shows up.
    std::memset(screensafe, 9, sizeof screensafe);
    run("type ab\nkey enter\n");
    gettext();
    int lit = 0;
    for (int y = 94; y < 104; ++y)
        for (int x = 64; x < 244; ++x) {
            uint8_t v = screensafe[y * 320 + x];
            EXPECT_TRUE(v == 128 || v == 15) << x << "," << y;
            lit += v == 15;
        }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(screensafe[94 * 320 + 63], 9);
    EXPECT_EQ(screensafe[94 * 320 + 244], 9);
    EXPECT_EQ(std::memcmp(screen, screensafe, screenbytes), 0);
}

TEST_F(textentry, PromptCopiesTheNameWhicheverWayItEnds)
{
    run("type kept\nkey esc\n");
    // Callers must go by the result, since Esc has already overwritten filename.
    EXPECT_FALSE(filenameprompt(60, 80, 210, 30, "Enter save game filename.", nullptr));
    EXPECT_STREQ(filename, "kept");
    run("type abcdefghijkl\nkey enter\n");
    EXPECT_TRUE(filenameprompt(60, 70, 210, 40, "Enter Japan", "save turn filename."));
    EXPECT_STREQ(filename, "abcdefghijkl");
}

} // namespace
