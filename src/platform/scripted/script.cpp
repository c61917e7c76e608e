// script.cpp: the script that plays the user of the scripted PC: reading its lines, taking them at polls.
//
// A script is read whole before anything runs and turned into steps; a click is three steps
// (move, press, release) of one line. The steps are taken at the polls, pckeywaiting and
// pcmousestate, the two calls with which the board asks whether there is input; reading a
// key or the shift flags is not a poll.
//
// How the script advances: as a person waits to see what the board did before acting again,
// each step is taken only when the board has finished acting on the one before and waits for
// input again. That is: at a poll, before it is answered, the next step is taken when
//   (a) every key queued by earlier steps has been read,
//   (b) when a step pressed a button, the mouse has answered a poll since, and
//   (c) the 8 polls before this one (scriptquietpolls) were all answered with nothing new: the
//       keyboard with no key waiting, the mouse with the position and buttons of its answer
//       before. The board's commands poll only a few times while they work (a redraw reads
//       the mouse once); only a wait for input polls on and on.
// A step that gives input (a key, a shift, a move, a button) starts the count of (c) again;
// the next step then waits until the board has taken that input, acted on it and gone back
// to waiting. So a press is held until the board has acted on it, a key after a click comes
// after the click's work, a shot after a key shows what the key did, and a shot on the first
// line shows the title page, which is the first wait. A shot, a title and a wait give no
// input: the steps after them follow at the same poll. `wait N` lets N polls (counting the
// one that took it) be answered before the next step may be taken; it is for scripts that
// want time to pass, never needed to keep lines in order. A shot is written the moment it is taken, and so
// is a `title FILE` line: the window's title as it stands, one line of UTF-8 in FILE. A
// `link LINK` line gives no input either: the board was opened from LINK (as a page is from
// its address), which the board asks for once the title page is passed; the link lines that
// open a script are there from the start, as a page's address is.
//
// `wheel N` turns the wheel N notches, away from the user (up, zoom in) for N above 0 and
// towards for N below. It is input too, and one more rule holds after it:
//   (d) when a step turned the wheel, the board has read the wheel since,
// so the turns are never lost to a board that was not reading the wheel yet. `pan DX DY`
// drags the view with two fingers by DX, DY position units (right and down for numbers above
// 0), and (d) holds for it as for the wheel.
//
// A move or click names the mouse driver's point (`move X Y`, 640 across and 200 down), a point
// of the world picture (`move at X Y`) or an area by its name (`move area "West Europe"`). The
// last two are turned into the driver's point as the line is taken, through the board's view
// (pcboardview's showing and areapoint), so a script means the same place after a zoom or a
// scroll; a point out of view or a name no area has ends the run (exit 4).
//
// The timer: this PC's BIOS tick goes up by one every 1000 polls (pollspertick), counted
// from the reset, so whatever the board paces by the clock (a held button in delete mode)
// comes out the same on every run. `wait Nt` lets N ticks pass, N times 1000 polls.
//
// When the script is used up (and its last wait has run out) the board may poll 100,000 times
// more; the poll after that ends the run with "kxplay: script ended" (exit 3). A step that
// could not be taken for a million polls ends it with a message naming its line (exit 4).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/emulated/endrequest.h"
#include "platform/emulated/finger.h"
#include "platform/emulated/keybuffer.h"
#include "platform/emulated/uskeyboard.h"
#include "platform/emulated/vga.h"
#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"
#include "screen/pc.h"

