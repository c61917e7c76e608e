// windowbench.cpp: the board's window left alone, under a real X server (the display of
// $DISPLAY; scripts/bench-window starts a virtual one), beside a bare SDL window that waits
// for events, measured in the same run: how often each process wakes while nothing happens
// (on the title page, on the map, in a box waiting for a key), and how long a key or a click
// that comes after a second alone takes from the X server to a new picture in the window.
// The keys and clicks go in through the XTest extension, as a real keyboard's and mouse's
// would; a new picture is the window's first damage (the Damage extension) after them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "targets.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

Display* display;
int damagebase, damageerrors;

int64_t now()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The board's files in a folder of the run's own, and its state folder beside them, so that
// no kept board of the user's is offered.
const fs::path& workfolder()
{
    static const fs::path work = [] {
        char name[] = "/tmp/kxwindowbench-XXXXXX";
        const fs::path made = mkdtemp(name) ? fs::path(name) : fs::temp_directory_path();
        fs::create_directories(made / "data");
        for (const auto& f : fs::directory_iterator(KX_DATA_DIR))
            if (f.is_regular_file())
                fs::copy_file(f.path(), made / "data" / f.path().filename(),
                              fs::copy_options::overwrite_existing);
        setenv("XDG_STATE_HOME", (made / "state").c_str(), 1);
        return made;
    }();
    return work;
}

// A program measured: its process and its window, with the damage that tells a new picture.
struct program {
    pid_t pid = -1;
    Window window = 0;
    Damage damage = 0;
    std::string why; // why it could not be measured
};

// The top-level window of process pid that is shown, or 0.
Window windowof(pid_t pid)
{
    const Atom netwmpid = XInternAtom(display, "_NET_WM_PID", False);
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; i++) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], netwmpid, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable)
                found = children[i];
        }
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

// The waits for the window's next picture: the first damage after `from`; the time it took
// in microseconds, or -1 when none came within `ms`.
int64_t nextpicture(const program& p, int64_t from, int ms)
{
    const int64_t end = now() + int64_t(ms) * 1000;
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == damagebase + XDamageNotify &&
                reinterpret_cast<XDamageNotifyEvent*>(&e)->drawable == p.window) {
                XDamageSubtract(display, p.damage, None, None);
                XFlush(display);
                return now() - from;
            }
        }
        const int64_t left = end - now();
        if (left <= 0)
            return -1;
        pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, int(left / 1000) + 1);
    }
}

// Lets the window draw what it will: until no picture has come for `quiet` ms (10 s at most).
void settle(const program& p, int quiet = 500)
{
    const int64_t end = now() + 10000000;
    while (now() < end && nextpicture(p, now(), quiet) >= 0) {
    }
}

// Starts the program at path in the data folder, its output to /dev/null: its process, or -1
// when it could not be started; started is the time just before the start.
pid_t spawn(const std::string& path, int64_t& started)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, (workfolder() / "data").c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = -1;
    started = now();
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

