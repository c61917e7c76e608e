// geometry.cpp: the letterboxed picture rectangle, the crisp prescale and the pointer mapping.
#include "platform/sdl/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureFit, LargestCentredFourByThree)
{
    struct {
        int w, h;
        picturerect want;
    } cases[] = {
        {960, 720, {0, 0, 960, 720}},   {1920, 1080, {240, 0, 1440, 1080}}, // bars left and right
        {800, 800, {0, 100, 800, 600}},                                     // bars above and below
        {1001, 750, {0, 0, 1000, 750}},                                     // odd pixel left over
        {0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        picturerect r = picturefit(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
    }
    picturerect tiny = picturefit(1, 1);
    EXPECT_GE(tiny.w, 1);
    EXPECT_GE(tiny.h, 1);
}

TEST(Prescale, WholeMultipleAtLeastThePictureWithinTheTextureLimit)
{
    struct {
        int sw, sh, dw, dh, maxw, maxh, ww, wh;
    } cases[] = {
        {320, 200, 960, 720, 0, 0, 960, 800}, // 3x across, 4x down, then smoothed to 720
        {640, 480, 960, 720, 0, 0, 1280, 960},
        {640, 480, 1280, 960, 0, 0, 1280, 960}, // exact: nothing to smooth
        {320, 200, 200, 150, 0, 0, 320, 200},   // smaller than the mode: never below 1x
        {320, 200, 3000, 2250, 2048, 2048, 1920, 2000},
        {640, 480, 960, 720, 512, 512, 640, 480}, // a limit below the mode keeps 1x
    };
    for (const auto& c : cases) {
        int w, h;
        prescalesize(c.sw, c.sh, c.dw, c.dh, c.maxw, c.maxh, &w, &h);
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " into " << c.dw << "x" << c.dh);
        EXPECT_EQ(w, c.ww);
        EXPECT_EQ(h, c.wh);
    }
}

TEST(PointerMap, PictureToMouseUnitsWithBarsClamped)
{
    picturerect r = picturefit(1920, 1080); // {240, 0, 1440, 1080}
    struct {
        int px, py, rows, x, y;
    } cases[] = {
        {240, 0, 200, 0, 0},
        {240 + 720, 540, 200, 320, 100},   // the centre
        {240 + 1439, 1079, 200, 639, 199}, // last pixel of the picture
        {239, 500, 200, 0, 92},            // left bar: x held at the edge
        {100, -20, 200, 0, 0},             // beyond the window's top-left corner
        {1900, 2000, 200, 639, 199},       // right bar, below the window
        {240 + 3, 5, 200, 1, 0},           // 2.25 window pixels per unit
        {240 + 1439, 1079, 480, 639, 479}, // the 640x480 mode has 480 rows
        {240 + 720, 540, 480, 320, 240},
    };
    for (const auto& c : cases) {
        int x, y;
        pointermap(r, c.px, c.py, c.rows, &x, &y);
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " rows " << c.rows);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    EXPECT_TRUE(pointeroverpicture(r, 240, 0));
    EXPECT_TRUE(pointeroverpicture(r, 1679, 1079));
    EXPECT_FALSE(pointeroverpicture(r, 239, 500));
    EXPECT_FALSE(pointeroverpicture(r, 1680, 500));
    EXPECT_FALSE(pointeroverpicture(r, 500, 1080));
}

TEST(PointerMap, EveryUnitIsReachableAndInOrder)
{
    // Across a picture narrower than 640 pixels some units are skipped, but the mapping never
    // runs backwards and reaches both ends.
    for (int w : {320, 640, 961, 1440}) {
        picturerect r = picturefit(w, w * 3 / 4);
        int last = -1, x, y;
        for (int px = r.x; px < r.x + r.w; px++) {
            pointermap(r, px, r.y, 200, &x, &y);
            EXPECT_GE(x, last);
            last = x;
        }
        pointermap(r, r.x, r.y, 200, &x, &y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(last, r.w >= 640 ? 639 : 638) << w; // 320 wide: two units per pixel
    }
}

TEST(DefaultWindow, NineSixtyBySevenTwentyOrTheLargestFourByThreeThatFits)
{
    struct {
        int aw, ah, w, h;
    } cases[] = {
        {1920, 1080, 960, 720}, {960, 720, 960, 720}, {0, 0, 960, 720},
        {1366, 700, 932, 699},  {800, 600, 800, 600}, {200, 100, 320, 240},
    };
    for (const auto& c : cases) {
        int w, h;
        defaultwindowsize(c.aw, c.ah, &w, &h);
        EXPECT_EQ(w, c.w) << c.aw << "x" << c.ah;
        EXPECT_EQ(h, c.h) << c.aw << "x" << c.ah;
    }
}

} // namespace
