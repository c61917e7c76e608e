// files.cpp: the benchmarks of the board's files: a full game read and written, the world
// picture, the sprite table.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench.h"
#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/state.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace bench {

// The reader of the game file (loadgame adds only its message box), and what a save writes.
// The board holds 999 pieces. Both are wall time: most of it is the system's calls and the
// disk's syncs, which the processor's time leaves out.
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

// What a save writes: the game log beside the game file first, then the game file, each synced
// to the disk and renamed into place (the board's log as a board fresh from its start has it).
void writegame(benchmark::State& state)
{
    openboard();
    fullboard(0, 0, 319, 199);
    for (auto _ : state) {
        resetgamelog();
        if (logsave("saved.gmf", "saved.gmf") != 1 || !writegamefile("saved.gmf"))
            state.SkipWithError("saved.gmf or its log could not be written");
    }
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