namespace {

constexpr int64_t endpolllimit = 100000;         // polls the board has to quit after the script
constexpr int64_t stuckpolllimit = 1000000;      // polls a step may wait for (a) to (d)
constexpr int64_t quietpolls = scriptquietpolls; // (c): polls with nothing new before a step

enum class steptype { keys, shift, move, button, wheel, pan, wait, shot, title, link, clipboard, choose };

struct step {
    steptype type;
    int line;                   // script line it came from, 1 = first
    std::string source;         // that line, for messages
    std::vector<uint16_t> keys; // keys: scan << 8 | character
    int64_t a = 0, b = 0; // shift: flags; move, pan: x, y; button: bit, down; wheel: notches; wait: polls
    std::string file;     // shot, title; link: the link; clipboard: its text; move: an area's name
    int place = 0;        // move: 0 mouse-driver points, 1 the picture point (a, b), 2 the area named
};

std::vector<step> steps;    // the loaded script
size_t nextstep = 0;        // first step not taken
int lastline = 0;           // line of the last step taken
bool mouseowed = false;     // (b): a button was pressed and the mouse has not answered since
int64_t quiet = 0;          // (c): polls in a row answered with nothing new
bool mouseanswered = false; // the mouse has answered a poll since the reset
int answeredx = 0, answeredy = 0, answeredbuttons = 0; // its last answer
bool wheelowed = false;  // (d): the wheel turned or the view panned, and the board has not read it since
int64_t waitleft = 0;    // polls still to pass before the next step
int64_t polls = 0;       // every poll since the reset
int64_t stuckpolls = 0;  // polls in a row in which the next step could not be taken
int64_t endpolls = 0;    // polls since the script was used up
bool exitonstop = false; // kxplay exits; in-process a scriptstop is thrown

// ---- Reading ------------------------------------------------------------------------------------

bool isgap(char c)
{
    return c == ' ' || c == '\t';
}

std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isgap(s[i]))
            i++;
        size_t start = i;
        while (i < s.size() && !isgap(s[i]))
            i++;
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

// A number as scripts write them: decimal digits, or 0x and hex digits; no sign.
bool number(const std::string& s, int64_t limit, int64_t* out)
{
    int base = 10;
    size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    }
    if (i == s.size())
        return false;
    int64_t v = 0;
    for (; i < s.size(); i++) {
        char c = s[i];
        int d = c >= '0' && c <= '9'                 ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
        if (d < 0)
            return false;
        v = v * base + d;
        if (v > limit)
            return false;
    }
    *out = v;
    return true;
}

std::string quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

