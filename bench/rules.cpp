// rules.cpp: the benchmarks of the game rules: the control map, the income, the turn report.
#include <benchmark/benchmark.h>

#include "bench.h"
#include "mapview/mapview.h"
#include "model/rules.h"
#include "model/state.h"

namespace bench {

void controlmap(benchmark::State& state)
{
    openboard();
    for (auto _ : state) {
        drawcontrolmap();
        benchmark::ClobberMemory();
    }
}

void income(benchmark::State& state)
{
    openboard();
    for (auto _ : state) {
        calculatemoney();
        benchmark::ClobberMemory();
    }
}

// The report of the UK as the dialog builds it, after the income it reads: the opening
// position, or 999 pieces over the whole world.
void turnreport(benchmark::State& state, bool full)
{
    openboard();
    if (full)
        fullboard(0, 0, 319, 199);
    nationup = 1;
    calculatemoney();
    for (auto _ : state) {
        createturn();
        benchmark::ClobberMemory();
    }
}

} // namespace bench
