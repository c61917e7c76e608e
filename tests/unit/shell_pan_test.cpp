// shell_pan_test.cpp: two fingers drag the view: the picture follows them point for point,
// within the scroll limits, a drag too small for a point kept for the next.
#include "shell_fixture.h"

namespace {

using namespace shelltest;

using pan = shellboard;

TEST_F(pan, ThePictureFollowsTheFingersWithinTheLimits)
{
    // (magnification, origin, pan in mouse units) -> origin. x has two units a screen column.
    const struct {
        int m, x, y, dx, dy, wantx, wanty;
    } cases[] = {
        {2, 80, 50, -40, -20, 90, 60},  // fingers up and left: the view goes right and down
        {2, 80, 50, 40, 20, 70, 40},    // and the other way
        {5, 100, 60, -100, 0, 110, 60}, // 100 units are 50 columns, 10 picture points at 5
        {2, 5, 5, 400, 400, 0, 0},      // held at the top-left limits
        {2, 150, 90, -400, -400, 160, 100},
        {1, 0, 0, -300, -150, 0, 0},     // the whole picture shows: nothing to pan
        {10, 200, 100, 7, -9, 200, 100}, // less than a point
    };
    for (const auto& c : cases) {
        fresh();
        view(c.m, c.x, c.y);
        play("pan " + std::to_string(c.dx) + " " + std::to_string(c.dy) + "\nwait 5");
        const std::string where =
            "m " + std::to_string(c.m) + " pan " + std::to_string(c.dx) + "," + std::to_string(c.dy);
        EXPECT_EQ(mapx, c.wantx) << where;
        EXPECT_EQ(mapy, c.wanty) << where;
        EXPECT_EQ(int8_t(bigmap[0]), map[mapy * 320 + mapx]) << where << ": the view rebuilt";
    }
}

// Slow fingers send a unit or two at a time: the parts of a point add up, in both directions.
TEST_F(pan, SmallDragsAddUp)
{
    view(4, 100, 100);
    std::string script;
    for (int i = 0; i < 12; ++i)
        script += "pan -3 -1\nwait 3\n";
    play(script);
    EXPECT_EQ(mapx, 100 + 36 / 8);
    EXPECT_EQ(mapy, 100 + 12 / 4);
    play("pan 4 2\nwait 3");
    EXPECT_EQ(mapx, 100 + 4) << "36 units left over 4 make 32: four points";
    EXPECT_EQ(mapy, 103) << "12 up and 2 down leave 10 units: two points and a half";
}

// A pan while a piece is carried moves the map under it, as the scroll keys do.
TEST_F(pan, PansUnderACarriedPiece)
{
    put(1, 9, 20, 20);
    view(2, 0, 0);
    play("move " + at(41, 41) + "\ndown\nwait 5\npan -40 -20\nwait 5\nup\nwait 10");
    EXPECT_EQ(mapx, 10);
    EXPECT_EQ(mapy, 10);
    EXPECT_EQ(spritex[1], 41 / 2 + 10);
    EXPECT_EQ(spritey[1], 41 / 2 + 10);
}

TEST_F(pan, APanOverAMessageIsForgotten)
{
    view(2, 50, 50);
    ASSERT_TRUE(scriptload("pan -100 -100\nkey enter\n"));
    messagebox("Game has been saved.");
    play("wait 5");
    EXPECT_EQ(mapx, 50);
    EXPECT_EQ(mapy, 50);
}

// Nor is one over a box that waits for a key: a y/n answer, the quit question, a file-name
// prompt, the turn report's choice of nation. The map is where it was once the box closes.
TEST_F(pan, APanOverAQuestionIsForgotten)
{
    const std::string drag = "wait 5\npan -100 -100\nwait 5\n";
    view(2, 50, 50);
    ASSERT_TRUE(scriptload(drag + "key n\n"));
    EXPECT_FALSE(answeryes());
    play("wait 5");
    EXPECT_EQ(mapx, 50) << "a y/n answer";
    EXPECT_EQ(mapy, 50) << "a y/n answer";

    const struct {
        const char* box;
        std::string during; // played in the main loop; the key after the pan closes the box
    } cases[] = {
        {"quit question", "key esc\n" + drag + "key n"},
        {"load prompt", "key l\n" + drag + "key esc"},
        {"turn report", "key f5\n" + drag + "key esc"},
    };
    for (const auto& c : cases) {
        fresh();
        view(2, 50, 50);
        play(c.during + "\nwait 5");
        EXPECT_EQ(mapx, 50) << c.box;
        EXPECT_EQ(mapy, 50) << c.box;
    }
}

} // namespace
