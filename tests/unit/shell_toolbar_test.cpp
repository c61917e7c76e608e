// shell_toolbar_test.cpp: every toolbar button, the overlapping row 190, the gaps, and presses released elsewhere.
#include <functional>
#include <tuple>

#include "model/gamefile.h"
#include "screen/pc.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

using toolbar = shellboard;

// The state a button can change, to tell "nothing happened" from a change.
auto viewstate()
{
    return std::make_tuple(pointerup, mouseshape, countryup, unitup, printvalue, printname, magnification,
                           mapx, mapy, std::vector<int16_t>(object, object + maxnoofsprites));
}

struct buttoncase {
    const char* name;
    std::function<void()> setup;
    std::string script; // after the click on the button
    int x, y;           // the screen pixel clicked
    std::function<void()> check;
};

TEST_F(toolbar, EveryButtonDoesItsCommandAtItsReleasePoint)
{
    const buttoncase cases[] = {
        {"move mode",
         [] {
             pointerup = 2;
             mouseshape = 58;
         },
         "", 28, 190,
         [] {
             EXPECT_EQ(pointerup, 1);
             EXPECT_EQ(mouseshape, 0);
         }},
        {"move mode, top-left corner",
         [] {
             pointerup = 2;
             mouseshape = 58;
         },
         "", 20, 182, [] { EXPECT_EQ(pointerup, 1); }},
        {"delete mode", [] {}, "", 10, 190,
         [] {
             EXPECT_EQ(pointerup, 2);
             EXPECT_EQ(mouseshape, 58);
         }},
        {"values", [] {}, "", 43, 185, [] { EXPECT_EQ(printvalue, 0); }},
        {"names", [] {}, "", 53, 193, [] { EXPECT_EQ(printname, 1); }},
        // The dialogs are closed with F1: had they not waited, F1 would switch the values off.
        {"control map", [] {}, "wait 5\nshot control.png\nkey f1", 53, 185,
         [] {
             EXPECT_EQ(printvalue, 1);
             picture p = readpng("control.png");
             ASSERT_EQ(p.width, 320);
             EXPECT_EQ(p.at(10, 10), nationalcolor[2]);  // area 25 belongs to Germany
             EXPECT_EQ(p.at(200, 10), nationalcolor[4]); // area 16 to Russia
         }},
        {"income", [] {}, "key f1", 43, 193, [] { EXPECT_EQ(printvalue, 1); }},
        {"turn report", [] {}, "key f1", 68, 190, [] { EXPECT_EQ(printvalue, 1); }},
        {"next nation", [] {}, "", 84, 185,
         [] {
             EXPECT_EQ(countryup, 1);
             EXPECT_EQ(pointerup, 3);
             EXPECT_EQ(mouseshape, 9);
         }},
        {"next nation after US", [] { countryup = 4; }, "", 80, 182, [] { EXPECT_EQ(countryup, 0); }},
        {"previous nation", [] {}, "", 84, 195,
         [] {
             EXPECT_EQ(countryup, 4);
             EXPECT_EQ(pointerup, 3);
             EXPECT_EQ(mouseshape, 33);
         }},
        // Row 190 lies in both nation buttons: forward, then back.
        {"row 190 nation", [] { countryup = 2; }, "", 84, 190,
         [] {
             EXPECT_EQ(countryup, 2);
             EXPECT_EQ(pointerup, 3);
             EXPECT_EQ(mouseshape, 17);
         }},
        {"credits", [] {}, "key f1", 228, 190,
         [] {
             EXPECT_EQ(printvalue, 1);
             EXPECT_EQ(pcgetmode(), 0x13);
         }},
        {"help", [] {}, "key f1\nkey f1", 248, 190,
         [] {
             EXPECT_EQ(printvalue, 1);
             EXPECT_EQ(pcgetmode(), 0x13);
         }},
        {"load, Esc", [] {}, "type abc\nkey esc", 268, 190,
         [] {
             EXPECT_STREQ(filename, "abc");
             EXPECT_EQ(object[1], 0);
         }},
        {"save", [] { put(1, 5, 20, 20); }, "type xyz\nkey enter\nkey f1", 288, 190,
         [] {
             EXPECT_EQ(printvalue, 1);
             EXPECT_EQ(readfile("xyz"), gamefiletext());
             EXPECT_EQ(object[1], 5);
         }},
        {"quit, N", [] {}, "key n", 308, 190, [] {}},
        {"zoom in", [] {}, "", 209, 185, [] { EXPECT_EQ(magnification, 3); }},
        {"zoom out", [] {}, "", 209, 195, [] { EXPECT_EQ(magnification, 1); }},
        // Row 190 lies in both zoom buttons: in, then out, which changes nothing below 10.
        {"row 190 zoom", [] {}, "", 209, 190, [] { EXPECT_EQ(magnification, 2); }},
        {"row 190 zoom at 10", [] { view(10, 0, 0); }, "", 209, 190, [] { EXPECT_EQ(magnification, 9); }},
    };
    for (const buttoncase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.setup();
        play("click " + at(c.x, c.y) + "\n" + c.script);
        c.check();
    }
}

