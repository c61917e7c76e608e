// pacing.cpp: at most one present per display refresh; idle polls sleep to the next frame while
// anything goes on, to the clock's next change while the board reads it, else to an event.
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

TEST(Pacing, WhenTheTickCountChanges)
{
    EXPECT_EQ(biostickstart(0), 0);
    EXPECT_EQ(biostickstart(1), 54926);
    EXPECT_EQ(biostickstart(18), 988658);
    // Each start is the first microsecond of its tick, up to a year of them.
    for (int64_t t : {INT64_C(1), INT64_C(2), INT64_C(7), INT64_C(19), INT64_C(65543), INT64_C(574160576)}) {
        EXPECT_EQ(biosticks(biostickstart(t)), t) << t;
        EXPECT_EQ(biosticks(biostickstart(t) - 1), t - 1) << t;
    }
}

TEST(Pacing, IdlePollsSleepUntilSomethingHappens)
{
    const int64_t iv = 16666, last = 1000000;
    const int64_t frame = -1; // the next frame, as nextframe says
    struct row {
        const char* what;
        int64_t now;
        idlewatch w;
        int64_t wake;
    };
    auto watch = [](int64_t news, int64_t read, int64_t change) {
        idlewatch w;
        w.lastnews = news;
        w.clockread = read;
        w.clockchange = change;
        return w;
    };
    const int64_t hour = 3600000000;
    const row rows[] = {
        {"an event just now", last + 100, watch(last + 50, -1, 0), frame},
        {"news a little less than quietafter ago", last + 100, watch(last + 101 - quietafter, -1, 0), frame},
        {"quiet since quietafter", last + 100, watch(last + 100 - quietafter, -1, 0), untilanevent},
        {"quiet for an hour", last + hour, watch(last, -1, 0), untilanevent},
        // A held delete: the board reads the clock at each pass.
        {"the clock just read, its change to come", last + hour,
         watch(last, last + hour - 10, last + hour + 30000), last + hour + 30000},
        {"the clock read, its change come", last + hour, watch(last, last + hour - 10, last + hour - 5),
         frame},
        {"the clock read a little less than quietafter ago", last + hour,
         watch(last, last + hour + 1 - quietafter, last + hour + 20), last + hour + 20},
        {"the clock last read quietafter ago", last + hour,
         watch(last, last + hour - quietafter, last + hour + 20), untilanevent},
        {"the clock never read", last + hour, watch(last, -1, last + hour + 20), untilanevent},
    };
    for (const row& r : rows) {
        EXPECT_EQ(idlewake(r.now, last, iv, r.w), r.wake == frame ? nextframe(r.now, last, iv) : r.wake)
            << r.what;
        EXPECT_GT(idlewake(r.now, last, iv, r.w), r.now) << r.what;
    }
}

} // namespace
