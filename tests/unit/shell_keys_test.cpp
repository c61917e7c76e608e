// shell_keys_test.cpp: the keyboard commands: scrolling, zoom, pointer modes and selection, dialogs, files, quitting.
#include "model/gamefile.h"
#include "model/rules.h"
#include "screen/pc.h"
#include "shell/scancodes.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

using keys = shellboard;

// Hands one scan code straight to processinput, with no script and no board loop, so a test can
// look at the globals after every single key.
void press(int scancode)
{
    input = scancode;
    processinput();
}

// The zoomed view shows the picture from the origin: a few sample points of bigmap.
void expectviewbuilt()
{
    // The sample points shrink with the zoom so that they stay inside the 320 by 200 view: at m 9
    // the last is picture point 16,5, seen at column 144 of row 45.
    const int m = magnification;
    for (int y : {0, 7, 50 / m})
        for (int x : {0, 11, 150 / m})
            ASSERT_EQ(bigmap[(y * m) * 320 + x * m], uint8_t(map[(mapy + y) * 320 + mapx + x]))
                << "view point " << x << "," << y;
}

TEST_F(keys, ScrollKeysStepTenOrFiftyWithShiftAndStopAtTheLimits)
{
    // Each case gives the zoom, the origin before the key and the origin expected after it. The
    // limits are 320 - 320 / m and 200 - 200 / m in whole numbers: at m 9 that is 285 and 178, so
    // a step of 50 both ways from 250,150 stops there instead of at 300,200.
    struct {
        const char* key;
        const char* shift;
        int m, x0, y0, x, y;
    } cases[] = {
        {"right", "none", 2, 0, 0, 10, 0},     {"right", "left", 2, 0, 0, 50, 0},
        {"right", "right", 2, 150, 0, 160, 0}, {"left", "none", 2, 5, 0, 0, 0},
        {"up", "both", 2, 0, 60, 0, 10},       {"down", "none", 2, 0, 95, 0, 100},
        {"home", "none", 2, 20, 20, 10, 10},   {"pgup", "left", 2, 100, 60, 150, 10},
        {"end", "none", 2, 5, 95, 0, 100},     {"pgdn", "right", 2, 140, 90, 160, 100},
        {"right", "none", 1, 0, 0, 0, 0},      {"pgdn", "left", 9, 250, 150, 285, 178},
        {"down", "none", 3, 0, 130, 0, 134},
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::string(c.key) + " with shift " + c.shift + " at m " + std::to_string(c.m));
        view(c.m, c.x0, c.y0);
        std::memset(bigmap, 0, sizeof bigmap); // stale: the key must rebuild it, also at a limit
        play(std::string("shift ") + c.shift + "\nkey " + c.key + "\nshift none");
        EXPECT_EQ(mapx, c.x);
        EXPECT_EQ(mapy, c.y);
        expectviewbuilt();
    }
}

TEST_F(keys, ZoomKeys)
{
    // At zoom 4 the view is 80 picture points wide, hence the limit of 240. The four steps down
    // are more than the way from 4 to 1 needs, so the last one also tests the stop at 1.
    play("key =\nkey =");
    EXPECT_EQ(magnification, 4);
    EXPECT_EQ(mapxlimit, 240);
    play("key -\nkey -\nkey -\nkey -");
    EXPECT_EQ(magnification, 1);
    expectviewbuilt();
}

TEST_F(keys, PointerModeKeysSetTheCursor)
{
    // Unit 12 does not follow the rule nation * 8 + unit, which would give 36 here; its marker is
    // 51.
    countryup = 3;
    unitup = 12;
    press(scand);
    EXPECT_EQ(pointerup, 3);
    EXPECT_EQ(mouseshape, 51);
    press(scank);
    EXPECT_EQ(pointerup, 2);
    EXPECT_EQ(mouseshape, 58);
    press(scanp);
    EXPECT_EQ(pointerup, 1);
    EXPECT_EQ(mouseshape, 0);
}

