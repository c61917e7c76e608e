// storm.h: the input storm. makestorm writes, for a seed, a long random kxplay script that
// plays every command, prompt and dialog of the board with keys, pointer moves and clicks,
// typed names and loads of damaged files (which it also writes, beside a few damaged data
// files); the script ends by saving the board to "final.gmf" and quitting. checkstorm then
// reads that save and tells every piece that breaks the board's invariants.
//
// The script must never wait for input the board is not reading (kxplay would stop it), so
// the generator follows the board's modal state: which waits read the keyboard only (text
// entry, the turn dialog, the quit question), which read keys and the button (message boxes,
// pages, the control map and the income box), and which read the mouse only (a press in
// place mode or on the toolbar until its release). It also follows the view, to aim presses
// at pieces, and an upper bound of the pieces on the board, which it keeps well below a full
// board by loading the start position again now and then.
//
// Header only, so that the test binary and the kxstorm tool share it without a library.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/gamefile.h"
#include "model/state.h"
#include "screen/intreader.h"
#include "screen/pcx.h"
#include "screen/screen.h"

namespace storm {

inline const char* finalname = "final.gmf";
inline const char* scriptname = "storm.kx";
inline const char* manifestname = "storm.loads"; // the outside files the storm may load

inline std::vector<uint8_t> readbytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline bool writebytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

inline std::vector<int32_t> numbersof(const std::vector<uint8_t>& bytes)
{
    std::vector<int32_t> v(4 * maxnoofsprites);
    v.resize(std::max(0, readintegers(bytes.data(), bytes.size(), v.data(), int(v.size()))));
    return v;
}

// ---------------------------------------------------------------------------------------
// The generator.

class generator {
public:
    generator(std::string folder, uint32_t seed) : dir(std::move(folder)), rng(seed) {}

    bool make(int wanted, std::string* error)
    {
        if (!makefiles(error))
            return false;
        line("# kxboard input storm, seed-made; ends by saving " + std::string(finalname));
        key("space"); // the title page
        while (events < wanted)
            action();
        // From the idle board: save, confirm the message, quit.
        key("s");
        type(finalname);
        key("enter");
        key("space");
        key("q");
        key("y");
        return writebytes(dir + "/" + scriptname, script) || fail(error, "cannot write the script");
    }

private:
    std::string dir;
    std::mt19937 rng;
    std::string script;
    int events = 0;

    // The board as far as the script decides it.
    int pointer = 1; // pointer mode: 1 move, 2 delete, 3 place
    int mag = 2, mapx = 0, mapy = 0;
    bool shifted = false;
    int bound = 0; // at least as many pieces as slots 1..999 hold
    struct loadable {
        int slots = 0;  // whole slots the file sets
        int pieces = 0; // of them, pieces in slots 1..999
    };
    std::map<std::string, loadable> outside; // damaged and data files that may be loaded
    std::map<std::string, int> saved;        // save names and the largest bound saved there
    std::vector<std::pair<int, int>> points; // picture points where pieces were put

