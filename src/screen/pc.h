// pc.h: the PC services the board takes from the video BIOS, the VGA, the keyboard BIOS,
// the mouse driver and the character ROM. One implementation per platform, chosen at link
// time: src/platform/sdl (a real window) and src/platform/scripted (a script, no window).
// Nothing above this header knows which one runs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// ---- Video -------------------------------------------------------------------------------
// Video memory of the 320x200 256-colour mode (13h): 64,000 bytes, pixel (x, y) at y*320 + x.
// The board writes it directly; the services show it at the next keyboard or mouse poll.
extern uint8_t* const pcvideo13;

// Set the video mode (BIOS function 0). Only the low byte counts: 0x13, 0x12, or the mode
// found at start (pcgetmode). Clears video memory and puts the mode's default colours back
// into the DAC, as the BIOS does.
void pcsetmode(int mode);

// The current video mode, as the BIOS data byte at 0040:0049 holds it.
int pcgetmode();

// Send 768 bytes (red, green, blue of registers 0..255) to the DAC. Each byte's low 6 bits
// are the intensity 0..63; higher bits have no effect.
void pcsetdacblock(const uint8_t* rgb);

// Read all 768 bytes of the DAC (red, green, blue of registers 0..255, 0..63 each) into rgb
// (BIOS function 10h, 17h): after a mode set, that mode's default colours.
void pcgetdacblock(uint8_t* rgb);

// Set one DAC register (0..255) to red, green, blue 0..63 (low 6 bits kept).
void pcsetdac(int reg, int red, int green, int blue);

// Palette register reg (0..15) of the 16-colour mode shows DAC register value (0..255).
void pcsetpalreg(int reg, int value);

// The sequencer's map mask (bits 0..3 = planes 0..3) for the planar writes below.
void pcmapmask(int mask);

// Mode 12h: write one byte at offset (0..38,399, row*80 + column/8, bit 7 leftmost) into
// every plane whose map-mask bit is set. Offsets outside video memory are ignored.
void pcvideo12write(int offset, uint8_t byte);

// ---- Keyboard BIOS ---------------------------------------------------------------------------
// Is a key queued? (function 1; the key stays queued). This is a poll: the services show
// a changed frame and take new input here.
bool pckeywaiting();

// Read and remove the next key (function 0): scan code in the high byte, character code
// in the low byte. Called only when pckeywaiting() said yes.
uint16_t pcreadkey();

// The shift flags (function 2): bit 0 right Shift, bit 1 left Shift, other bits as the BIOS
// keeps them (the board keeps only these two).
int pcshiftflags();

// ---- Mouse driver ---------------------------------------------------------------------------
// Reset the driver (function 0). Its answer is not examined.
void pcmousereset();

// Position and buttons (function 3): in mode 13h x 0..639 (two units per screen column),
// y 0..199; buttons bit 0 left, bit 1 right. A poll, like pckeywaiting().
void pcmousestate(int* x, int* y, int* buttons);

// The wheel, as the driver's wheel extension counts it: the notches turned since the last
// call (or the reset), and the count back to 0. Positive for turns away from the user (the
// wheel rolled up), negative towards. Reading it is not a poll: the wheel's turns come in
// with the polls above.
int pcmousewheel();

// The distance the view was dragged with two fingers on a touch screen since the last call
// (or the reset), in the units of the position (x two units a screen column, y one a row;
// positive to the right and down), and the count back to 0. Always 0, 0 on a PC without a
// touch screen. Like the wheel, reading it is not a poll.
void pcmousepan(int* dx, int* dy);

// ---- A pointer that is a finger ----------------------------------------------------------------
// Is the pointer to be drawn over the picture? A touch screen's is not once the finger has
// lifted, until it touches again: a pointer left where a finger was would look like a piece
// standing there. A mouse's always is. Not a poll.
bool pcpointershown();

