// main.cpp: the benchmark run and its table: every figure as a time and as a multiple of a
// plain 64,000-byte copy measured in the same run, beside the target it must meet.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench.h"
#include "targets.h"

namespace bench {
void drawframe(benchmark::State&, bool full);
void zoomedview(benchmark::State&, int m);
void cursor(benchmark::State&, bool namebar);
void controlmap(benchmark::State&);
void income(benchmark::State&);
void turnreport(benchmark::State&, bool full);
void readgame(benchmark::State&);
void writegame(benchmark::State&);
void worldpicture(benchmark::State&);
void spritefile(benchmark::State&);
void readlargestlog(benchmark::State&);
#ifndef __EMSCRIPTEN__
void startup(benchmark::State&);
void startupreport(benchmark::State&);
void startuplargestlog(benchmark::State&);
#endif
} // namespace bench

namespace {

// The machine's own yardstick: one whole-buffer copy, what every frame costs at least once.
uint8_t copyfrom[64000], copyto[64000];
void copy(benchmark::State& state)
{
    for (auto _ : state) {
        std::memcpy(copyto, copyfrom, sizeof copyto);
        benchmark::DoNotOptimize(copyto);
        benchmark::ClobberMemory();
    }
}

struct figure {
    const char* name;  // the benchmark's name
    const char* label; // what the table calls it
    std::function<void(benchmark::State&)> run;
    double ratio = 0; // target: at most this many copies (0: none)
    double ms = 0;    // target: under this many milliseconds of wall time (0: none)
    double mb = 0;    // target: peak memory of the run at most this many megabytes (0: none)
    // Wall time, and no multiple of the copy: a run of kxplay (the time is the child's), or
    // the files, whose time is the system's calls and the disk's, which a memory copy does not
    // measure.
    bool wall = false;
};

// Each target is set where a real fault would cross it, with room for a busy machine: below
// what the figure becomes when the compiler no longer turns the hot loops into vector steps
// (a frame, the zoomed view at 2, the cursor and the report cost 3 to 7 times as much then),
// or when the zoomed view's rows are widened and copied a byte at a time (2 to 3 times), or
// when a cursor refresh copies the whole screen. Start-up and memory have a player's budget.
using S = benchmark::State;
const std::vector<figure> figures = {
    {"copy", "copy of 64,000 bytes (memcpy)", copy},
    {"draw/opening", "draw: opening position, values, x2", [](S& s) { bench::drawframe(s, false); }, 12},
    {"draw/999", "draw: 999 pieces in view", [](S& s) { bench::drawframe(s, true); }, 60},
    {"createmap/2", "createmap x2", [](S& s) { bench::zoomedview(s, 2); }, 3},
    {"createmap/3", "createmap x3", [](S& s) { bench::zoomedview(s, 3); }, 7},
    {"createmap/4", "createmap x4", [](S& s) { bench::zoomedview(s, 4); }, 4},
    {"createmap/5", "createmap x5", [](S& s) { bench::zoomedview(s, 5); }, 4},
    {"createmap/6", "createmap x6", [](S& s) { bench::zoomedview(s, 6); }, 4},
    {"createmap/7", "createmap x7", [](S& s) { bench::zoomedview(s, 7); }, 4},
    {"createmap/8", "createmap x8", [](S& s) { bench::zoomedview(s, 8); }, 4},
    {"createmap/9", "createmap x9", [](S& s) { bench::zoomedview(s, 9); }, 4},
    {"createmap/10", "createmap x10", [](S& s) { bench::zoomedview(s, 10); }, 4},
    {"updatemouse/plain", "updatemouse, no name bar", [](S& s) { bench::cursor(s, false); }, 0.2},
    {"updatemouse/namebar", "updatemouse with the name bar", [](S& s) { bench::cursor(s, true); }, 1},
    {"drawcontrolmap", "drawcontrolmap", bench::controlmap},
    {"calculatemoney", "calculatemoney", bench::income},
    {"createturn/opening", "createturn: opening position", [](S& s) { bench::turnreport(s, false); }, 40},
    {"createturn/999", "createturn: 999 pieces", [](S& s) { bench::turnreport(s, true); }, 75},
    {"readgamefile/999", "loadgame (readgamefile), 999 pieces", bench::readgame, 0, 0, 0, true},
    {"savegame/999", "savegame's files (the game and its log, synced), 999 pieces", bench::writegame, 0, 0, 0,
     true},
    {"viewpcx", "viewpcx of the world picture", bench::worldpicture, 0, 0, 0, true},
    {"loadspritetable", "loadspritetable", bench::spritefile, 0, 0, 0, true},
#ifndef __EMSCRIPTEN__ // a program in WebAssembly starts no other
    // Before any figure that grows this process: Linux counts the peak memory of the process
    // that starts a program into the program's own (at its exec), so kxplay's peaks are taken
    // while this one is still small.
    // The player's start-up budget is the window's (bench/window); kxplay's start-up is a figure.
    {"kxplay/startup", "start-up to the first frame (kxplay)", bench::startup, 0, 0, 16, true},
    {"kxplay/report", "start-up and a turn report (kxplay)", bench::startupreport, 0, 0, 16, true},
    {"kxplay/largestlog", "start-up, load of the largest game log, 3 steps (kxplay)",
     bench::startuplargestlog, 0, 3000, 300, true},
#endif
    // A player waits for a load and three steps; a few seconds would be too long.
    {"gamelog/largest", "largest game log read, 3 steps through it", bench::readlargestlog, 0, 2000, 0, true},
};

struct result {
    double seconds = 0; // per iteration
    double peakkb = 0;
    bool fastest = false;
};
std::map<std::string, result> results;

// The console output as usual, and each figure's time kept for the table. With repetitions the
// fastest one is taken: each is the mean of many runs, and on a machine doing other work the
// fastest is the one least disturbed, for the figure and the copy it is measured against alike.
class collector : public benchmark::ConsoleReporter {
public:
    collector() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // On the console one line a figure: the run, or with repetitions their fastest.
        std::vector<Run> shown;
        for (const Run& run : runs)
            if (run.repetitions <= 1 || run.aggregate_name == "min" || run.error_occurred)
                shown.push_back(run);
        ConsoleReporter::ReportRuns(shown);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool fastest = run.run_type == Run::RT_Aggregate;
            if (fastest && run.aggregate_name != "min")
                continue;
            result& r = results[run.run_name.function_name];
            if (r.fastest && !fastest)
                continue;
            const figure* f = find(run.run_name.function_name);
            const double t = f && f->wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            r.seconds = t / benchmark::GetTimeUnitMultiplier(run.time_unit);
            r.fastest = fastest;
        }
        // Memory is the other way round: the largest peak of any repetition.
        for (const Run& run : runs) {
            const bool peakofrun = run.run_type == Run::RT_Iteration || run.aggregate_name == "max";
            auto peak = run.counters.find("peak_kb");
            if (!run.error_occurred && peakofrun && peak != run.counters.end()) {
                result& r = results[run.run_name.function_name];
                r.peakkb = std::max(r.peakkb, double(peak->second));
            }
        }
    }

    static const figure* find(const std::string& name)
    {
        for (const figure& f : figures)
            if (name == f.name)
                return &f;
        return nullptr;
    }
};

