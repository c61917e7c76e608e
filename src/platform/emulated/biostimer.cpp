// biostimer.cpp: microseconds as BIOS timer ticks, and back.
#include "platform/emulated/biostimer.h"

namespace {

constexpr int64_t hz = 1193182, period = 65536, second = 1000000;

} // namespace

int64_t biosticks(int64_t elapsed)
{
    // Whole seconds and the rest apart, so that months of microseconds do not overflow.
    if (elapsed < 0)
        return 0;
    return (elapsed / second * hz + elapsed % second * hz / second) / period;
}

int64_t biostickstart(int64_t ticks)
{
    if (ticks <= 0)
        return 0;
    // The periods of the timer as whole seconds and the rest, the rest rounded up.
    const int64_t periods = ticks * period;
    return periods / hz * second + (periods % hz * second + hz - 1) / hz;
}