// U steps up to plain marker 47 and back to infantry; the five-infantry marker steps on to
// the five-armor marker, and that back to infantry.
TEST_F(keys, UCyclesThePiecesInPlaceModeOnly)
{
    pointerup = 3;
    countryup = 1;
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        press(scanu);
        seen.push_back(unitup);
        EXPECT_EQ(mouseshape, selectedpiece());
    }
    // The eleventh press wraps from 11 to 1 and the twelfth shows that the cycle runs on. Units 12
    // and 13 are outside it, which is why 12 is set by hand next.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2}));
    unitup = 12;
    press(scanu);
    EXPECT_EQ(unitup, 13);
    EXPECT_EQ(mouseshape, 54);
    press(scanu);
    EXPECT_EQ(unitup, 1);
    EXPECT_EQ(mouseshape, 9);

    // In move and delete mode the cursor must stay 0 or 58: a piece shape there would show a mode
    // that is not on.
    for (int mode : {1, 2}) {
        pointerup = mode;
        mouseshape = mode == 1 ? 0 : 58;
        unitup = 4;
        press(scanu);
        EXPECT_EQ(unitup, 4);
        EXPECT_EQ(mouseshape, mode == 1 ? 0 : 58);
    }
}

TEST_F(keys, CStepsTheNationInPlaceModeOnly)
{
    pointerup = 3;
    unitup = 2;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        press(scanc);
        seen.push_back(countryup);
        EXPECT_EQ(mouseshape, countryup * 8 + 2);
    }
    // Nations run from 0 to 4 and wrap. The last press leaves 1, the value that must survive the
    // press in move mode below.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    pointerup = 1;
    mouseshape = 0;
    press(scanc);
    EXPECT_EQ(countryup, 1);
    EXPECT_EQ(mouseshape, 0);
}

TEST_F(keys, F1AndF2SwitchValuesAndNames)
{
    // Neither 0 nor 1: the first F1 must bring it to exactly 1, where a plain logical not would
    // give 0.
    printvalue = 5;
    press(scanf1);
    EXPECT_EQ(printvalue, 1);
    press(scanf1);
    EXPECT_EQ(printvalue, 0);
    press(scanf2);
    EXPECT_EQ(printname, 1);
    press(scanf2);
    EXPECT_EQ(printname, 0);
}

TEST_F(keys, MSwitchesTheWorldPictureAndBack)
{
    play("key m");
    EXPECT_EQ(mapup, 1);
    play("key m");
    EXPECT_EQ(mapup, 0);
}

// Each dialog waits for its answer: closed with F1, which would otherwise switch the values off.
TEST_F(keys, DialogsWaitForTheirAnswer)
{
    // Help takes two keys to close. At the load and save prompts F1 must be swallowed too, and Esc
    // then leaves them.
    struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"control map", "key f3\nkey f1"},       {"income", "key f4\nkey f1"},
        {"turn report", "key f5\nkey f1"},       {"help", "key h\nkey f1\nkey f1"},
        {"load, Esc", "key l\nkey f1\nkey esc"}, {"save, Esc", "key s\nkey f1\nkey esc"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        play(c.script);
        EXPECT_EQ(printvalue, 1);
        EXPECT_EQ(pcgetmode(), 0x13);
        // A directory iterator equal to the default one is at its end, so this says that the
        // folder is empty.
        EXPECT_EQ(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    }
}

TEST_F(keys, QuitAnswersYEscAndQQuit)
{
    for (const char* answer : {"y", "Y", "esc", "q", "Q"}) {
        for (const char* ask : {"esc", "q"}) {
            SCOPED_TRACE(std::string(ask) + " then " + answer);
            fresh();
            playtoquit(std::string("key ") + ask + "\nkey " + answer + "\nkey f1");
            EXPECT_EQ(scriptpending(), 1); // the F1 after the answer: the board quit before it
            EXPECT_EQ(printvalue, 1);
        }
    }
}

TEST_F(keys, EveryOtherQuitAnswerGoesOn)
{
    for (const char* answer : {"n", "N", "enter", "space", "a", "f1", "1", "up"}) {
        SCOPED_TRACE(answer);
        fresh();
        // With f1 as the answer, the question swallows the first F1 and the board takes the
        // second, giving 0; if the board took both, the values would be back on.
        play(std::string("key esc\nkey ") + answer + "\nkey f1");
        EXPECT_EQ(printvalue, 0); // the board went on and took the F1 after the answer
    }
}