TEST_F(toolbar, PieceButtonsChooseThePieceOfTheNationAndPlaceMode)
{
    struct {
        int x, y, unit, shape;
    } cases[] = {
        {94, 185, 1, 17},   {104, 185, 2, 18},  {118, 185, 3, 19},  {138, 185, 4, 20}, {158, 185, 9, 43},
        {98, 194, 5, 21},   {118, 194, 6, 22},  {138, 194, 7, 23},  {158, 194, 8, 24}, {178, 185, 10, 46},
        {178, 194, 11, 47}, {196, 185, 12, 50}, {196, 194, 13, 55}, {90, 181, 1, 17},  {202, 198, 13, 55},
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        countryup = 2;
        pointerup = 1;
        unitup = 6;
        mouseshape = 0;
        play("click " + at(c.x, c.y));
        EXPECT_EQ(unitup, c.unit);
        EXPECT_EQ(mouseshape, c.shape);
        EXPECT_EQ(pointerup, 3);
        EXPECT_EQ(countryup, 2);
    }
}

// The gaps between the areas, row 199, and a press on a button released over the map.
TEST_F(toolbar, ReleasesOutsideEveryAreaDoNothing)
{
    const char* scripts[] = {
        "click 38 190",                                        // column 19, between delete and move
        "click 74 190",                                        // column 37
        "click 56 199",                                        // row 199
        "click 418 181",                                       // column 209, row 181: above the zoom buttons
        "click 436 190",                                       // column 218
        "click 638 190",                                       // column 319
        "move 86 185\ndown\nwait 3\nmove 300 100\nwait 3\nup", // from the values button to the map
    };
    for (const char* s : scripts) {
        SCOPED_TRACE(s);
        auto before = viewstate();
        play(s);
        EXPECT_TRUE(viewstate() == before);
        EXPECT_EQ(pcgetmode(), 0x13);
    }
}

TEST_F(toolbar, QuitButtonAsksAndYQuits)
{
    playtoquit("click " + at(308, 190) + "\nkey y");
    EXPECT_EQ(scriptpending(), 0);
}

// A page closed with a press leaves the pointer there, and the buttons after the credits
// button are tested at that point: a press over the quit button asks to quit.
TEST_F(toolbar, TheRemainingAreasAreTestedWhereTheDialogWasClosed)
{
    playtoquit("click " + at(228, 190) + "\nwait 5\nclick " + at(308, 190) + "\nwait 5\nkey y");
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_EQ(pcgetmode(), 0x13);
}

} // namespace

namespace {

// A button that redraws nothing, pressed just after the pointer moved, leaves no cursor
// behind: the screen is the one a full redraw then gives.
TEST_F(toolbar, APressAfterAMoveLeavesNoStaleCursor)
{
    play("move " + at(150, 50) + "\nwait 5\nmove " + at(94, 185) +
         "\ndown\nwait 3\nup\nwait 5\nshot before.png\n"
         "key f1\nkey f1\nwait 5\nshot after.png");
    picture before = readpng("before.png"), after = readpng("after.png");
    ASSERT_EQ(before.width, 320);
    EXPECT_TRUE(before.pixels == after.pixels);
    EXPECT_EQ(pointerup, 3);
}

} // namespace
