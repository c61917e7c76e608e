// shell_wheel_test.cpp: the wheel zooms one step a notch, keeping the picture point under the
// pointer where it is, at every magnification and near every scroll limit.
#include "shell_fixture.h"

namespace {

using namespace shelltest;

using wheel = shellboard;

// The picture point under screen pixel (sx, sy) in the view as it stands.
int pointx(int sx)
{
    return sx / magnification + mapx;
}
int pointy(int sy)
{
    return sy / magnification + mapy;
}

TEST_F(wheel, EachNotchIsOneStepKeepingThePointUnderThePointer)
{
    // Pointer positions across the map, row 180 (the map's last) among them; origins at 0, in
    // the middle and at the limits, where the point can only be kept as far as the limits allow.
    const int pointers[][2] = {{0, 0}, {319, 179}, {160, 90}, {7, 170}, {311, 3}, {200, 180}};
    for (int m = 1; m <= 10; ++m)
        for (int notches : {1, -1})
            for (const auto& p : pointers)
                for (int corner = 0; corner < 4; ++corner) {
                    fresh();
                    const int limx = 320 - 320 / m, limy = 200 - 200 / m;
                    view(m, corner & 1 ? limx : limx / 2 * (corner >> 1), corner & 2 ? limy : 0);
                    const int px = pointx(p[0]), py = pointy(p[1]);
                    play("move " + at(p[0], p[1]) + "\nwait 5\nwheel " + std::to_string(notches) +
                         "\nwait 5");
                    const std::string where = "m " + std::to_string(m) + " notches " +
                                              std::to_string(notches) + " at " + std::to_string(p[0]) + "," +
                                              std::to_string(p[1]) + " corner " + std::to_string(corner);
                    const int n = std::clamp(m + notches, 1, 10);
                    ASSERT_EQ(magnification, n) << where;
                    ASSERT_EQ(mapxlimit, 320 - 320 / n) << where;
                    ASSERT_EQ(mapylimit, 200 - 200 / n) << where;
                    ASSERT_GE(mapx, 0) << where;
                    ASSERT_LE(mapx, mapxlimit) << where;
                    ASSERT_GE(mapy, 0) << where;
                    ASSERT_LE(mapy, mapylimit) << where;
                    // The point stays under the pointer, or the view stands at the limit that
                    // kept it from doing so.
                    const int wantx = std::clamp(px - p[0] / n, 0, mapxlimit);
                    const int wanty = std::clamp(py - p[1] / n, 0, mapylimit);
                    ASSERT_EQ(mapx, wantx) << where;
                    ASSERT_EQ(mapy, wanty) << where;
                    if (wantx == px - p[0] / n) {
                        ASSERT_EQ(pointx(p[0]), px) << where;
                    }
                    if (wanty == py - p[1] / n) {
                        ASSERT_EQ(pointy(p[1]), py) << where;
                    }
                }
}

TEST_F(wheel, SeveralNotchesAreSeveralStepsAndTheViewIsRebuilt)
{
    view(2, 40, 30);
    play("move " + at(100, 60) + "\nwait 5\nwheel 3\nwait 5");
    EXPECT_EQ(magnification, 5);
    EXPECT_EQ(mapx, 90 - 20);
    EXPECT_EQ(mapy, 60 - 12);
    // The zoomed view shows the picture from the new origin.
    EXPECT_EQ(int8_t(bigmap[0]), map[mapy * 320 + mapx]);
    play("wheel -9\nwait 5");
    EXPECT_EQ(magnification, 1);
    EXPECT_EQ(mapx, 0);
    EXPECT_EQ(mapy, 0);
}

TEST_F(wheel, TurnsOverAMessageAreForgotten)
{
    view(2, 0, 0);
    ASSERT_TRUE(scriptload("wheel 2\nkey enter\n"));
    messagebox("Game has been saved.");
    play("wait 5");
    EXPECT_EQ(magnification, 2);
}

// Over the toolbar (from row 181) the wheel neither zooms nor scrolls, and the notches turned
// there are not kept for later: back on the map nothing happens until the wheel turns again.
TEST_F(wheel, OverTheToolbarDoesNothing)
{
    view(3, 50, 40);
    play("move " + at(200, 181) + "\nwait 5\nwheel 2\nwait 5\nmove " + at(300, 199) +
         "\nwait 5\nwheel -1\nwait 5\nmove " + at(100, 100) + "\nwait 5");
    EXPECT_EQ(magnification, 3);
    EXPECT_EQ(mapx, 50);
    EXPECT_EQ(mapy, 40);
}

// A piece carried while the wheel turns lands where the zoomed view puts the pointer.
TEST_F(wheel, ZoomsUnderACarriedPiece)
{
    put(1, 9, 20, 20);
    view(2, 0, 0);
    play("move " + at(41, 41) + "\ndown\nwait 5\nwheel 1\nwait 5\nup\nwait 10");
    EXPECT_EQ(magnification, 3);
    EXPECT_EQ(spritex[1], 41 / 3 + mapx);
    EXPECT_EQ(spritey[1], 41 / 3 + mapy);
}

} // namespace
