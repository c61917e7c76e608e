// pacing.cpp: presents at most once per display refresh; idle sleeps to the next refresh while
// anything goes on, to the clock's next change while the board reads it, else to the next event.
#include "platform/sdl/pacing.h"

int64_t refreshinterval(int hz)
{
    // Below 30 Hz is not a real display; above 120 Hz only costs wake-ups for a board.
    if (hz <= 0)
        hz = 60;
    if (hz < 30)
        hz = 30;
    if (hz > 120)
        hz = 120;
    return 1000000 / hz;
}

int64_t presentdelay(int64_t now, int64_t last, int64_t interval)
{
    int64_t due = last + interval - interval / 8;
    return now >= due ? 0 : due - now;
}

int64_t nextframe(int64_t now, int64_t last, int64_t interval)
{
    if (now < last)
        return last + interval;
    return last + ((now - last) / interval + 1) * interval;
}

int64_t idlewake(int64_t now, int64_t last, int64_t interval, const idlewatch& w)
{
    if (now - w.lastnews < quietafter)
        return nextframe(now, last, interval);
    if (w.clockread >= 0 && now - w.clockread < quietafter)
        return w.clockchange > now ? w.clockchange : nextframe(now, last, interval);
    return untilanevent;
}
