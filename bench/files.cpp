// files.cpp: the benchmarks of the board's files: a full game read and written, the world
// picture, the sprite table.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench.h"
#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/state.h"
#include "screen/pcx.h"
#include "screen/screen.h"

namespace bench {

// The pure reader and writer of the game file (the procedures add only their message box).
// The board holds 999 pieces.
void readgame(benchmark::State& state)
{
    openboard();
    fullboard(0, 0, 319, 199);
    if (!writegamefile("full.gmf")) {
        state.SkipWithError("full.gmf could not be written");
        return;
    }
    for (auto _ : state)
        if (readgamefile("full.gmf") != 4 * maxnoofsprites)
            state.SkipWithError("full.gmf did not read as 4000 numbers");
}

void writegame(benchmark::State& state)
{
    openboard();
    fullboard(0, 0, 319, 199);
    for (auto _ : state)
        if (!writegamefile("saved.gmf"))
            state.SkipWithError("saved.gmf could not be written");
}

void worldpicture(benchmark::State& state)
{
    openboard();
    std::strcpy(pcxname, "kxblur1.pcx");
    for (auto _ : state) {
        viewpcx();
        benchmark::ClobberMemory();
    }
}

void spritefile(benchmark::State& state)
{
    openboard();
    for (auto _ : state) {
        loadspritetable();
        benchmark::ClobberMemory();
    }
}

} // namespace bench
