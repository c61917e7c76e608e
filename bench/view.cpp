// view.cpp: the benchmarks of the map view: a frame, the zoomed view, a cursor refresh.
#include <benchmark/benchmark.h>

#include "bench.h"
#include "mapview/mapview.h"
#include "model/state.h"
#include "platform/scripted/scripted.h"
#include "screen/screen.h"

namespace bench {

// A whole frame at magnification 2 with the values on: the opening position, or 999 pieces
// all inside the view, the most a frame can have to draw.
void drawframe(benchmark::State& state, bool full)
{
    openboard();
    if (full)
        fullboard(mapx + 1, mapy + 1, mapx + 310 / magnification - 1, mapy + 190 / magnification - 1);
    printvalue = 1;
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
}

// The zoomed view at magnification m, the origin in the middle of its range.
void zoomedview(benchmark::State& state, int m)
{
    openboard();
    setmagnification(m);
    mapx = mapxlimit / 2;
    mapy = mapylimit / 2;
    for (auto _ : state) {
        createmap();
        benchmark::ClobberMemory();
    }
}

// One refresh of the cursor as the idle loop runs it on every poll, with the pointer on the
// move: two screen columns a refresh, to and fro over a land area, so that each refresh
// takes the cursor out at one place and draws it at the next, as a moving hand makes it.
// The pointer is put where the user would have it straight into the scripted mouse driver.
void cursor(benchmark::State& state, bool namebar)
{
    openboard();
    printname = namebar ? 1 : 0;
    draw();
    int step = 0;
    for (auto _ : state) {
        setmouseposition(200 + 4 * (step++ & 1), 60);
        updatemouse();
        benchmark::ClobberMemory();
    }
}

} // namespace bench
