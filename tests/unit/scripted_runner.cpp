// scripted_runner.cpp: how the scripted PC takes its script: lines, advancing rules, the two stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/script.h"
#include "screen/pc.h"

namespace {

struct scriptedrunner : ::testing::Test {
    void SetUp() override { scriptreset(); }
    void TearDown() override { scriptreset(); }

    static void load(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(scriptload(text, &error)) << error;
    }

    // One keyboard poll as the board makes it: the key read, or 0.
    static uint16_t pollkey() { return pckeywaiting() ? pcreadkey() : 0; }

    static int pollbuttons()
    {
        int x, y, b;
        pcmousestate(&x, &y, &b);
        return b;
    }

    // Keyboard polls, as a board waiting for a key makes them, until one is read (0 when
    // none comes in 100 polls); *empty counts the polls that answered with none.
    static uint16_t nextkey(int* empty = nullptr)
    {
        int n = 0;
        uint16_t key = 0;
        while ((key = pollkey()) == 0 && n < 100)
            n++;
        if (empty)
            *empty = n;
        return key;
    }
};

// Each line waits until the 8 polls before were answered with nothing new: no key waiting,
// the mouse as it was. A key read, a pointer or button answered that differs from the one
// before, each starts the count again.
TEST_F(scriptedrunner, ALineWaitsForEightPollsWithNothingNew)
{
    int empty = -1;
    load("key a\nkey b\n");
    EXPECT_EQ(pollkey(), 0x1e61); // a script loaded into a waiting board starts at once
    EXPECT_EQ(nextkey(&empty), 0x3062);
    EXPECT_EQ(empty, scriptquietpolls);

    // Mouse polls count as well, and a new pointer position is news.
    load("move 10 20\nkey b\n");
    EXPECT_EQ(pollbuttons(), 0); // takes the move and answers it: news
    for (int i = 0; i < scriptquietpolls / 2; i++)
        EXPECT_EQ(pollbuttons() + pollkey(), 0);
    EXPECT_EQ(pollkey(), 0x3062);

    // A key queued and not read is news at every keyboard poll.
    load("key a\nkey b\n");
    for (int i = 0; i < 50; i++)
        ASSERT_TRUE(pckeywaiting());
    EXPECT_EQ(pcreadkey(), 0x1e61);
    EXPECT_EQ(nextkey(&empty), 0x3062);
    EXPECT_EQ(empty, scriptquietpolls);
}

// A press is held until the mouse has answered it, and the line after it then waits for the
// board to go quiet; a release needs no answer (the next read of the mouse finds it up).
TEST_F(scriptedrunner, KeyAfterClickIsTakenOnlyOnceTheBoardHasReadTheMouse)
{
    load("click 100 50\nkey a\n");
    // A board reading only the keyboard takes the move and the press, and no more.
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(pollkey(), 0);
    int x, y, b;
    scriptmouse(&x, &y, &b);
    EXPECT_EQ(b, 1);
    pcmousestate(&x, &y, &b);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(b, 1);
    int empty = -1;
    EXPECT_EQ(nextkey(&empty), 0x1e61); // the release after 8 quiet polls, the key 8 after it
    EXPECT_EQ(empty, 2 * scriptquietpolls);
    scriptmouse(&x, &y, &b);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(scriptpending(), 0);
}

TEST_F(scriptedrunner, PressAndReleaseAreEachSeenByTheMouse)
{
    // However the polls of the keyboard and the mouse mix, the mouse sees every button line
    // in turn, each for the 8 polls before the next is taken.
    for (int keyboardpolls : {0, 1, 2, 7}) {
        load("down\nup\nrdown\ndown\nrup\nup\n");
        std::vector<int> seen;
        for (int i = 0; i < 200 && seen.size() < 6; i++) {
            for (int k = 0; k < keyboardpolls; k++)
                pollkey();
            int b = pollbuttons();
            if (seen.empty() || seen.back() != b)
                seen.push_back(b);
        }
        EXPECT_EQ(seen, (std::vector<int>{1, 0, 2, 3, 1, 0})) << keyboardpolls << " keyboard polls between";
    }
}

TEST_F(scriptedrunner, KeysOfALineAreAllReadBeforeTheNextLine)
{
    load("type ab\nmove 10 20\n");
    int x, y, b;
    pcmousestate(&x, &y, &b);
    EXPECT_EQ(scriptkeysqueued(), 2);
    EXPECT_EQ(pcreadkey(), 0x1e61);
    for (int i = 0; i < 50; i++)
        pcmousestate(&x, &y, &b);
    EXPECT_EQ(x, 320) << "the move came before the second key was read";
    EXPECT_EQ(pcreadkey(), 0x3062);
    for (int i = 0; i <= scriptquietpolls; i++)
        pcmousestate(&x, &y, &b);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST_F(scriptedrunner, WaitLetsThatManyPollsPass)
{
    for (int n : {0, 1, 3, 250}) {
        load("key a\nwait " + std::to_string(n) + "\nkey b\n");
        ASSERT_EQ(pollkey(), 0x1e61);
        int empty = 0;
        uint16_t key;
        while ((key = pollkey()) == 0 && empty < 1000)
            empty++;
        EXPECT_EQ(key, 0x3062);
        EXPECT_EQ(empty, scriptquietpolls + n) << "wait " << n; // the wait waits for quiet too
    }
}

// The timer goes by the polls, so a script's time is the same on every run: wait 2t is
// 2000 polls, and the tick is up by 2.
TEST_F(scriptedrunner, TheTimerTicksEveryThousandPollsAndWaitCountsInTicks)
{
    EXPECT_EQ(pctimerticks(), 0);
    load("key a\nwait 2t\nkey b\n");
    ASSERT_EQ(pollkey(), 0x1e61);
    int empty = 0;
    while (pollkey() == 0 && empty < 5000)
        empty++;
    EXPECT_EQ(empty, scriptquietpolls + 2 * scriptpollspertick);
    EXPECT_EQ(scriptpolls(), scriptquietpolls + 2 * scriptpollspertick + 2);
    EXPECT_EQ(pctimerticks(), 2);
    const int64_t polls = scriptpolls();
    pctimerticks(); // reading the clock is no poll
    EXPECT_EQ(scriptpolls(), polls);
}

TEST_F(scriptedrunner, LineWithMoreKeysThanTheBufferHoldsLosesTheRestAndSaysSo)
{
    load("\ntype abcdefghijklmnopq\nkey enter\n");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(pckeywaiting());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kxplay: line 2: the key buffer is full, a key was dropped\n"
              "kxplay: line 2: the key buffer is full, a key was dropped\n");
    EXPECT_EQ(scriptkeysqueued(), 15);
    std::string typed;
    for (uint16_t key; (key = nextkey()) != 0 && (key & 0xff) != 13;)
        typed += char(key & 0xff);
    EXPECT_EQ(typed, "abcdefghijklmno");
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_EQ(pcreadkey(), 0) << "reading an empty queue gives no key";
}

TEST_F(scriptedrunner, ShiftLinesSetTheShiftFlags)
{
    load("shift left\nkey a\nshift right\nkey a\nshift both\nkey a\nshift none\nkey a\n");
    for (int want : {2, 1, 3, 0}) {
        ASSERT_NE(nextkey(), 0);
        EXPECT_EQ(pcshiftflags(), want);
    }
}

TEST_F(scriptedrunner, PointerIsClampedToTheModesRange)
{
    struct {
        int mode, x, y, wantx, wanty;
    } const cases[] = {
        {0x13, 700, 300, 639, 199}, {0x13, 639, 199, 639, 199}, {0x12, 100, 300, 100, 300},
        {0x12, 640, 480, 639, 479}, {0x13, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        pcsetmode(c.mode);
        load("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
        int x, y, b;
        pcmousestate(&x, &y, &b);
        EXPECT_EQ(x, c.wantx);
        EXPECT_EQ(y, c.wanty);
    }
    pcsetmode(0x12);
    pcmousereset();
    int x, y, b;
    pcmousestate(&x, &y, &b);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240) << "a reset centres the pointer in mode 12h's 480 rows";
}

TEST_F(scriptedrunner, BlankCommentAndDosLinesAreSkippedAndCounted)
{
    std::string error;
    EXPECT_FALSE(scriptload("# a comment\r\n\r\n   \n\t# indented comment\nkey a\r\nfrobnicate\n", &error));
    EXPECT_EQ(error, "line 6: unknown command \"frobnicate\"");
    load("# a comment\r\n\r\n   \nkey a\r\n  move 1 2  \r\n");
    EXPECT_EQ(pollkey(), 0x1e61);
    EXPECT_EQ(scriptline(), 4);
    for (int i = 0; i <= scriptquietpolls; i++)
        pollkey();
    EXPECT_EQ(scriptline(), 5);
}

// The wheel counts the notches turned until the board reads it, and the next line waits
// for that reading; reading it is no poll.
TEST_F(scriptedrunner, TheWheelIsCountedUntilReadAndTheNextLineWaitsForIt)
{
    load("wheel 2\nwheel -3\nkey a\n");
    EXPECT_EQ(pcmousewheel(), 0) << "nothing taken before a poll";
    EXPECT_EQ(scriptpolls(), 0);
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(pollkey(), 0) << "the key waits behind the wheel's turns, which nobody read";
    EXPECT_EQ(pcmousewheel(), 2);
    EXPECT_EQ(pcmousewheel(), 0) << "read: the count is back to 0";
    for (int i = 0; i < 40; i++)
        pollkey();
    EXPECT_EQ(pcmousewheel(), -3);
    uint16_t key = 0;
    for (int i = 0; i < 40 && key == 0; i++)
        key = pollkey();
    EXPECT_EQ(key, 0x1e61);
    load("wheel 1\n");
    for (int i = 0; i < 40; i++)
        pollkey();
    pcmousereset();
    EXPECT_EQ(pcmousewheel(), 0) << "the driver's reset forgets the turns";
}

// A two-finger pan is counted until the board reads it, like the wheel.
TEST_F(scriptedrunner, APanIsCountedUntilReadAndTheNextLineWaitsForIt)
{
    load("pan 7 -3\npan -10000 10000\nkey a\n");
    int dx = 1, dy = 1;
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(pollkey(), 0) << "the key waits behind the pan, which nobody read";
    pcmousepan(&dx, &dy);
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(dy, -3);
    pcmousepan(&dx, &dy);
    EXPECT_EQ(dx, 0) << "read: the count is back to 0";
    for (int i = 0; i < 40; i++)
        pollkey();
    pcmousepan(&dx, &dy);
    EXPECT_EQ(dx, -10000);
    EXPECT_EQ(dy, 10000);
    uint16_t key = 0;
    for (int i = 0; i < 40 && key == 0; i++)
        key = pollkey();
    EXPECT_EQ(key, 0x1e61);
}

TEST_F(scriptedrunner, UnreadableLinesAreNamedAndLoadNothing)
{
    load("key a\n");
    struct {
        const char* line;
        const char* message;
    } const cases[] = {
        {"key F1", "unknown key name \"F1\""},
        {"key", "\"key\" takes a key name, or a scan code and a character code"},
        {"key 0x3b", "unknown key name \"0x3b\""},
        {"key 256 0", "not a number from 0 to 255: \"256\""},
        {"key 1 2 3", "\"key\" takes a key name, or a scan code and a character code"},
        {"type", "\"type\" takes the text to type"},
        {"type caf\xc3\xa9", "no key types character code 195"},
        {"shift up", "\"shift\" takes left, right, both or none"},
        {"move 10", "\"move\" takes 2 numbers"},
        {"move -1 5", "not a number from 0 to 65535: \"-1\""},
        {"click 1 2 3", "\"click\" takes 2 numbers"},
        {"down 1", "\"down\" takes nothing after it"},
        {"wait", "\"wait\" takes 1 numbers"},
        {"wait ten", "not a number from 0 to 1099511627776: \"ten\""},
        {"wait 2tt", "not a number from 0 to 1099511627: \"2t\""},
        {"wait t", "not a number from 0 to 1099511627776: \"t\""},
        {"wheel", "\"wheel\" takes the notches to turn, 1 to 100 or -1 to -100"},
        {"wheel 0", "\"wheel\" takes the notches to turn, 1 to 100 or -1 to -100"},
        {"wheel 101", "\"wheel\" takes the notches to turn, 1 to 100 or -1 to -100"},
        {"wheel +1", "\"wheel\" takes the notches to turn, 1 to 100 or -1 to -100"},
        {"wheel 1 2", "\"wheel\" takes the notches to turn, 1 to 100 or -1 to -100"},
        {"pan 1", "\"pan\" takes two distances, -10000 to 10000 each"},
        {"pan 1 -10001", "\"pan\" takes two distances, -10000 to 10000 each"},
        {"pan 1 +2", "\"pan\" takes two distances, -10000 to 10000 each"},
        {"pan x 2", "\"pan\" takes two distances, -10000 to 10000 each"},
        {"shot", "\"shot\" takes a file name"},
        {"shot   ", "\"shot\" takes a file name"},
        {"Key a", "unknown command \"Key\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(scriptload(std::string("move 1 1\n\n") + c.line + "\n", &error)) << c.line;
        EXPECT_EQ(error, std::string("line 3: ") + c.message) << c.line;
    }
    EXPECT_EQ(scriptpending(), 1) << "a failed load keeps the script that was loaded";
    EXPECT_EQ(pollkey(), 0x1e61);
}

TEST_F(scriptedrunner, RawKeysTakeDecimalAndHex)
{
    load("key 0x3B 0\nkey 30 0x41\nkey 0 0\n");
    EXPECT_EQ(nextkey(), 0x3b00);
    EXPECT_EQ(nextkey(), 0x1e41);
    for (int i = 0; i < scriptquietpolls; i++)
        EXPECT_FALSE(pckeywaiting());
    EXPECT_TRUE(pckeywaiting());
    EXPECT_EQ(pcreadkey(), 0x0000);
}

TEST_F(scriptedrunner, UsedUpScriptLeavesTheBoardOneHundredThousandPolls)
{
    struct {
        const char* script;
        int64_t allowed; // polls answered before the stop
    } const cases[] = {
        {"", 100000},
        {"key a\n", 100001},       // the poll that takes the key, then 100,000 more
        {"wait 150000\n", 250000}, // the wait's polls come first
    };
    for (const auto& c : cases) {
        load(c.script);
        for (int64_t i = 0; i < c.allowed; i++)
            pollkey();
        try {
            pollbuttons();
            ADD_FAILURE() << "no stop for \"" << c.script << "\"";
        } catch (const scriptstop& stop) {
            EXPECT_EQ(stop.code, 3);
            EXPECT_STREQ(stop.what(), "kxplay: script ended");
        }
    }
}

TEST_F(scriptedrunner, LineThatCannotBeTakenForAMillionPollsIsNamed)
{
    load("key a\ndown\n\nkey b\n");
    EXPECT_EQ(pollkey(), 0x1e61);
    for (int i = 0; i <= scriptquietpolls; i++)
        pollkey(); // the last takes the press; from here on the board reads only the keyboard
    for (int i = 0; i < 1000000; i++)
        ASSERT_EQ(pollkey(), 0);
    try {
        pollkey();
        FAIL() << "no stop";
    } catch (const scriptstop& stop) {
        EXPECT_EQ(stop.code, 4);
        EXPECT_EQ(std::string(stop.what()), "kxplay: line 4 (key b) could not be taken in 1000000 polls: "
                                            "the board did not read the mouse after line 2");
    }
}

TEST_F(scriptedrunner, ResetReturnsThePowerOnState)
{
    load("type abc\nshift both\ndown\nmove 5 6\n");
    pcsetmode(0x13);
    pcvideo13[100] = 7;
    pcsetdac(0, 1, 2, 3);
    pollkey();
    scriptreset();
    int x, y, b;
    scriptmouse(&x, &y, &b);
    EXPECT_EQ(pcgetmode(), 3);
    EXPECT_EQ(pcvideo13[100], 0);
    EXPECT_EQ(scriptdac()[0] + scriptdac()[1] + scriptdac()[2], 0);
    EXPECT_EQ(scriptkeysqueued(), 0);
    EXPECT_EQ(pcshiftflags(), 0);
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_EQ(scriptpolls(), 0);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(b, 0);
}

} // namespace