    // ---- Randomness ----
    int pick(int n) { return n <= 1 ? 0 : int(rng() % uint32_t(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    template <class T>
    const T& oneof(const std::vector<T>& v)
    {
        return v[size_t(pick(int(v.size())))];
    }

    // ---- Lines ----
    // kxplay takes each line only once the board has acted on the one before and waits for
    // input again, so the lines need no waits between them: each is seen as a player's
    // next action. A move with the button held is seen there before the release.
    void line(const std::string& s) { script += s + "\n"; }
    void key(const std::string& name) { line("key " + name), ++events; }
    void type(const std::string& s)
    {
        if (s.empty())
            return;
        line("type " + s);
        events += int(s.size());
    }
    void pointerline(const std::string& s)
    {
        line(s);
        ++events;
    }
    void moveto(int x, int y) { pointerline("move " + std::to_string(x) + " " + std::to_string(y)); }
    void down() { pointerline("down"); }
    void up() { pointerline("up"); }

    static bool fail(std::string* error, const std::string& what)
    {
        if (error)
            *error = what;
        return false;
    }

    // ---- The view, to aim at pieces ----
    void limits(int& lx, int& ly) const { lx = 320 - 320 / mag, ly = 200 - 200 / mag; }
    void scroll(int dy, int dx)
    {
        int lx, ly, step = shifted ? 50 : 10;
        limits(lx, ly);
        if (dy < 0)
            mapy = std::max(0, mapy - step);
        if (dy > 0)
            mapy = std::min(ly, mapy + step);
        if (dx < 0)
            mapx = std::max(0, mapx - step);
        if (dx > 0)
            mapx = std::min(lx, mapx + step);
    }
    void zoom(int step)
    {
        mag = std::clamp(mag + step, 1, 10);
        if (mag == 1)
            mapx = mapy = 0;
        int lx, ly;
        limits(lx, ly);
        mapx = std::min(mapx, lx);
        mapy = std::min(mapy, ly);
    }
    // A pointer position on the map: at a known piece when one is in view, else anywhere.
    std::pair<int, int> mappoint()
    {
        if (!points.empty() && chance(60)) {
            for (int tries = 0; tries < 8; ++tries) {
                auto [px, py] = points[size_t(pick(int(points.size())))];
                int x = (px - mapx) * mag * 2 + 1, y = (py - mapy) * mag;
                if (x >= 0 && x <= 639 && y >= 0 && y <= 180)
                    return {x, y};
            }
        }
        return {pick(640), pick(181)};
    }
    void remember(int x, int y)
    {
        int px = (x / 2) / mag + mapx, py = y / mag + mapy;
        if (points.size() < 400)
            points.push_back({px, py});
        else
            points[size_t(pick(400))] = {px, py};
    }

    // ---- The toolbar: the areas in the order the board tests them, and what they open ----
    enum opens { none, frommove, fromdelete, fromplace, clickwait, twopages, turn, loadname, savename, quit };
    struct area {
        int left, right, top, bottom;
        opens what;
    };
    static const std::vector<area>& toolbar()
    {
        static const std::vector<area> areas = {
            {20, 36, 182, 198, frommove},    {2, 18, 182, 198, fromdelete},   {40, 47, 182, 189, none},
            {50, 57, 182, 189, clickwait},   {40, 47, 190, 197, clickwait},   {50, 57, 190, 197, none},
            {60, 76, 182, 198, turn},        {80, 88, 182, 190, fromplace},   {80, 88, 190, 198, fromplace},
            {90, 98, 181, 189, fromplace},   {100, 108, 181, 189, fromplace}, {110, 126, 181, 189, fromplace},
            {130, 146, 181, 189, fromplace}, {150, 166, 181, 189, fromplace}, {90, 106, 190, 198, fromplace},
            {110, 126, 190, 198, fromplace}, {130, 146, 190, 198, fromplace}, {150, 166, 190, 198, fromplace},
            {170, 186, 181, 189, fromplace}, {170, 186, 190, 198, fromplace}, {190, 202, 181, 189, fromplace},
            {190, 202, 190, 198, fromplace}, {220, 236, 182, 198, clickwait}, {240, 256, 182, 198, twopages},
            {260, 276, 182, 198, loadname},  {280, 296, 182, 198, savename},  {300, 316, 182, 198, quit},
            {205, 213, 182, 190, none},      {205, 213, 190, 198, none},
        };
        return areas;
    }
    static bool onquit(int x, int y) { return x / 2 >= 300 && x / 2 <= 316 && y >= 182 && y <= 198; }
    std::pair<int, int> toolbarpoint()
    {
        if (chance(15))
            return {pick(640), 181 + pick(19)};
        const area& a = oneof(toolbar());
        return {2 * (a.left + pick(a.right - a.left + 1)) + pick(2), a.top + pick(a.bottom - a.top + 1)};
    }

    // The release of a toolbar click at (x, y): every area under it acts, in order. The
    // pointer stays where it is meanwhile (waits inside are answered with keys), so all of
    // them see the same point. Returns true when the quit question follows.
    bool toolbarrelease(int x, int y)
    {
        bool asked = false;
        for (const area& a : toolbar()) {
            if (x / 2 < a.left || x / 2 > a.right || y < a.top || y > a.bottom)
                continue;
            switch (a.what) {
            case none: break;
            case frommove: pointer = 1; break;
            case fromdelete: pointer = 2; break;
            case fromplace: pointer = 3; break;
            case clickwait: waitforclick(false, false); break;
            case twopages: waitforclick(false, false), waitforclick(false, false); break;
            case turn: turndialog(false, false); break;
            case loadname: prompt(loadname, false, false); break;
            case savename: prompt(savename, false, false); break;
            case quit: asked = true; break;
            }
            if (a.top == 182 && a.bottom == 190 && a.left == 205)
                zoom(1);
            if (a.top == 190 && a.bottom == 198 && a.left == 205)
                zoom(-1);
        }
        return asked;
    }

    // ---- Waits ----
    // A wait for a key or the left button. With the button held it ends by itself; else a
    // key ends it, or (when the wait's caller lets the main loop go on at once) a press,
    // which the board then takes as a new press where it was made.
    void waitforclick(bool held, bool pressmayfollow)
    {
        if (held)
            return;
        if (pressmayfollow && chance(30)) {
            pendingpress = true;
            return;
        }
        key(oneof(std::vector<std::string>{"space", "enter", "esc", "a", "q", "y", "f1", "up", "1"}));
    }
    bool pendingpress = false; // a wait is to be ended by a press, made by the caller

    void quitquestion()
    {
        key(oneof(std::vector<std::string>{"n", "enter", "space", "a", "1", "f1", "up", "backspace"}));
    }

    void turndialog(bool held, bool pressmayfollow)
    {
        if (chance(20)) { // no nation: the dialog closes
            key(oneof(std::vector<std::string>{"esc", "0", "6", "a", "f5", "enter"}));
            return;
        }
        key(std::to_string(1 + pick(5)));
        prompt(turn, held, pressmayfollow);
    }

    // The file-name prompt: typing with noise, then Enter (the operation and its message)
    // or Esc. The name typed is worked out as the board's text entry keeps it.
    void prompt(opens kind, bool held, bool pressmayfollow)
    {
        std::string name = choosename(kind);
        typeaname(name);
        if (chance(12)) {
            key("esc");
            return;
        }
        key("enter");
        fileoperation(kind, name);
        waitforclick(held, pressmayfollow); // its message box
    }

    std::string choosename(opens kind)
    {
        static const std::vector<std::string> loads = {
            "nothere.gmf", "dir.gmf", "",          "s1.gmf",        "s2.gmf",
            "s3.gmf",      "r1.txt",  "sub/g.gmf", "a/b/c/d/e/f/g",
        };
        static const std::vector<std::string> saves = {"s1.gmf",      "s2.gmf", "s3.gmf", "dir.gmf",
                                                       "nodir/x.gmf", "sub",    ""};
        static const std::vector<std::string> reports = {"r1.txt", "r2.txt", "dir.gmf", "nodir/r.txt",
                                                         "sub/r.txt"};
        if (kind == loadname) {
            if (chance(60) && !outside.empty()) {
                auto it = outside.begin();
                std::advance(it, pick(int(outside.size())));
                return it->first;
            }
            return oneof(loads);
        }
        return oneof(kind == savename ? saves : reports);
    }

    // Types name with noise the entry drops (capitals, other characters, keys without a
    // character) or takes back (a character and Backspace); a 12-character name may be
    // followed by more that the entry ignores.
    void typeaname(const std::string& name)
    {
        static const std::string dropped = "ABCXYZ_:!,;=";
        int length = 0;
        for (char c : name) {
            if (chance(10))
                type(std::string(1, dropped[size_t(pick(int(dropped.size())))]));
            if (chance(5))
                key(oneof(std::vector<std::string>{"f1", "up", "home", "tab"}));
            if (chance(8) && length < 12) {
                type(std::string(1, "abz09-./"[pick(8)]));
                key("backspace");
            }
            type(std::string(1, c));
            ++length;
        }
        if (length == 0 && chance(30))
            key("backspace"); // on an empty line: nothing
        if (length == 12 && chance(50))
            type("xyz");
    }

    void fileoperation(opens kind, const std::string& name)
    {
        if (kind == savename) {
            int& b = saved[name];
            b = std::max(b, bound);
        } else if (kind == loadname) {
            if (auto it = outside.find(name); it != outside.end()) {
                if (it->second.slots == maxnoofsprites)
                    bound = it->second.pieces;
                else
                    bound += it->second.pieces;
            } else if (auto s = saved.find(name); s != saved.end()) {
                bound = std::max(bound, s->second); // a failed save leaves an older file
            }
        }
    }

    // ---- Presses ----
    // A press at (x, y) that is already down (the board has read the button), then moves,
    // maybe keys, and the release.
    void press(int x, int y)
    {
        if (y > 180) { // a toolbar click, at its release point
            auto [rx, ry] = chance(70) ? std::pair<int, int>{x, y} : anypoint();
            holdto(rx, ry);
            up();
            if (toolbarrelease(rx, ry))
                quitquestion();
            return;
        }
        if (pointer == 3) { // place mode: waits for the release, reading only the mouse
            auto [rx, ry] = chance(80) ? std::pair<int, int>{x, y} : anypoint();
            holdto(rx, ry);
            up();
            remember(rx, ry);
            ++bound;
            return;
        }
        // Move or delete mode: keys are acted on while the button is down, and a slide into
        // the toolbar strip hands over to the toolbar, which then waits for the release.
        int steps = pick(4);
        for (int i = 0; i < steps; ++i) {
            if (chance(35)) {
                presskey();
                if (pendingpress)
                    pendingpress = false; // the button is down already: the wait ended itself
            } else {
                auto [mx, my] = mappoint();
                moveto(mx, my);
            }
        }
        // A release in the toolbar strip: the pointer is seen there with the button down
        // first, so the toolbar takes over and acts at the release point.
        if (chance(20)) { // slide into the toolbar
            auto [tx, ty] = toolbarpoint();
            if (onquit(tx, ty))
                ty = 181; // the quit button is not acted on while a piece is carried
            moveto(tx, ty);
            auto [rx, ry] = chance(70) ? std::pair<int, int>{tx, ty} : toolbarpoint();
            if (onquit(rx, ry))
                rx = 2 * 230;
            holdto(rx, ry);
            up();
            toolbarrelease(rx, ry);
            return;
        }
        auto [rx, ry] = mappoint();
        moveto(rx, ry);
        up();
        remember(rx, ry);
    }
    std::pair<int, int> anypoint() { return chance(50) ? mappoint() : toolbarpoint(); }
    void holdto(int x, int y)
    {
        int steps = pick(3);
        for (int i = 0; i < steps; ++i) {
            auto [mx, my] = anypoint();
            moveto(mx, my);
        }
        moveto(x, y);
    }

    // A key while the button is held in move or delete mode: its waits end by themselves.
    void presskey()
    {
        int k = pick(20);
        if (k < 8) {
            static const std::vector<std::string> scrolls = {"up",   "down", "left", "right",
                                                             "home", "end",  "pgup", "pgdn"};
            scrollkey(oneof(scrolls));
        } else if (k == 8) {
            key("-"), zoom(-1);
        } else if (k == 9) {
            key("="), zoom(1);
        } else if (k == 10) {
            key(oneof(std::vector<std::string>{"f1", "f2", "m", "c", "u"}));
        } else if (k == 11) {
            key("p"), pointer = 1;
        } else if (k == 12) {
            key("k"), pointer = 2;
        } else if (k == 13) {
            key(oneof(std::vector<std::string>{"f3", "f4", "h"}));
            waitforclick(true, false);
        } else if (k == 14) {
            key("f5"), turndialog(true, false);
        } else if (k == 15) {
            key("l"), prompt(loadname, true, false);
        } else if (k == 16) {
            key("s"), prompt(savename, true, false);
        } else {
            auto [mx, my] = mappoint();
            moveto(mx, my);
        }
    }

    void scrollkey(const std::string& name)
    {
        bool shift = chance(25);
        if (shift)
            line(std::string("shift ") + (chance(50) ? "left" : "right"));
        shifted = shift;
        key(name);
        if (name == "up")
            scroll(-1, 0);
        if (name == "down")
            scroll(1, 0);
        if (name == "left")
            scroll(0, -1);
        if (name == "right")
            scroll(0, 1);
        if (name == "home")
            scroll(-1, -1);
        if (name == "pgup")
            scroll(-1, 1);
        if (name == "end")
            scroll(1, -1);
        if (name == "pgdn")
            scroll(1, 1);
        if (shift)
            line("shift none");
        shifted = false;
    }

    // ---- One action from the idle board ----
    void action()
    {
        if (bound >= 850) { // keep the board well below full
            key("l");
            type("atstart.gmf");
            key("enter");
            key("space");
            bound = outside["atstart.gmf"].pieces;
            return;
        }
        int k = pick(100);
        if (k < 22) {
            static const std::vector<std::string> scrolls = {"up",   "down", "left", "right",
                                                             "home", "end",  "pgup", "pgdn"};
            scrollkey(oneof(scrolls));
        } else if (k < 27) {
            if (chance(50))
                key("-"), zoom(-1);
            else
                key("="), zoom(1);
        } else if (k < 31) {
            key(oneof(std::vector<std::string>{"f1", "f2", "m", "c", "u", "c", "u", "x", "9", "tab"}));
        } else if (k < 37) {
            static const std::vector<std::pair<std::string, int>> modes = {{"p", 1}, {"k", 2}, {"d", 3}};
            const auto& [name, mode] = oneof(modes);
            key(name);
            pointer = mode;
        } else if (k < 65) {
            auto [x, y] = mappoint();
            moveto(x, y);
            down();
            press(x, y);
        } else if (k < 80) {
            auto [x, y] = toolbarpoint();
            moveto(x, y);
            down();
            press(x, y);
        } else {
            dialogkey();
        }
        while (pendingpress) { // a wait above is ended by a press, taken as a new one
            pendingpress = false;
            auto [x, y] = anypoint();
            moveto(x, y);
            down();
            press(x, y);
        }
    }

    void dialogkey()
    {
        int k = pick(9);
        switch (k) {
        case 0: key("f3"), waitforclick(false, true); break;
        case 1: key("f4"), waitforclick(false, true); break;
        case 2: key("h"), waitforclick(false, true), waitforclick(pendingpress, true); break;
        case 3: key("f5"), turndialog(false, true); break;
        case 4:
        case 5: key("l"), prompt(loadname, false, true); break;
        case 6: key("s"), prompt(savename, false, true); break;
        default: key(chance(50) ? "esc" : "q"), quitquestion(); break;
        }
    }

    // ---- The files ----
    std::string gametext(const std::vector<int32_t>& v, int style)
    {
        std::string s;
        for (size_t i = 0; i < v.size(); ++i) {
            const int32_t n = v[i];
            const uint32_t m = n < 0 ? uint32_t(-int64_t(n)) : uint32_t(n);
            const char* sign = n < 0 ? "-" : (style == 1 && chance(20) ? "+" : "");
            char number[40];
            if (style == 1 && chance(30))
                std::snprintf(number, sizeof number, "%s0x%X", sign, m);
            else if (style == 1 && chance(30) && m != 0)
                std::snprintf(number, sizeof number, "%s0%o", sign, m);
            else
                std::snprintf(number, sizeof number, "%s%u", sign, m);
            s += number;
            if (style == 1)
                s += oneof(std::vector<std::string>{" ", "\t", "\r\n", "\n", "   ", " \r\n\t"});
            else
                s += ' ';
        }
        return s;
    }

    bool makefiles(std::string* error)
    {
        namespace fs = std::filesystem;
        const std::vector<int32_t> start = numbersof(readbytes(dir + "/atstart.gmf"));
        if (start.size() != size_t(4 * maxnoofsprites))
            return fail(error, "the folder holds no whole atstart.gmf");
        for (size_t i = 0; i + 2 < start.size(); i += 4)
            if (start[i] != 0)
                points.push_back({start[i + 1], start[i + 2]});

        auto slots = [&](int count) {
            return std::vector<int32_t>(start.begin(), start.begin() + 4 * count);
        };

        // Pieces of types no sprite shows, at points on and off the picture, in any state.
        std::vector<int32_t> wild = start;
        const std::vector<int32_t> types = {-32768, -1, 0, 58, 59, 99, 100, 999, 1000, 32767, 9, 41};
        const std::vector<int32_t> ons = {1, 1, 1, 0, 2, -1, 32767};
        for (int n = 0; n < 40; ++n) {
            const int s = 1 + pick(maxnoofsprites - 1);
            int32_t x = pick(320), y = pick(200);
            if (chance(30)) {
                static const std::vector<std::pair<int32_t, int32_t>> off = {
                    {-1, 10}, {320, 100},      {10, 200}, {319, 199},
                    {0, 0},   {32767, -32768}, {-5, -5},  {321, 201}};
                std::tie(x, y) = oneof(off);
            }
            wild[size_t(4 * s)] = oneof(types);
            wild[size_t(4 * s + 1)] = x;
            wild[size_t(4 * s + 2)] = y;
            wild[size_t(4 * s + 3)] = oneof(ons);
            if (x >= 0 && x < 320 && y >= 0 && y < 200)
                points.push_back({x, y});
        }
        // A pile: many pieces on a few points, the top one picked first.
        std::vector<int32_t> pile(4 * maxnoofsprites, 0);
        const std::vector<std::pair<int, int>> heaps = {{40, 40}, {150, 90}, {250, 60}, {300, 170}, {5, 5}};
        for (int s = 1; s < 300; ++s) {
            auto [x, y] = heaps[size_t(s % 5)];
            pile[size_t(4 * s)] = chance(10) ? oneof(types) : 1 + pick(57);
            pile[size_t(4 * s + 1)] = x + pick(3);
            pile[size_t(4 * s + 2)] = y + pick(3);
            pile[size_t(4 * s + 3)] = 1;
        }
        for (const auto& h : heaps)
            points.push_back(h);

        std::vector<int32_t> big = wild;
        for (int n = 0; n < 40; ++n)
            big[size_t(4 * (1 + pick(maxnoofsprites - 1)) + pick(4))] += (chance(50) ? 65536 : -131072);

        const int cut = 1 + pick(150);
        std::map<std::string, std::string> files = {
            {"bad1.gmf", gametext(slots(cut), 0)},
            {"bad2.gmf", gametext(wild, 0)},
            {"bad3.gmf", gametext(wild, 1)},
            {"bad4.gmf", "#\x01\x02\xff\xfe junk 12 34\x1a\x00\x80"},
            {"bad5.gmf", gametext(slots(cut), 0) + "\x1a" + gametext(wild, 0)},
            {"bad6.gmf", gametext(wild, 0) + gametext(slots(100), 0) + "and more"},
            {"bad7.gmf", gametext(pile, 1)},
            {"bad8.gmf", gametext(slots(cut), 1) + "abc " + gametext(wild, 0)},
            {"bad9.gmf", gametext(big, 1) + "99999999999 -99999999999"},
            {"empty.gmf", ""},
            {"zeros.gmf", gametext(std::vector<int32_t>(4 * maxnoofsprites, 0), 0)},
        };
        std::error_code ec;
        fs::create_directories(dir + "/sub", ec);
        fs::create_directories(dir + "/dir.gmf", ec);
        files["sub/g.gmf"] = files["bad3.gmf"];
        for (const auto& [name, text] : files)
            if (!writebytes(dir + "/" + name, text))
                return fail(error, "cannot write " + name);

        // Damaged data files the board reads again while it runs: the second world picture
        // ends inside a run, a help page ends early, the other's rows all run long, and the
        // credits page is missing.
        std::vector<uint8_t> clear = readbytes(dir + "/kxclear1.pcx");
        std::vector<uint8_t> help = readbytes(dir + "/kxhelp3.pcx");
        if (clear.size() < 1000 || help.size() < 1000)
            return fail(error, "the folder holds no data set");
        clear.resize(clear.size() / 2);
        clear.push_back(0xC5);
        help.resize(help.size() * 3 / 10);
        std::string longrows(readbytes(dir + "/kxhelp2.pcx").size() >= 128 ? 128 : 0, '\0');
        {
            std::vector<uint8_t> page = readbytes(dir + "/kxhelp2.pcx");
            std::copy(page.begin(), page.begin() + long(longrows.size()), longrows.begin());
            for (int row = 0; row < 480; ++row)
                for (int run = 0; run < 6; ++run)
                    longrows += "\xff", longrows += char(row * 7 + run);
        }
        writebytes(dir + "/kxclear1.pcx", std::string(clear.begin(), clear.end()));
        writebytes(dir + "/kxhelp3.pcx", std::string(help.begin(), help.end()));
        writebytes(dir + "/kxhelp2.pcx", longrows);
        fs::remove(dir + "/kxcreda.pcx", ec);

        // What the storm may load, each setting whole slots (the checker relies on it).
        std::string manifest;
        std::vector<std::string> loadables = {"atstart.gmf", "blur1.pal", "kxbord2.pcx", "title1.pcx",
                                              "sub/g.gmf"};
        for (const auto& f : files)
            loadables.push_back(f.first);
        for (const std::string& name : loadables) {
            const std::vector<int32_t> v = numbersof(readbytes(dir + "/" + name));
            if (v.size() % 4 != 0)
                continue;
            loadable l;
            l.slots = int(v.size() / 4);
            for (int s = 1; s < l.slots; ++s)
                l.pieces += int16_t(uint16_t(uint32_t(v[size_t(4 * s)]))) != 0;
            if (l.pieces > 700)
                continue;
            outside[name] = l;
            manifest += name + "\n";
        }
        bound = outside["atstart.gmf"].pieces;
        return writebytes(dir + "/" + manifestname, manifest) || fail(error, "cannot write the manifest");
    }
};

// Writes the storm for seed and about `events` input events into folder, which holds a copy
// of the data set. False with *error set when it cannot.
inline bool makestorm(const std::string& folder, uint32_t seed, int events, std::string* error = nullptr)
{
    generator g(folder, seed);
    return g.make(events, error);
}

// ---------------------------------------------------------------------------------------
// The checker. Every slot of the final save must be either what a file brought in or what
// the board's own editing can make: a piece of type 1..57 (or one a file brought to that
// slot), shown, on a point inside the picture that is no border line, or an empty slot.

inline std::vector<std::string> checkstorm(const std::string& folder)
{
    std::vector<std::string> problems;
    auto problem = [&](const std::string& s) {
        if (problems.size() < 40)
            problems.push_back(s);
    };

    const std::vector<int32_t> last = numbersof(readbytes(folder + "/" + finalname));
    if (last.size() != size_t(4 * maxnoofsprites)) {
        problem(std::string("the board did not save ") + finalname + " at the end (" +
                std::to_string(last.size()) + " numbers)");
        return problems;
    }
    const std::vector<uint8_t> picture = readbytes(folder + "/kxbord2.pcx");
    if (decodepcx320(picture.data(), picture.size(), borders) != screenbytes) {
        problem("no whole area-index picture to check against");
        return problems;
    }

    // What files brought to each slot: types, shown states and points.
    std::vector<std::set<int>> types(maxnoofsprites), shown(maxnoofsprites);
    std::vector<std::set<std::pair<int, int>>> at(maxnoofsprites);
    std::ifstream manifest(folder + "/" + manifestname);
    for (std::string name; std::getline(manifest, name);) {
        const std::vector<int32_t> v = numbersof(readbytes(folder + "/" + name));
        for (size_t s = 0; 4 * s + 3 < v.size(); ++s) {
            auto low = [&](size_t n) { return int(int16_t(uint16_t(uint32_t(v[n])))); };
            types[s].insert(low(4 * s));
            at[s].insert({low(4 * s + 1), low(4 * s + 2)});
            shown[s].insert(low(4 * s + 3));
        }
    }

    for (int s = 0; s < maxnoofsprites; ++s) {
        const int t = int16_t(uint16_t(uint32_t(last[size_t(4 * s)])));
        const int x = int16_t(uint16_t(uint32_t(last[size_t(4 * s + 1)])));
        const int y = int16_t(uint16_t(uint32_t(last[size_t(4 * s + 2)])));
        const int on = int16_t(uint16_t(uint32_t(last[size_t(4 * s + 3)])));
        const std::string where = "slot " + std::to_string(s) + " (" + std::to_string(t) + " at " +
                                  std::to_string(x) + "," + std::to_string(y) + " shown " +
                                  std::to_string(on) + "): ";
        const bool typefromfile = types[s].count(t) > 0;
        const bool pointfromfile = at[s].count({x, y}) > 0;
        const bool onfromfile = shown[s].count(on) > 0;
        if ((t < 0 || t > 57) && !typefromfile)
            problem(where + "a type the board cannot place");
        if (!pointfromfile) {
            if (x < 0 || x > 319 || y < 0 || y > 199)
                problem(where + "a point outside the picture");
            else if (t != 0 && areaat(x, y) == 128)
                problem(where + "put on a border line by the mouse");
        }
        if (!onfromfile && on != 1 && !(on == 0 && t == 0 && x == 0 && y == 0))
            problem(where + "a state the board never sets (hidden, or neither 0 nor 1)");
    }
    return problems;
}

} // namespace storm