// A PC whose pointer may be a finger (a phone's page) shows, beside the board and larger than
// the board draws them, the pieces under the finger, the pieces to place and what changed.
// The board gives it, at the start, the means to ask, at any time between two polls:
// piecesunder, the pieces under the pointer position (x, y) (the units of pcmousestate), the
// topmost first, as their slots and piece types, at most most of them, and their number;
// pieceimage, a piece type as the board draws it, as w x h red, green, blue, alpha bytes
// (at most 16 x 16, alpha 0 where the map shows through), false for a type that is no piece;
// placing, the pointer mode (0 move, 1 delete, 2 place), the nation (0..4) and the piece
// type place mode puts down, and the types of each nation's pieces to place, in the
// toolbar's order (13 a nation, UK first, 0 for none); name, what a piece type is called
// ("Germany armor"); changes, what W marks, a line a change as the game log
// words it ("UK fighter moved from UK to West Europe"), "" when it marks nothing; said, the
// line the bar at the top of the map says now (an undo, a refused drop, what W found), "" for
// none.
struct pcboardview {
    int (*piecesunder)(int x, int y, int* slots, int* types, int most);
    bool (*pieceimage)(int type, uint8_t* rgba, int* w, int* h);
    void (*placing)(int* mode, int* nation, int* piece, int types[5 * 13]);
    const char* (*name)(int type);
    const char* (*changes)();
    const char* (*said)();
    // The mouse driver's point where the view shows world-picture point (x, y), the middle of
    // its block; false where the view does not show it (scrolled or zoomed past, or under the
    // toolbar). And the picture point that stands for an area, by its name as the board writes
    // it: the middle of its value box, or where a zone has none, the point of it nearest its
    // middle; false for no area of that name.
    bool (*showing)(int x, int y, int* mx, int* my);
    bool (*areapoint)(const char* name, int* x, int* y);
};
void pconboardview(const pcboardview& view);

// What the player chose on such a page, each given once and then -1 until chosen again. The
// slot of the piece, among those under the pointer, that the next press on the map picks up
// or deletes in place of the topmost (pcchosenpiece, read by that press); a piece type to put
// down in place mode, its nation's and its own (pcchosentype); and a line of W's changes to
// bring into view (pcchosenchange). The last two are read at each pass of the mouse.
int pcchosenpiece();
int pcchosentype();
int pcchosenchange();

// The keys the board's question or message waits for, by name and a blank between ("y n" for
// a yes or no, "s" for a save it asks for first, "enter" for a name typed), or "" once it
// waits for no key in particular: a page lights its buttons of those keys. Not a poll.
void pcwantkeys(const char* keys);

// ---- Text entry ----------------------------------------------------------------------------
// What the board reads from the keyboard from now on: a line that names a file to read, a
// line that names a file to write, or (none) no line any more, the entry has ended. A PC
// whose keyboard is not always at hand (a phone's screen) can offer one for the time between,
// and the files there are to pick from for a file to read; what is typed still comes as keys
// through the keyboard BIOS. A PC with a keyboard ignores it.
enum class pctextline { none, filetoread, filetowrite };
void pctextentry(pctextline what);
// What that line holds: at most pctextlength characters, each one that pctextcharacter takes
// (lower-case letters, digits, '-', '.' and '/'); a field of the PC's own holds no other.
constexpr int pctextlength = 12;
constexpr bool pctextcharacter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= '-' && c <= '9');
}

// ---- Timer ---------------------------------------------------------------------------------
// The BIOS timer tick count, the double word at 0040:006C: it goes up by one 18.2 times a
// second (every 65,536 periods of the 1.193182 MHz timer). It counts from when the PC was
// switched on and only goes up during a run; the board uses only the difference between
// two readings. Reading it is not a poll: it shows no frame and takes no input. A PC that
// sleeps between polls while the board waits for the user takes a reading as a wait by the
// clock, and while the board keeps reading, a poll answers no later than the count changes.
long pctimerticks();

// ---- The operating system ----------------------------------------------------------------
// When the system asks the program to end (SIGTERM, as kill, timeout or a shutdown send it;
// SIGHUP at a logout), the PC takes the request at the next poll, calls the handler given
// here and then ends the program, within a second of the request. The board saves there
// what would be lost. Without a handler it just ends. Closing the window is no such
// request: it comes as a key (Esc), so the board asks.
void pconend(void (*handler)());

