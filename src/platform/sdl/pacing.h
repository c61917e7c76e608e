// pacing.h: when the window may show a new picture and how long an idle poll may sleep.
// Times are in microseconds of a monotonic clock.
#pragma once

#include <cstdint>

#include "platform/emulated/biostimer.h" // biosticks, for the timer the window keeps

// The length of one display refresh for a refresh rate in Hz (0 or nonsense: 60 Hz).
int64_t refreshinterval(int hz);

// How long to wait before the next present (0: it may happen now). `last` is the time of
// the last present; a little slack keeps a present from slipping a whole refresh late.
int64_t presentdelay(int64_t now, int64_t last, int64_t interval);

// The next frame deadline after `now`, on the cadence of the last present: an idle poll
// sleeps until then.
int64_t nextframe(int64_t now, int64_t last, int64_t interval);
