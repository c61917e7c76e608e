// targets.h: the verdicts of a benchmark table's targets, counted, and the line under the
// table that sums them up.
#pragma once

#include <cstdio>

namespace bench {

struct targets {
    int missed = 0;
    int checked = 0;

    // The verdict on one target, as the table's last column shows it.
    const char* verdict(bool ok)
    {
        ++checked;
        missed += ok ? 0 : 1;
        return ok ? "met" : "MISSED";
    }

    // The line under the table; the number of targets missed.
    int sayall() const
    {
        if (missed)
            std::printf("\n%d of %d targets missed.\n", missed, checked);
        else
            std::printf("\nAll %d targets met.\n", checked);
        return missed;
    }
};

} // namespace bench
