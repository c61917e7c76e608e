// pacing.cpp: at most one present per display refresh; idle polls sleep to the next frame.
#include "platform/sdl/pacing.h"

#include <gtest/gtest.h>

namespace {

TEST(Pacing, RefreshIntervalFromTheDisplayRate)
{
    EXPECT_EQ(refreshinterval(60), 16666);
    EXPECT_EQ(refreshinterval(0), 16666); // the display does not say
    EXPECT_EQ(refreshinterval(75), 13333);
    EXPECT_EQ(refreshinterval(240), 8333);
    EXPECT_EQ(refreshinterval(1), 33333);
}

TEST(Pacing, OnePresentPerRefresh)
{
    const int64_t iv = 16666, last = 1000000;
    EXPECT_GT(presentdelay(last, last, iv), 0);
    EXPECT_GT(presentdelay(last + iv / 2, last, iv), 0);
    // A present that comes a little early is allowed, so it does not slip a whole refresh.
    EXPECT_EQ(presentdelay(last + iv - iv / 8, last, iv), 0);
    EXPECT_EQ(presentdelay(last + 5 * iv, last, iv), 0);
    EXPECT_EQ(last + 2000 + presentdelay(last + 2000, last, iv), last + iv - iv / 8);
}

TEST(Pacing, IdleWakesOnTheCadenceOfTheLastPresent)
{
    const int64_t iv = 16666, last = 1000000;
    EXPECT_EQ(nextframe(last, last, iv), last + iv);
    EXPECT_EQ(nextframe(last + 100, last, iv), last + iv);
    EXPECT_EQ(nextframe(last + iv, last, iv), last + 2 * iv);
    EXPECT_EQ(nextframe(last + 10 * iv + 5, last, iv), last + 11 * iv);
    EXPECT_EQ(nextframe(last - 50, last, iv), last + iv);
    // Never asks for a wait longer than one refresh.
    for (int64_t now = last; now < last + 3 * iv; now += 997) {
        EXPECT_GT(nextframe(now, last, iv), now);
        EXPECT_LE(nextframe(now, last, iv) - now, iv);
    }
}

TEST(Pacing, TheBiosTickFromTheClock)
{
    EXPECT_EQ(biosticks(0), 0);
    EXPECT_EQ(biosticks(54925), 0); // one tick is 54,925.4 microseconds
    EXPECT_EQ(biosticks(54926), 1);
    EXPECT_EQ(biosticks(1000000), 18);
    EXPECT_EQ(biosticks(3600000000), 65543);                              // an hour: 18.2065 a second
    EXPECT_EQ(biosticks(INT64_C(86400000000) * 365), INT64_C(574160576)); // a year, no overflow
    EXPECT_EQ(biosticks(-5), 0);
}

} // namespace
