// script.h: the scripted PC seen from inside the process, for tests that drive the board directly.
//
// kxplay runs the board on this PC with the script named on its command line (pcopen). A test
// linked with the same services does the same in-process: scriptreset(), scriptload() with the
// script as a string, then call the board procedure under test (gettext, click, boardmain ...),
// which polls and so takes the script's lines exactly as kxplay would (see script.cpp for the
// advancing rules). Afterwards the screen, the DAC, the mode and the queue can be looked at.
//
// When the script cannot carry on (it ended and the board went on polling for 100,000 polls,
// a line could not be taken for a million polls, a shot could not be written), kxplay prints
// the message and exits 3 or 4. In-process the message is printed too, but a scriptstop is
// thrown from inside the poll instead, so the test in which it happens fails with that message
// (an uncaught exception in a test body) and the other tests of the binary go on. Catch it to
// test for it; after catching, the board's own state is wherever the poll left it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// ---- The machine ---------------------------------------------------------------------------
// Back to the power-on state: text mode 3, video memory and planes cleared, the text mode's
// colours in the DAC and its palette registers (as a mode set loads them), map mask 0x0f,
// no key queued, no shift key or button held, the pointer at the centre (320, 100), the
// window title "kxboard", no script, every counter 0.
void scriptreset();

// Replace the script by TEXT (lines as in a script file) and start it from its first line,
// which is taken at the next poll: the board is taken to be waiting for input already.
// Every line is read at once: on a line that cannot be read nothing is loaded, the script
// before stays as it was, false is returned and *error (if given) says which line and why,
// as "line 3: unknown key name \"F1\"".
bool scriptload(const std::string& text, std::string* error = nullptr);

// Take the script file PATH in place of the script, to be read as it runs: a line at a time,
// when the steps read before are used up, so a script of any length, or one that a pipe or a
// FIFO brings as it is written, runs in bounded memory (a line longer than 4096 characters is
// refused). A plain file is read through once first, so that a line that cannot be read
// refuses it before anything runs; from a pipe, a FIFO or a device such a line ends the run
// when it is reached (exit 4, the line named). False with *error set when the file cannot be
// read ("cannot read PATH: reason") or a line cannot be read (as scriptload).
bool scriptloadfile(const std::string& path, std::string* error = nullptr);

// Thrown from a poll when the script cannot go on (in-process only; kxplay exits instead).
struct scriptstop : std::runtime_error {
    int code; // the exit code kxplay would give: 3 the script ended, 4 a line failed
    scriptstop(int exitcode, const std::string& message) : std::runtime_error(message), code(exitcode) {}
};

// kxplay's way (true: print the message and exit with the code) or the in-process way (false,
// the default: print it and throw scriptstop). pcopen switches to exiting; scriptreset leaves
// the choice alone.
void scriptexitonstop(bool exit);

// kxplay's way: the board is only being switched on, so the script's first line waits, like
// every other, until the board waits for input (the title page). Call after loading.
void scriptpoweron();

// ---- Progress of the script ------------------------------------------------------------------
int64_t scriptpolls(); // polls so far (pckeywaiting and pcmousestate calls)
// A line is taken only at a poll that follows this many polls answered with nothing new
// (see script.cpp): the board has then finished acting on the line before.
constexpr int64_t scriptquietpolls = 8;

// The timer: pctimerticks() is scriptpolls() / scriptpollspertick, so time in a script is
// counted in polls and every run of it is the same. `wait Nt` waits N ticks.
constexpr int64_t scriptpollspertick = 1000;
int scriptpending(); // steps not taken yet of those read (a click counts three)
int scriptline();    // the script line of the last step taken (0 before the first)

// ---- What the user sees ------------------------------------------------------------------------
// The screen as the user sees it now: in mode 13h 320x200 pixels of video memory; in mode 12h
// 640x480 pixels, each the colour index of the four planes put through its palette register;
// in any other (text) mode 640x400 pixels of palette register 0, since nothing the board draws
// shows there. Each pixel is a DAC register; rgb is the whole DAC as 8-bit intensities,
// (v * 255 + 31) / 63, so 63 is 255.
struct scriptscreen {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // width * height DAC registers, row by row
    uint8_t rgb[256][3] = {};    // red, green, blue of each DAC register, 0..255
};
scriptscreen scriptcapture();

// Write SCREEN to PATH as an 8-bit indexed-colour PNG with a 256-entry palette. False with
// *error (if given) naming the cause when the file cannot be written.
bool scriptwritepng(const std::string& path, const scriptscreen& screen, std::string* error = nullptr);

// ---- The hardware's registers, read back -------------------------------------------------------
const uint8_t* scriptdac();                     // 768 bytes: red, green, blue of DAC registers 0..255, 0..63
const uint8_t* scriptplane(int plane);          // 38,400 bytes of plane 0..3 of mode 12h (nullptr for others)
int scriptpalreg(int reg);                      // palette register 0..15 (-1 for others)
int scriptmapmask();                            // the map mask, 0..15
int scriptkeysqueued();                         // keys in the BIOS queue, 0..15
void scriptmouse(int* x, int* y, int* buttons); // the pointer as the driver holds it, no poll
// The board was opened from this link (a script's `link` line): pcopenedlink gives it once.
void scriptopenedlink(const std::string& link);
// The clipboard holds this text from now on (a script's `clipboard` line).
void scriptclipboard(const std::string& text);
// Before any line is taken: the script's first lines, while they are link lines, taken at once.
void scriptopeninglinks();
const std::string& scripttitle(); // the window title last set ("kxboard" at the reset)
