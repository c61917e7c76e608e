// startup.cpp: the benchmarks of whole runs of kxplay: start-up to the first frame, and a
// turn report, each with the peak memory of the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench.h"

extern char** environ;

namespace bench {

namespace {

// Runs kxplay SCRIPT in the data folder; the peak resident memory of the run (kilobytes) goes
// to *peakkb. False, with the reason in *why, when it did not end with exit 0.
bool runkxplay(const std::string& script, long* peakkb, std::string* why)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = KX_KXPLAY;
    char* argv[] = {program.data(), const_cast<char*>(script.c_str()), nullptr};
    pid_t pid;
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        *why = "kxplay could not be started";
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        *why = "kxplay was lost";
        return false;
    }
    *peakkb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *why = "kxplay did not end with exit 0";
        return false;
    }
    return true;
}

void writescript(const std::string& name, const std::string& text)
{
    std::ofstream(std::filesystem::path(datafolder()) / name, std::ios::binary) << text;
}

void runs(benchmark::State& state, const std::string& script, const char* made)
{
    std::filesystem::current_path(datafolder());
    long peak = 0;
    for (auto _ : state) {
        if (made)
            std::filesystem::remove(made);
        long kb = 0;
        std::string why;
        if (!runkxplay(script, &kb, &why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        peak = std::max(peak, kb);
        if (made && !std::filesystem::exists(made)) {
            state.SkipWithError("the turn report was not written");
            return;
        }
    }
    state.counters["peak_kb"] = double(peak);
}

} // namespace

// main to the first frame: the first key passes the title page at once, then Esc, Y quit.
void startup(benchmark::State& state)
{
    writescript("quit.kxs", "key space\nkey esc\nkey y\n");
    runs(state, "quit.kxs", nullptr);
}

// Start-up, then the German report through the dialog, its file written and confirmed.
void startupreport(benchmark::State& state)
{
    writescript("report.kxs", "key space\nkey f5\nkey 2\ntype ge1.txt\nkey enter\nkey space\n"
                              "key esc\nkey y\n");
    runs(state, "report.kxs", "ge1.txt");
}

// Start-up, the load of a game with the largest log the board reads, and three steps.
void startuplargestlog(benchmark::State& state)
{
    std::filesystem::current_path(datafolder());
    writelargestlog("big.gmf");
    writescript("largest.kxs", "key space\nkey l\ntype big.gmf\nkey enter\nkey space\nkey .\nkey .\nkey .\n"
                               "key esc\nkey y\n");
    runs(state, "largest.kxs", nullptr);
}

} // namespace bench