TEST_F(keys, SaveThroughThePrompt)
{
    put(1, 9, 30, 40);
    put(7, 53, 120, 80);
    // The F1 closes the message, so the values stay on.
    play("key s\ntype game1.gmf\nkey enter\nshot saved.png\nkey f1");
    EXPECT_EQ(readfile("game1.gmf"), gamefiletext());
    EXPECT_TRUE(messageshown(readpng("saved.png"), "Game has been saved."));
    EXPECT_EQ(printvalue, 1);
}

TEST_F(keys, SaveEscAndEnterOnAnEmptyLineWriteNothing)
{
    put(1, 9, 30, 40);
    play("key s\ntype game2.gmf\nkey esc");
    // Esc leaves the typed name in filename. The next prompt must still start empty, or Enter
    // would save under game2.gmf.
    EXPECT_STREQ(filename, "game2.gmf");
    play("key s\nkey enter\nshot empty.png\nkey f1");
    EXPECT_TRUE(messageshown(readpng("empty.png"), "Game could not be saved."));
    std::error_code ec;
    // The screenshot is itself a file in the folder and has to go before the check for an empty
    // one.
    std::filesystem::remove("empty.png", ec);
    EXPECT_EQ(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

TEST_F(keys, LoadThroughThePrompt)
{
    put(1, 9, 30, 40);
    put(2, 10, 35, 40);
    ASSERT_TRUE(writegamefile("other.gmf"));
    const std::string saved = gamefiletext();
    // The board now differs from the file, so equal text afterwards can only come from the load.
    std::memset(object, 0, sizeof object);
    put(5, 3, 200, 100);

    // The pointer moves to the corner before the second shot so that the cursor does not cover the
    // pieces. At zoom 2 the piece saved at 30,40 shows at 60,80.
    play("key l\ntype other.gmf\nkey enter\nshot loaded.png\nkey f1\nwait 5\nmove 0 0\nwait 5\nshot "
         "board.png");
    EXPECT_EQ(gamefiletext(), saved);
    EXPECT_TRUE(messageshown(readpng("loaded.png"), "Game has been loaded."));
    picture board = readpng("board.png");
    EXPECT_TRUE(pieceshown(board, 9, 60, 80));
    EXPECT_TRUE(pieceshown(board, 10, 70, 80));
}

TEST_F(keys, LoadEscAndEnterOnAnEmptyLineKeepTheBoard)
{
    put(5, 3, 200, 100);
    const std::string before = gamefiletext();
    play("key l\ntype other.gmf\nkey esc");
    EXPECT_EQ(gamefiletext(), before);
    // The whole game text is compared, so a load that cleared the board before finding no file
    // would be caught.
    play("key l\nkey enter\nshot missing.png\nkey f1");
    EXPECT_EQ(gamefiletext(), before);
    EXPECT_TRUE(messageshown(readpng("missing.png"), "File not found."));
}

TEST_F(keys, F5WritesTheReportOfTheChosenNation)
{
    put(1, 9, 30, 40);   // a German infantry in area 25
    put(2, 25, 32, 42);  // a Russian one beside it: combat
    put(3, 33, 150, 40); // a US infantry in area 16
    const char* names[] = {"", "uk.txt", "ger.txt", "jap.txt", "rus.txt", "us.txt"};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        play("key f5\nkey " + std::to_string(n) + "\ntype " + names[n] + "\nkey enter\nkey f1");
        // The expected text is built here from the same board: the nation is set first, then the
        // money and the turn are worked out for it.
        nationup = n;
        calculatemoney();
        createturn();
        EXPECT_EQ(readfile(names[n]), turnfiletext());
        // Position 0 means that the report opens with the nation's name, which ties the file to
        // the key pressed and not just to the text built above.
        EXPECT_EQ(readfile(names[n]).substr(0, 20).find(playername[n]), 0u);
        EXPECT_EQ(printvalue, 1);
    }
}

TEST_F(keys, F5WithEscOrAtThePromptWritesNoReport)
{
    // Three ways out: Esc at the choice of nation, Esc after a name was typed, and 0, which is no
    // nation.
    play("key f5\nkey esc");
    play("key f5\nkey 3\ntype japan.txt\nkey esc");
    play("key f5\nkey 0");
    EXPECT_EQ(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

} // namespace