// Turn one line into steps; on failure the reason goes to *why.
bool readline(const std::string& text, int line, std::vector<step>* out, std::string* why)
{
    std::vector<std::string> w = words(text);
    const std::string& command = w[0];
    auto add = [&](steptype type, int64_t a = 0, int64_t b = 0) -> step& {
        step s{type, line, text, {}, a, b, {}};
        out->push_back(std::move(s));
        return out->back();
    };
    auto args = [&](size_t n) {
        if (w.size() == n + 1)
            return true;
        *why = quoted(command) +
               (n == 0 ? " takes nothing after it" : " takes " + std::to_string(n) + " numbers");
        return false;
    };
    auto num = [&](const std::string& s, int64_t limit, int64_t* v) {
        if (number(s, limit, v))
            return true;
        *why = "not a number from 0 to " + std::to_string(limit) + ": " + quoted(s);
        return false;
    };

    if (command == "key") {
        if (w.size() == 2) {
            uint16_t k = keybyname(w[1]);
            if (!k) {
                *why = "unknown key name " + quoted(w[1]);
                return false;
            }
            add(steptype::keys).keys.push_back(k);
            return true;
        }
        if (w.size() == 3) {
            int64_t scan, character;
            if (!num(w[1], 255, &scan) || !num(w[2], 255, &character))
                return false;
            add(steptype::keys).keys.push_back(uint16_t(scan << 8 | character));
            return true;
        }
        *why = "\"key\" takes a key name, or a scan code and a character code";
        return false;
    }
    if (command == "type") {
        // The text is the rest of the line after "type" and the one blank that ends it.
        size_t at = text.find("type") + 4;
        if (at >= text.size() || !isgap(text[at])) {
            *why = "\"type\" takes the text to type";
            return false;
        }
        step& s = add(steptype::keys);
        for (char c : text.substr(at + 1)) {
            uint16_t k = ustyped(c);
            if (!k) {
                char code[8];
                std::snprintf(code, sizeof code, "%d", int(uint8_t(c)));
                *why = std::string("no key types character code ") + code;
                out->pop_back();
                return false;
            }
            s.keys.push_back(k);
        }
        return true;
    }
    if (command == "shift") {
        static const char* const names[] = {"none", "right", "left", "both"}; // index = flags
        for (int flags = 0; flags < 4; flags++)
            if (w.size() == 2 && w[1] == names[flags]) {
                add(steptype::shift, flags);
                return true;
            }
        *why = "\"shift\" takes left, right, both or none";
        return false;
    }
    if (command == "move" || command == "click") {
        int64_t x, y;
        if (w.size() > 1 && w[1] == "area") {
            // The area's name, in double quotes, is the rest of the line.
            const size_t open = text.find('"'), close = text.rfind('"');
            if (open == std::string::npos || close <= open + 1 ||
                text.find_first_not_of(" \t", close + 1) != std::string::npos) {
                *why = quoted(command) + " area takes an area's name in double quotes";
                return false;
            }
            step& s = add(steptype::move);
            s.place = 2;
            s.file = text.substr(open + 1, close - open - 1);
        } else if (w.size() > 1 && w[1] == "at") {
            if (w.size() != 4 || !number(w[2], 319, &x) || !number(w[3], 199, &y)) {
                *why = quoted(command) + " at takes a picture point, x 0 to 319 and y 0 to 199";
                return false;
            }
            add(steptype::move, x, y).place = 1;
        } else {
            if (!args(2) || !num(w[1], 65535, &x) || !num(w[2], 65535, &y))
                return false;
            add(steptype::move, x, y);
        }
        if (command == "click") {
            add(steptype::button, 1, 1);
            add(steptype::button, 1, 0);
        }
        return true;
    }
    if (command == "down" || command == "up" || command == "rdown" || command == "rup") {
        if (!args(0))
            return false;
        add(steptype::button, command[0] == 'r' ? 2 : 1, command == "down" || command == "rdown");
        return true;
    }
    if (command == "wheel") {
        // A signed number of notches, at most 100 either way.
        int64_t n;
        const bool towards = w.size() == 2 && !w[1].empty() && w[1][0] == '-';
        if (w.size() != 2 || !number(towards ? w[1].substr(1) : w[1], 100, &n) || n == 0) {
            *why = "\"wheel\" takes the notches to turn, 1 to 100 or -1 to -100";
            return false;
        }
        add(steptype::wheel, towards ? -n : n);
        return true;
    }
    if (command == "pan") {
        // Two signed distances, at most 10,000 position units either way.
        int64_t d[2];
        for (int i = 0; i < 2 && w.size() == 3; ++i) {
            const bool back = !w[size_t(i + 1)].empty() && w[size_t(i + 1)][0] == '-';
            if (!number(back ? w[size_t(i + 1)].substr(1) : w[size_t(i + 1)], 10000, &d[i]))
                break;
            d[i] = back ? -d[i] : d[i];
            if (i == 1) {
                add(steptype::pan, d[0], d[1]);
                return true;
            }
        }
        *why = "\"pan\" takes two distances, -10000 to 10000 each";
        return false;
    }
    if (command == "choose") {
        // What a page for a finger lets the player choose: a piece among those under the
        // pointer (its slot), a piece type to place, a line of W's changes to bring into view.
        static const char* const kinds[] = {"piece", "type", "change"};
        int64_t n;
        for (int kind = 0; kind < 3; ++kind)
            if (w.size() == 3 && w[1] == kinds[kind] && number(w[2], 999, &n)) {
                add(steptype::choose, kind, n);
                return true;
            }
        *why = "\"choose\" takes piece, type or change and a number from 0 to 999";
        return false;
    }
    if (command == "wait") {
        // N polls, or with a t after the number N timer ticks.
        int64_t n;
        if (!args(1))
            return false;
        std::string count = w[1];
        int64_t unit = 1;
        if (count.size() > 1 && count.back() == 't') {
            count.pop_back();
            unit = scriptpollspertick;
        }
        if (!num(count, (INT64_C(1) << 40) / unit, &n))
            return false;
        add(steptype::wait, n * unit);
        return true;
    }
    if (command == "shot" || command == "title") {
        // The file name is the rest of the line, without the blanks around it.
        size_t at = text.find(command) + command.size();
        size_t first = text.find_first_not_of(" \t", at);
        if (at >= text.size() || !isgap(text[at]) || first == std::string::npos) {
            *why = quoted(command) + " takes a file name";
            return false;
        }
        size_t last = text.find_last_not_of(" \t");
        add(command == "shot" ? steptype::shot : steptype::title).file = text.substr(first, last - first + 1);
        return true;
    }
    if (command == "link") {
        // The link is the rest of the line, as a page's address holds it.
        size_t at = text.find(command) + command.size();
        size_t first = text.find_first_not_of(" \t", at);
        if (at >= text.size() || !isgap(text[at]) || first == std::string::npos) {
            *why = "\"link\" takes a board's link";
            return false;
        }
        add(steptype::link).file = text.substr(first, text.find_last_not_of(" \t") - first + 1);
        return true;
    }
    if (command == "clipboard") {
        // The rest of the line after one blank, \n, \r, \t and \\ standing for a line feed,
        // a carriage return, a tab and a backslash, so that a line holds pasted mail.
        size_t at = text.find(command) + command.size();
        if (at < text.size() && !isgap(text[at])) {
            *why = "\"clipboard\" takes the text the clipboard holds";
            return false;
        }
        std::string held;
        for (size_t i = at + 1; i < text.size(); ++i) {
            if (text[i] != '\\' || i + 1 == text.size()) {
                held += text[i];
                continue;
            }
            const char e = text[++i];
            held += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        }
        add(steptype::clipboard).file = held;
        return true;
    }
    *why = "unknown command " + quoted(command);
    return false;
}

