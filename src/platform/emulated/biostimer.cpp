// biostimer.cpp: microseconds as BIOS timer ticks.
#include "platform/emulated/biostimer.h"

int64_t biosticks(int64_t elapsed)
{
    // Whole seconds and the rest apart, so that months of microseconds do not overflow.
    const int64_t hz = 1193182, period = 65536;
    if (elapsed < 0)
        return 0;
    return (elapsed / 1000000 * hz + elapsed % 1000000 * hz / 1000000) / period;
}