// A PC that can be left without the board being asked (a web page closed or reloaded) keeps
// what the board would lose there. At any time between two polls, board gives the board's
// changes that no game file holds as a game file's text, or nullptr when it has none; and log
// the text of the game log to keep beside it, as written for the board saved as unsaved.gmf.
// The window and the script always ask the board first (a key, a signal) and keep it only.
void pconleave(const char* (*board)(), const char* (*log)());

// ---- The window's title --------------------------------------------------------------------
// The name under which the desktop shows the board: the window's title bar and the task
// switcher (in a browser, the page's title). UTF-8 text, taken as it is. Not a poll: it shows
// no frame and takes no input. Before the first call the title is "kxboard".
void pcsettitle(const char* title);

// ---- Packing ---------------------------------------------------------------------------------
// The deflate format as a zlib stream (RFC 1950: a header, the deflated bytes, the Adler-32 of
// what was packed), with the host's own library: zlib on the desktop, the browser's
// compression streams on the page. What one host packs every other unpacks. pcunpack gives 1
// and what was packed; 0 for a stream that is damaged, cut short or followed by more bytes;
// -1 for one that would unpack to more than most bytes (out then undefined). Not polls: they
// show no frame and take no input.
bool pcpack(const std::string& in, std::string& out);
int pcunpack(const std::string& in, std::size_t most, std::string& out);

// ---- Sending a turn --------------------------------------------------------------------------
// A turn the player sends to the others: the game file, its log and the turn report (each a
// file's absolute path, "" when there is none), the report's text, and the message's subject
// and text for a mail (the report, then the board's link or why there is none). The PC hands
// it to the desktop's mail composer, or to the browser's share sheet, with the files
// attached. The board's link is given too ("" when the files make none): the page puts its
// own address before the '#' and adds it to what it shares when it is no longer than
// pclinkfits, the characters every mail program keeps clickable.
// pagetext is the text for where the files may not go with it (a share sheet, a paste): the
// body, and the link even when it is longer than pclinkfits, said so.
struct pcturn {
    std::string game, log, report;
    std::string reporttext;
    std::string subject, body;
    std::string link;
    std::string pagetext;
};
constexpr std::size_t pclinkfits = 2000;
// composer: a mail composer has the message with every file attached; given: a mail program
// has it, and whether it took the files is not known; starting: the mail program was still
// starting a moment later (it may show the message, or hang); browser: the desktop gives mail
// to a web browser, which attaches no file; page: the page shows the player the way it takes
// the turn on from here (the link copied, the report to paste); none: no mail program could be
// started, the player attaches the files by hand; unattached: a mail program has the message
// without the files (the system could hand it only an address), and the files' folder has been
// opened for the player to attach them from. With the program's name as the desktop's menu
// shows it, "" when it is not known.
enum class pcsent { composer, page, none, given, starting, browser, unattached };
struct pcsending {
    pcsent how = pcsent::none;
    std::string program;
};
pcsending pcsendturn(const pcturn& turn);

// The link the board was opened from (a page opened from a board's link: its part from the
// '#' on), once; "" when there is none, and at every later call.
std::string pcopenedlink();

// ---- The clipboard ---------------------------------------------------------------------------
// The text on the desktop's clipboard, as UTF-8 ("" when it holds none, or the PC has no
// clipboard the board may read): the board opens a link pasted there (Ctrl+V). Not a poll: it
// shows no frame and takes no input.
std::string pcclipboardtext();

// ---- Character ROM ---------------------------------------------------------------------------
// 8x8 character bitmaps for codes 0..127: 8 bytes per code, top row first, bit 7 the
// leftmost pixel. Codes 32..126 are drawn; the others are blank. Made from data/font.txt.
extern const uint8_t pcfont[128][8];

// ---- The machine itself -------------------------------------------------------------------
// Switch the PC on: open the window, or read the script named on the command line. The
// program's main calls it first of all, before the board's static initialisation. On a
// failure it prints one line naming the cause and exits non-zero.
void pcopen(int argc, char** argv);

// Switch it off at the end of the run: close the window, end the script. The program's main
// returns 0 after it.
void pcclose();