// One line of script text (its line feed taken off) into steps: a carriage return before
// the line feed is dropped, blank lines and comments give none. On the first line a
// byte-order mark (which some editors write) is skipped. *why gets "line N: reason".
bool readtextline(std::string s, int line, std::vector<step>* out, std::string* why)
{
    if (line == 1 && s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        s.erase(0, 3);
    if (!s.empty() && s.back() == '\r')
        s.pop_back();
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos || s[first] == '#')
        return true;
    std::string reason;
    if (readline(s, line, out, &reason))
        return true;
    *why = "line " + std::to_string(line) + ": " + reason;
    return false;
}

// ---- A script file, read as it runs -------------------------------------------------------------
// kxplay's script is read a line at a time when the steps read so far are used up, so a
// script of any length, or one that a pipe or a FIFO brings as it is written, runs in bounded
// memory; a line longer than this is refused.
constexpr size_t longestline = 4096;

std::FILE* source = nullptr; // the script file still being read; null when none
std::string sourcename;      // its name, for messages
int sourceline = 0;          // its last line read

// The next line of f into text, without its line feed: 1 a line, 0 the last line (the file
// ended after it; it may be empty), -1 a line too long or a read that failed.
int readsourceline(std::FILE* f, std::string& text, bool& ended)
{
    text.clear();
    for (;;) {
        const int c = std::getc(f);
        if (c == '\n')
            return 1;
        if (c == EOF) {
            ended = true;
            return std::ferror(f) ? -1 : 0;
        }
        if (text.size() >= longestline)
            return -1;
        text += char(c);
    }
}

std::string textlinetrouble(std::FILE* f, const std::string& path, int line)
{
    if (std::ferror(f))
        return "cannot read " + path + ": " + std::strerror(errno ? errno : EIO);
    return "line " + std::to_string(line) + ": longer than " + std::to_string(longestline) + " characters";
}

void closesource()
{
    if (source)
        std::fclose(source);
    source = nullptr;
    sourcename.clear();
    sourceline = 0;
}

// With every step read so far taken: the next lines of the file, until one gives steps or
// the file ends. A line that cannot be read ends the run, as a step that cannot be taken.
void readahead()
{
    if (!source || nextstep < steps.size())
        return;
    steps.clear();
    nextstep = 0;
    std::string text, why;
    bool ended = false;
    while (steps.empty() && !ended) {
        const int got = readsourceline(source, text, ended);
        ++sourceline;
        if (got < 0)
            stopscript(4, "kxplay: " + textlinetrouble(source, sourcename, sourceline));
        if (!readtextline(text, sourceline, &steps, &why))
            stopscript(4, "kxplay: " + why);
    }
    if (ended)
        closesource();
}