std::string showtime(double s)
{
    char out[32];
    if (s >= 1e-3)
        std::snprintf(out, sizeof out, "%.2f ms", s * 1e3);
    else if (s >= 1e-6)
        std::snprintf(out, sizeof out, "%.2f us", s * 1e6);
    else
        std::snprintf(out, sizeof out, "%.0f ns", s * 1e9);
    return out;
}

std::string format(const char* f, double v)
{
    char out[48];
    std::snprintf(out, sizeof out, f, v);
    return out;
}

// The table, as Markdown, so that it reads in a terminal and pastes into a document.
int printtable()
{
    const auto base = results.find("copy");
    const double copytime = base != results.end() ? base->second.seconds : 0;
    bench::targets targets;

    std::printf("\n| figure | time | x copy | target | |\n|---|---:|---:|---|---|\n");
    for (const figure& f : figures) {
        const auto r = results.find(f.name);
        if (r == results.end()) {
            std::printf("| %s | not run | | | |\n", f.label);
            continue;
        }
        const double t = r->second.seconds;
        const std::string ratio = copytime > 0 && !f.wall ? format("%.2f", t / copytime) : "-";
        std::string target, result;
        if (f.ratio > 0 && copytime > 0) {
            target = format("<= %g copies", f.ratio);
            result = targets.verdict(t / copytime <= f.ratio);
        } else if (f.ms > 0) {
            target = format("< %g ms", f.ms);
            result = targets.verdict(t * 1e3 < f.ms);
        }
        std::printf("| %s | %s | %s | %s | %s |\n", f.label, showtime(t).c_str(), ratio.c_str(),
                    target.c_str(), result.c_str());
    }
    for (const figure& f : figures) {
        const auto r = results.find(f.name);
        if (f.mb <= 0 || r == results.end())
            continue;
        const double mb = r->second.peakkb / 1024;
        std::printf("| peak memory: %s | %.1f MB | | <= %g MB | %s |\n", f.label, mb, f.mb,
                    targets.verdict(mb <= f.mb));
    }
    return targets.sayall();
}

} // namespace

int main(int argc, char** argv)
{
    bench::datafolder();
    for (const figure& f : figures) {
        auto* b = benchmark::RegisterBenchmark(f.name, f.run);
        b->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
        b->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
        if (f.wall)
            b->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printtable();
    return 0;
}
