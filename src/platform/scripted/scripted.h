// scripted.h: what the files of the scripted PC share among themselves; the board never sees it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scripted/script.h"

// ---- keys.cpp: the key names of scripts -----------------------------------------------------------
uint16_t keybyname(std::string_view name); // the BIOS key of a `key NAME` line's name; 0: no such name

// ---- input.cpp: the keyboard BIOS's poll and the mouse driver ----------------------------------
void inputreset();                       // power-on: no keys, no shift, no buttons, pointer centred
void setmouseposition(int x, int y);     // kept as given, clamped when the driver answers
void setmousebutton(int bit, bool down); // bit 1 left, 2 right
void turnwheel(int notches);             // the wheel: positive away from the user
void dragview(int dx, int dy);           // a two-finger pan: position units, right and down

// ---- shot.cpp: what both PNG writers (pngwrite.cpp, pngstored.cpp) check first -----------------
// Sets *error (if given) to "cannot write PATH: WHY"; false.
bool shotfail(const std::string& path, const std::string& why, std::string* error);
// Why SCREEN cannot be written as a picture ("" when it can).
std::string shotunwritable(const scriptscreen& screen);

// ---- title.cpp: the window's title -----------------------------------------------------------
void titlereset(); // back to "kxboard", as a window opens
void linkreset();  // opened from no link

// ---- script.cpp: the script that plays the user ------------------------------------------------
void scriptpoll();                  // at each poll, before answering: take the lines that may be taken
void scriptkeyanswer(bool waiting); // the keyboard has just answered a poll
void scriptmouseanswer(int x, int y, int buttons); // the mouse has just answered a poll
void scriptwheelread();                            // the board has just read the wheel or the pan
void scriptclear();                                // no script, counters back to 0
[[noreturn]] void stopscript(int code, const std::string& message);
