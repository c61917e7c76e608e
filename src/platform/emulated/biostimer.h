// biostimer.h: the BIOS timer tick count the PCs with a clock (the window, the page) answer.
#pragma once

#include <cstdint>

// The BIOS timer ticks (18.2 a second: 65,536 periods of the 1.193182 MHz timer) that have
// passed in `elapsed` microseconds, rounded down.
int64_t biosticks(int64_t elapsed);

// The first microsecond at which biosticks has reached `ticks`: when the tick count a reader
// saw as ticks - 1 changes.
int64_t biostickstart(int64_t ticks);
