// web.h: what the files of the web PC share, and the page's side of it (library.js), which
// the C++ side calls. The page calls back through the exported web* functions of input.cpp.
#pragma once

#include <cstdint>

extern "C" {
// ---- library.js: the page ----------------------------------------------------------------------
// Show w x h pixels of red, green, blue, alpha bytes on the canvas, of which only rows
// [y0, y1) differ from what it shows (all of them after a change of size). The next show is
// allowed from the next animation frame on.
void webshow(const uint8_t* rgba, int w, int h, int y0, int y1);
// May a picture be shown now (an animation frame has come since the last show)?
int webframeready();
// Give the page back to the browser until an input event comes, or the next animation frame
// when `soon` (a picture waits to be shown, a button is held, input came a moment ago);
// otherwise, the board being idle, a few times a second. The board's stack is kept (ASYNCIFY).
void websleep(int soon);
// Let the browser run its tasks (events, painting) and come straight back.
void webyield();
double webnow(); // milliseconds, monotonic
// The board starts: the player's folder is put in place (the data set, the files kept for the
// player and the boards left by pages gone, which the page writes by the board's own rules)
// and made the current folder. The board's stack is kept meanwhile (ASYNCIFY).
void webstart();
// The board has ended: the page says so and offers to start again.
void webended();
// The board reads a line from the keyboard from now on, naming a file to read (1) or to write
// (2), or (0) it has read it: the page shows its text field meanwhile (pc.h, pctextentry).
void webtextentry(int what);
// The page's title: the board's window title (UTF-8).
void webtitle(const char* title);
// Pack size bytes at data into a zlib stream, or (unpack) unpack one to at most most bytes,
// with the browser's compression streams (the board's stack kept meanwhile, ASYNCIFY). The
// result's length, which webtake then copies out; -1 for a stream damaged or cut short, -2
// for one that unpacks to more than most, -3 when the browser cannot pack.
int webpack(const char* data, int size, int unpack, double most);
// The link the page was opened from (its part from the '#' on), once: its length, which
// webtake copies out; 0 for none.
int webopenedlink();
// The text on the clipboard, as the browser lets the page read it (navigator.clipboard; the
// board's stack kept meanwhile): its length, which webtake copies out; 0 for none or when the
// browser does not let the page read it.
int webclipboard();
void webtake(char* to); // the bytes the last of these gave
// The turn to send: the share sheet, or the link copied and the text shown (pc.h, pcturn);
// fits when the link is no longer than every mail program keeps clickable.
void websendturn(const char* game, const char* log, const char* report, const char* subject, const char* text,
                 const char* link, int fits);
}

// ---- screen.cpp ----------------------------------------------------------------------------------
void screenopen();    // the palette hold set up, nothing shown yet
void screenmayshow(); // show the picture if it changed and a frame has come

// ---- typing.cpp ----------------------------------------------------------------------------------
bool typingwaits(); // keys of the page's text field or command bar wait to go into the buffer
void typingfeed();  // as many of them into the BIOS buffer as it has room for