// ---- Taking steps -----------------------------------------------------------------------------

void writeshot(const step& s)
{
    std::string error;
    if (!scriptwritepng(s.file, scriptcapture(), &error))
        stopscript(4, "kxplay: line " + std::to_string(s.line) + ": " + error);
}

// The window's title as it stands, a line of UTF-8 text.
void writetitle(const step& s)
{
    auto fail = [&] {
        stopscript(4, "kxplay: line " + std::to_string(s.line) + ": cannot write " + s.file + ": " +
                          std::strerror(errno));
    };
    std::FILE* f = std::fopen(s.file.c_str(), "wb");
    if (!f)
        fail();
    const std::string line = scripttitle() + "\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    if (std::fclose(f) != 0 || !written)
        fail();
}

// Where the pointer goes for a move line: its mouse-driver point, or where the view shows
// its picture point or its area as the line is taken (after the zooms and scrolls before it).
void moveto(const step& s)
{
    int x = int(s.a), y = int(s.b);
    if (s.place != 0) {
        const pcboardview& view = boardview();
        const std::string at = "kxplay: line " + std::to_string(s.line) + ": ";
        int px = x, py = y;
        if (s.place == 2 && !(view.areapoint && view.areapoint(s.file.c_str(), &px, &py))) {
            stopscript(4, at + "no area is named " + quoted(s.file));
            return;
        }
        if (!(view.showing && view.showing(px, py, &x, &y))) {
            stopscript(4, at + "the view does not show picture point " + std::to_string(px) + " " +
                              std::to_string(py) + (s.place == 2 ? " (" + s.file + ")" : ""));
            return;
        }
    }
    setmouseposition(x, y);
}

void take(const step& s)
{
    lastline = s.line;
    if (s.type != steptype::wait && s.type != steptype::shot && s.type != steptype::title &&
        s.type != steptype::link && s.type != steptype::clipboard)
        quiet = 0; // input: the board must take it and act on it before the next step
    switch (s.type) {
    case steptype::keys:
        for (uint16_t k : s.keys)
            if (!keypush(k))
                std::fprintf(stderr, "kxplay: line %d: the key buffer is full, a key was dropped\n", s.line);
        break;
    case steptype::shift:
        keysetflags(int(s.a)); // a shift line holds only the two Shift keys
        break;
    case steptype::move: moveto(s); break;
    case steptype::button:
        setmousebutton(int(s.a), s.b != 0);
        // A press that no poll saw would be lost; a release is seen whenever the mouse is
        // read next, so a board waiting for a key alone may have it meanwhile.
        mouseowed = s.b != 0;
        break;
    case steptype::wheel:
        turnwheel(int(s.a));
        wheelowed = true;
        break;
    case steptype::pan:
        dragview(int(s.a), int(s.b));
        wheelowed = true;
        break;
    case steptype::wait: waitleft = s.a; break;
    case steptype::shot: writeshot(s); break;
    case steptype::title: writetitle(s); break;
    case steptype::link: scriptopenedlink(s.file); break;
    case steptype::clipboard: scriptclipboard(s.file); break;
    case steptype::choose:
        if (s.a == 0)
            choosepiece(int(s.b));
        else if (s.a == 1)
            choosetype(int(s.b));
        else
            choosechange(int(s.b));
        break;
    }
}

} // namespace