program start(const std::string& path, const char* name)
{
    program p;
    int64_t started = 0;
    p.pid = spawn(path, started);
    if (p.pid < 0) {
        p.why = std::string(name) + " could not be started";
        return p;
    }
    for (int i = 0; i < 200 && !p.window; i++) {
        pause(50);
        p.window = windowof(p.pid);
    }
    if (!p.window) {
        p.why = std::string("no window of ") + name;
        return p;
    }
    p.damage = XDamageCreate(display, p.window, XDamageReportNonEmpty);
    XSetInputFocus(display, p.window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    settle(p);
    return p;
}

void stop(program& p)
{
    if (p.damage)
        XDamageDestroy(display, p.damage);
    XSync(display, False);
    if (p.pid > 0) {
        kill(p.pid, SIGTERM);
        int status;
        for (int i = 0; i < 100 && waitpid(p.pid, &status, WNOHANG) == 0; i++)
            pause(20);
        if (waitpid(p.pid, &status, WNOHANG) == 0) {
            kill(p.pid, SIGKILL);
            waitpid(p.pid, &status, 0);
        }
    }
    p = program();
}

// Every wake-up of the process's threads so far: the times each gave up the processor, of
// its own accord (to wait) or not.
long wakeups(pid_t pid)
{
    long total = 0;
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    for (const auto& t : fs::directory_iterator(tasks, ec)) {
        std::ifstream status(t.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atol(line.c_str() + line.find(':') + 1);
    }
    return total;
}

void key(KeySym sym)
{
    const KeyCode code = XKeysymToKeycode(display, sym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

// The pointer to screen pixel (x, y) of the board's 320x200 picture in the window.
void pointat(const program& p, int x, int y)
{
    XWindowAttributes a;
    XGetWindowAttributes(display, p.window, &a);
    int w = a.width, h = a.height;
    if (w * 3 >= h * 4)
        w = h * 4 / 3;
    else
        h = w * 3 / 4;
    int rx, ry;
    Window child;
    XTranslateCoordinates(display, p.window, DefaultRootWindow(display),
                          (a.width - w) / 2 + (x * 2 + 1) * w / 640,
                          (a.height - h) / 2 + (y * 2 + 1) * h / 400, &rx, &ry, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rx, ry, CurrentTime);
    XFlush(display);
}

void click()
{
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// ---- The figures ----------------------------------------------------------------------------

enum class where { title, map, box };
enum class press { key, click };

// What the table shows: each figure's samples, by the benchmark's name.
std::map<std::string, std::vector<double>> samples;

// Alone for a second: more than the half second a board goes on at the display's pace after
// the last thing that happened.
constexpr int alone = 1000;

program startboard(where w)
{
    const char* board = std::getenv("KX_WINDOW_BOARD");
    program p = start(board && *board ? board : KX_KXBOARD, "kxboard");
    if (!p.why.empty() || w == where::title)
        return p;
    pointat(p, 160, 100);
    key(XK_space);
    settle(p);
    if (w == where::box) {
        key(XK_F4);
        settle(p);
    }
    return p;
}

// Wake-ups a second while nothing happens, over rounds of two seconds.
void idle(benchmark::State& state, const char* name, program p)
{
    if (!p.why.empty()) {
        state.SkipWithError(p.why.c_str());
        stop(p);
        return;
    }
    pause(alone);
    std::vector<double>& got = samples[name];
    for (auto _ : state) {
        const long before = wakeups(p.pid);
        const int64_t t0 = now();
        pause(2000);
        const double seconds = double(now() - t0) / 1e6;
        const double rate = double(wakeups(p.pid) - before) / seconds;
        got.push_back(rate);
        state.SetIterationTime(seconds);
    }
    state.counters["wakeups_per_s"] = got.empty() ? 0 : *std::min_element(got.begin(), got.end());
    stop(p);
}

// The time from a key (F1: the board's area values on and off) or a click (the board's delete
// and move buttons in turn) to the picture it makes, each after a second alone.
void latency(benchmark::State& state, const char* name, program p, press how, bool board)
{
    if (!p.why.empty()) {
        state.SkipWithError(p.why.c_str());
        stop(p);
        return;
    }
    std::vector<double>& got = samples[name];
    for (int round = 0; state.KeepRunning(); round++) {
        if (how == press::click) {
            pointat(p, round % 2 == 0 ? 10 : 28, 190); // delete mode, move mode
            settle(p, 200);
        }
        // A few milliseconds more each round, so that the press comes at every point of a
        // frame of the display's pace of before.
        pause(alone + round * 7 % 17);
        const int64_t t0 = now();
        if (how == press::key)
            key(board ? XK_F1 : XK_space);
        else
            click();
        const int64_t took = nextpicture(p, t0, 2000);
        if (took < 0) {
            state.SkipWithError("no new picture within 2 s");
            break;
        }
        got.push_back(double(took) / 1000);
        state.SetIterationTime(double(took) / 1e6);
        settle(p, 200);
    }
    stop(p);
}

program startbare()
{
    return start(KX_BAREWINDOW, "barewindow");
}

// Does the window show anything but black along its middle row? (The X server's clearing of a
// window as it is shown is damage too, but no picture of the program's.)
bool drawn(Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, w, &a) || a.map_state != IsViewable || a.width < 2 || a.height < 2)
        return false;
    XImage* row = XGetImage(display, w, 0, a.height / 2, unsigned(a.width), 1, AllPlanes, ZPixmap);
    if (!row)
        return false;
    bool any = false;
    for (int x = 0; x < a.width && !any; x++)
        any = (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
    XDestroyImage(row);
    return any;
}

// Start-up: from the start of the program to its first picture in its window (the title page,
// or the bare window's first fill), a fresh process each round. The window is watched from the
// moment the X server makes it, before anything can be drawn in it.
void startup(benchmark::State& state, const char* name, const char* path)
{
    std::vector<double>& got = samples[name];
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    for (auto _ : state) {
        XSync(display, True); // nothing of the round before
        program p;
        int64_t t0 = 0;
        p.pid = spawn(path, t0);
        if (p.pid < 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        int64_t took = -1;
        const int64_t end = t0 + 10000000;
        while (took < 0 && now() < end) {
            while (took < 0 && XPending(display)) {
                XEvent e;
                XNextEvent(display, &e);
                if (e.type == CreateNotify && !p.window && e.xcreatewindow.parent == root) {
                    p.window = e.xcreatewindow.window;
                    p.damage = XDamageCreate(display, p.window, XDamageReportNonEmpty);
                    XFlush(display);
                } else if (e.type == damagebase + XDamageNotify && p.window &&
                           reinterpret_cast<XDamageNotifyEvent*>(&e)->drawable == p.window) {
                    const int64_t at = now();
                    XDamageSubtract(display, p.damage, None, None);
                    if (drawn(p.window))
                        took = at - t0;
                }
            }
            pollfd fd = {ConnectionNumber(display), POLLIN, 0};
            if (took < 0)
                poll(&fd, 1, 10);
        }
        stop(p);
        if (took < 0) {
            state.SkipWithError("no first picture within 10 s");
            break;
        }
        got.push_back(double(took) / 1000);
        state.SetIterationTime(double(took) / 1e6);
    }
    XSelectInput(display, root, NoEventMask);
}

struct figure {
    const char* name;
    const char* label;
    void (*run)(benchmark::State&);
    int iterations;
    bool wakes;      // a figure of wake-ups a second, else of milliseconds
    double most = 0; // milliseconds: the target of a latency, a frame when 0
};

const figure figures[] = {
    {"bare/idle", "", [](benchmark::State& s) { idle(s, "bare/idle", startbare()); }, 3, true},
    {"board/idle/title", "wake-ups a second, alone on the title page",
     [](benchmark::State& s) { idle(s, "board/idle/title", startboard(where::title)); }, 3, true},
    {"board/idle/map", "wake-ups a second, alone on the map",
     [](benchmark::State& s) { idle(s, "board/idle/map", startboard(where::map)); }, 3, true},
    {"board/idle/box", "wake-ups a second, alone in a box waiting for a key (F4)",
     [](benchmark::State& s) { idle(s, "board/idle/box", startboard(where::box)); }, 3, true},
    {"bare/key", "", [](benchmark::State& s) { latency(s, "bare/key", startbare(), press::key, false); }, 10,
     false},
    {"board/key", "a key after a second alone to its picture (median)",
     [](benchmark::State& s) { latency(s, "board/key", startboard(where::map), press::key, true); }, 10,
     false},
    {"bare/click", "",
     [](benchmark::State& s) { latency(s, "bare/click", startbare(), press::click, false); }, 10, false},
    {"board/click", "a click after a second alone to its picture (median)",
     [](benchmark::State& s) { latency(s, "board/click", startboard(where::map), press::click, true); }, 10,
     false},
    {"bare/startup", "", [](benchmark::State& s) { startup(s, "bare/startup", KX_BAREWINDOW); }, 5, false},
    // A player's budget: the window shows its title page within 50 ms of being started.
    {"board/startup", "start-up to the title page in the window (median)",
     [](benchmark::State& s) {
         const char* board = std::getenv("KX_WINDOW_BOARD");
         startup(s, "board/startup", board && *board ? board : KX_KXBOARD);
     },
     5, false, 50},
};

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double least(const std::vector<double>& v)
{
    return v.empty() ? -1 : *std::min_element(v.begin(), v.end());
}

// The table, as Markdown: the board's figure beside the bare window's of the same run, and
// the target. Wake-ups are the least of the rounds (the one least disturbed by the machine's
// other work), latencies the median.
int printtable()
{
    const double interval = 1000.0 / 60; // a frame at the display's 60 Hz
    bench::targets targets;
    std::printf("\n| figure | kxboard | bare SDL window | target | |\n|---|---:|---:|---|---|\n");
    for (const figure& f : figures) {
        if (!*f.label)
            continue;
        const std::string name = f.name;
        const std::string bare = f.wakes                   ? "bare/idle"
                                 : name == "board/key"     ? "bare/key"
                                 : name == "board/startup" ? "bare/startup"
                                                           : "bare/click";
        const auto mine = samples.find(name), base = samples.find(bare);
        if (mine == samples.end() || mine->second.empty()) {
            std::printf("| %s | not run | | | |\n", f.label);
            continue;
        }
        const double v = f.wakes ? least(mine->second) : median(mine->second);
        const double b = base == samples.end() ? -1 : f.wakes ? least(base->second) : median(base->second);
        const double most = f.most > 0 ? f.most : interval;
        const bool ok = f.wakes ? v <= 2 : v <= most;
        // A latency is shown with the worst of its rounds.
        auto shown = [&](double x, const std::vector<double>& all) {
            char out[64];
            if (f.wakes)
                std::snprintf(out, sizeof out, "%.1f", x);
            else
                std::snprintf(out, sizeof out, "%.2f ms (worst %.2f)", x,
                              *std::max_element(all.begin(), all.end()));
            return std::string(out);
        };
        const std::string bs = b >= 0 ? shown(b, base->second) : "not run";
        std::printf("| %s | %s | %s | %s | %s |\n", f.label, shown(v, mine->second).c_str(), bs.c_str(),
                    f.wakes      ? "<= 2"
                    : f.most > 0 ? ("<= " + std::to_string(int(f.most)) + " ms").c_str()
                                 : "within a frame (16.7 ms)",
                    targets.verdict(ok));
    }
    return targets.sayall();
}

} // namespace

int main(int argc, char** argv)
{
    display = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor) ||
        !XDamageQueryExtension(display, &damagebase, &damageerrors)) {
        std::fprintf(stderr, "kxwindowbench: needs an X display with the XTest and Damage extensions "
                             "(scripts/bench-window starts one)\n");
        return 1;
    }
    workfolder();
    for (const figure& f : figures)
        benchmark::RegisterBenchmark(f.name, f.run)
            ->Iterations(f.iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printtable();
    std::error_code ec;
    fs::remove_all(workfolder(), ec);
    return 0;
}
