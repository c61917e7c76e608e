// gamelog.cpp: the benchmark of the largest game log the board reads: read beside its game,
// and stepped through three times, as the steps (, and .) go.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/state.h"

namespace bench {

namespace {

// The worst a log within the limits can be for the board: gamelogbytes of lines, the front
// of them short saves of boards that are not on the way (read, and left out at the limit),
// the last gameloglimit lines a step and a save in turn, each save a board of its own, so
// that every step through them works out a check and keeps a board. The board at its end
// into end.
std::string largestlog(piecestable& end)
{
    gamelog tail;
    static piecestable b;
    takeboard(b);
    logpoint(tail, logkind::loaded, "start.gmf", b);
    for (int i = 1; 2 * i < gameloglimit; ++i) {
        const int s = 1 + i % 150; // pieces of the opening
        const slotfields before{b.object[s], b.spritex[s], b.spritey[s], b.spriteon[s]};
        slotfields after = before;
        after.x = int16_t((before.x + 7) % 300);
        logedit(tail, logturn::done, s, before, after);
        b.spritex[s] = after.x;
        logpoint(tail, logkind::saved, "big.gmf", b);
    }
    end = b;
    const std::string text = gamelogtext(tail, "big.gmf");
    const std::string header = text.substr(0, text.find("\r\n") + 2);
    const std::string junk = "Saved big.gmf, 170 pieces [check 00000000]\r\n";
    std::string out = header;
    out.reserve(gamelogbytes);
    while (out.size() + junk.size() + text.size() - header.size() <= gamelogbytes)
        out += junk;
    out += text.substr(header.size());
    return out;
}

} // namespace

void writelargestlog(const char* game)
{
    static piecestable end;
    const std::string text = largestlog(end);
    putboard(end);
    writegamefile(game);
    std::ofstream(gamelogname(game), std::ios::binary) << text;
}

void readlargestlog(benchmark::State& state)
{
    openboard();
    static piecestable end;
    const std::string text = largestlog(end);
    static uint8_t same[maxnoofsprites];
    for (auto _ : state) {
        gamelog log;
        if (!readgamelog(text, log) || !logbelongs(log, boardcheck(end))) {
            state.SkipWithError("the largest log did not read as the game's");
            return;
        }
        for (int k = 1; k <= 3; ++k) {
            const std::vector<logpointboard> points = logpoints(log, end);
            if (points.size() < 4 ||
                !followlog(log, points[k - 1].line, points[k].line, points[k - 1].board, same)) {
                state.SkipWithError("the largest log could not be stepped through");
                return;
            }
        }
    }
}

} // namespace bench
