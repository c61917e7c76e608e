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

// What a poll that finds nothing new for its caller goes by when it decides how long it may
// sleep, beside the cadence of the presents.
struct idlewatch {
    int64_t lastnews = 0; // the last event taken or picture shown
    // The board's last reading of the BIOS tick count (-1: none yet), and when the count it
    // read then changes: what a board waiting by the clock would notice next.
    int64_t clockread = -1;
    int64_t clockchange = 0;
};

// How long the window goes on at the display's cadence after the last news (or the last
// reading of the clock) before it sleeps until something happens.
constexpr int64_t quietafter = 500000;

// No time: the sleep lasts until the next event.
constexpr int64_t untilanevent = INT64_MAX;

// When an idle poll should wake: while anything goes on (news within quietafter), at the
// next frame, as nextframe says; while the board reads the clock (a held delete's pace),
// when the count it read changes (or, that moment past, at the next frame); else
// untilanevent. A button held is no news of itself: its release is an event.
int64_t idlewake(int64_t now, int64_t last, int64_t interval, const idlewatch& w);