void scriptpoll()
{
    endrequestpoll();
    polls++;
    if (waitleft > 0 && --waitleft > 0)
        return;
    readahead();
    bool took = false;
    while (nextstep < steps.size() && waitleft == 0 && !keyqueued() && !mouseowed && !wheelowed &&
           quiet >= quietpolls) {
        take(steps[nextstep++]);
        took = true;
        readahead();
    }
    if (took || waitleft > 0) {
        stuckpolls = endpolls = 0;
        return;
    }
    if (nextstep < steps.size()) {
        if (++stuckpolls > stuckpolllimit) {
            const step& s = steps[nextstep];
            stopscript(
                4,
                "kxplay: line " + std::to_string(s.line) + " (" + s.source + ") could not be taken in " +
                    std::to_string(stuckpolllimit) + " polls: " +
                    (keyqueued() ? "the board did not read the keys of line " + std::to_string(lastline)
                     : mouseowed ? "the board did not read the mouse after line " + std::to_string(lastline)
                     : wheelowed
                         ? "the board did not read the wheel or the pan after line " +
                               std::to_string(lastline)
                         : "the board did not wait for input after line " + std::to_string(lastline)));
        }
        return;
    }
    if (++endpolls > endpolllimit)
        stopscript(3, "kxplay: script ended");
}

void scriptopeninglinks()
{
    if (lastline != 0)
        return; // a line was taken
    readahead();
    while (nextstep < steps.size() && steps[nextstep].type == steptype::link) {
        take(steps[nextstep++]);
        readahead();
    }
}

void scriptkeyanswer(bool waiting)
{
    quiet = waiting ? 0 : quiet + 1;
}

void scriptmouseanswer(int x, int y, int buttons)
{
    const bool same = mouseanswered && x == answeredx && y == answeredy && buttons == answeredbuttons;
    quiet = same ? quiet + 1 : 0;
    mouseanswered = true;
    answeredx = x, answeredy = y, answeredbuttons = buttons;
    mouseowed = false;
}

void scriptwheelread()
{
    wheelowed = false;
}

void scriptclear()
{
    steps.clear();
    nextstep = 0;
    lastline = 0;
    mouseowed = false;
    quiet = 0;
    mouseanswered = false;
    answeredx = answeredy = answeredbuttons = 0;
    wheelowed = false;
    waitleft = 0;
    polls = stuckpolls = endpolls = 0;
}

void stopscript(int code, const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    if (exitonstop) {
        std::fflush(stdout);
        std::exit(code);
    }
    throw scriptstop(code, message);
}

bool scriptload(const std::string& text, std::string* error)
{
    std::vector<step> loaded;
    size_t start = 0;
    for (int line = 1; start <= text.size(); line++) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string why;
        if (!readtextline(text.substr(start, end - start), line, &loaded, &why)) {
            if (error)
                *error = why;
            return false;
        }
        start = end + 1;
    }
    closesource();
    scriptclear();
    steps = std::move(loaded);
    quiet = quietpolls; // a board that is given a script is taken to be waiting for it
    return true;
}

bool scriptloadfile(const std::string& path, std::string* error)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error)
            *error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // A plain file is read through once first, each line read and forgotten, so that a line
    // that cannot be read stops the run before the board has done anything.
    struct stat st = {};
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        if (error)
            *error = "cannot read " + path + ": " + std::strerror(EISDIR);
        std::fclose(f);
        return false;
    }
    if (S_ISREG(st.st_mode)) {
        std::vector<step> checked;
        std::string text, why;
        bool ended = false;
        for (int line = 1; !ended; line++) {
            checked.clear();
            const int got = readsourceline(f, text, ended);
            if (got < 0 || !readtextline(text, line, &checked, &why)) {
                if (error)
                    *error = got < 0 ? textlinetrouble(f, path, line) : why;
                std::fclose(f);
                return false;
            }
        }
        std::rewind(f);
    }
    closesource();
    scriptclear();
    source = f;
    sourcename = path;
    quiet = quietpolls;
    return true;
}

void scriptexitonstop(bool exit)
{
    exitonstop = exit;
}

void scriptpoweron()
{
    quiet = 0;
}

int64_t scriptpolls()
{
    return polls;
}

long pctimerticks()
{
    return long(polls / scriptpollspertick);
}

int scriptpending()
{
    return int(steps.size() - nextstep);
}

int scriptline()
{
    return lastline;
}

void scriptreset()
{
    vgareset();
    inputreset();
    titlereset();
    closesource();
    linkreset();
    scriptclear();
}
