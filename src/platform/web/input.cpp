// input.cpp: the keyboard BIOS and mouse driver calls, fed from the page's events, and the
// idle sleep.
//
// The board polls without pause. Each poll shows a changed picture when an animation frame
// has come; when it finds nothing for its caller it gives the page back to the browser
// until an input event or the next animation frame comes, or, when nothing has happened
// for a while, until an event or a few times a second: an idle board costs next to nothing.
// A poll with input waiting never waits.
#include <emscripten.h>

#include "platform/emulated/finger.h"
#include "platform/emulated/mousedriver.h"
#include "platform/emulated/picture.h"
#include "platform/emulated/picturerect.h"
#include "platform/emulated/vga.h"
#include "platform/host/hostinput.h"
#include "platform/web/keys.h"
#include "platform/web/web.h"
#include "screen/pc.h"

namespace {

int pointerx, pointery;       // the host pointer over the canvas, in 1/16 CSS pixels
int canvasw = 1, canvash = 1; // the canvas's size on the page, the same units
bool pointerknown;            // a pointer event has come: before it, the middle
double lastyield;             // when the browser last had the page
int quietpolls;               // polls in a row that found no input (for webquiet)

// A board busy with input that keeps coming still lets the page paint and take events.
constexpr double longestbusy = 50; // milliseconds

} // namespace

void hostpoll(bool keyboard)
{
    typingfeed();
    const bool drew = picturechanged(); // since the poll before
    screenmayshow();
    if (keyboard ? keyqueued() : mousenew) {
        quietpolls = 0;
        if (webnow() - lastyield > longestbusy) {
            webyield();
            lastyield = webnow();
        }
        return;
    }
    websleep(picturechanged() || mouseheld);
    lastyield = webnow();
    screenmayshow();
    // Quiet only when the board drew nothing since the poll before and no input came while it
    // slept: a key taken as it wakes, or a picture built between two polls (the map and then
    // the box a link opens, after the title page), is a board at work, not one that waits.
    const bool came = keyqueued() || mousenew || typingwaits();
    quietpolls = drew || came ? 0 : quietpolls + (quietpolls < 1000);
}

extern "C" {

// A key event of the page; true when the board takes it (the page then prevents its default).
EMSCRIPTEN_KEEPALIVE int webkey(const char* code, int down, int locks, int meta)
{
    return webkeyevent(code, down != 0, locks, meta != 0);
}

EMSCRIPTEN_KEEPALIVE void webblur()
{
    webkeysreleased();
}

// The pointer at (x, y) over a canvas of w x h, in 1/16 CSS pixels from its top-left corner.
EMSCRIPTEN_KEEPALIVE void webpointer(int x, int y, int w, int h)
{
    pointerx = x, pointery = y;
    canvasw = w > 0 ? w : 1, canvash = h > 0 ? h : 1;
    pointerknown = true;
    mousenew = true;
}

// Button bit (1 left, 2 right) pressed or released.
EMSCRIPTEN_KEEPALIVE void webbutton(int bit, int down)
{
    mousebutton(bit, down != 0);
}

// The wheel turned by `notches` (positive away from the user, the wheel rolled up).
EMSCRIPTEN_KEEPALIVE void webwheel(int notches)
{
    mousewheelturn(notches);
}

// Two fingers dragged the view by (dx, dy) over a canvas of w x h, in 1/16 CSS pixels: to the
// driver in its units, what is less than a unit kept for the next drag.
EMSCRIPTEN_KEEPALIVE void webpan(int dx, int dy, int w, int h)
{
    static long restx, resty; // 1/16 CSS pixels times the units of the position
    const int rows = vgamode == 0x12 ? 480 : 200;
    restx += long(dx) * 640;
    resty += long(dy) * rows;
    const int ux = int(restx / (w > 0 ? w : 1)), uy = int(resty / (h > 0 ? h : 1));
    restx -= long(ux) * (w > 0 ? w : 1);
    resty -= long(uy) * (h > 0 ? h : 1);
    if (ux != 0 || uy != 0)
        mousepanby(ux, uy);
}

// Has the mouse changed since the board last read it? (The page's touches wait for that
// reading, so the board sees a press where the finger went down.)
EMSCRIPTEN_KEEPALIVE int webmouseunread()
{
    return mousenew || mouselatched || wheelnotches || mousepanx || mousepany;
}

// Has the board taken all input given to it and shown what it drew, and polled a few times
// since with nothing new, as it does only when it waits for the user? (For the page's tests:
// with the board asleep too, it waits for the user; a command that has yet to finish polls
// once in a while, in its redraws, and sleeps there too.)
EMSCRIPTEN_KEEPALIVE int webquiet()
{
    return quietpolls >= 3 && !keyqueued() && !typingwaits() && !mousenew && !mouselatched && !wheelnotches &&
           !mousepanx && !mousepany && !picturechanged() && !choicewaits();
}

} // extern "C"

void hostpointer(int rows, int* x, int* y)
{
    if (pointerknown) {
        pointermap({0, 0, canvasw, canvash}, pointerx, pointery, rows, x, y);
    } else { // where the driver puts it at a reset
        *x = 320;
        *y = rows / 2;
    }
}

// ---- The page for a finger -------------------------------------------------------------------

namespace {

bool fingerlifted; // the pointer is a finger that has lifted: not drawn until it touches again
constexpr int mostunder = 64;
int underslots[mostunder], undertypes[mostunder]; // the pieces under a point, the last asked
uint8_t pieceimage[16 * 16 * 4];                  // a piece type, the last asked
int piecew, pieceh;
int placingnow[3 + 5 * 13];

} // namespace

bool pcpointershown()
{
    return !fingerlifted || (mouseheld & 1) != 0; // a piece carried from the page's picker stays in sight
}

extern "C" {

// The pointer is a finger that has lifted (1), or a finger down or a mouse again (0).
EMSCRIPTEN_KEEPALIVE void webfingerlifted(int lifted)
{
    fingerlifted = lifted != 0; // drawn or not at the board's next look at the pointer
}

// The pieces under the point (x, y) of a canvas of w x h, in 1/16 CSS pixels, topmost first:
// their number, their slots and types then at webunderslots() and webundertypes().
EMSCRIPTEN_KEEPALIVE int webpiecesunder(int x, int y, int w, int h)
{
    const pcboardview& view = boardview();
    if (view.piecesunder == nullptr)
        return 0;
    int mx = 0, my = 0;
    pointermap({0, 0, w > 0 ? w : 1, h > 0 ? h : 1}, x, y, vgamode == 0x12 ? 480 : 200, &mx, &my);
    return view.piecesunder(mx, my, underslots, undertypes, mostunder);
}

EMSCRIPTEN_KEEPALIVE int* webunderslots()
{
    return underslots;
}

EMSCRIPTEN_KEEPALIVE int* webundertypes()
{
    return undertypes;
}

// A piece type as the board draws it: 16 x 16 red, green, blue, alpha bytes, of which the
// top-left w x h (webimagesize: w * 256 + h) are the piece; null for no piece.
EMSCRIPTEN_KEEPALIVE uint8_t* webpieceimage(int type)
{
    const pcboardview& view = boardview();
    piecew = pieceh = 0;
    if (view.pieceimage == nullptr || !view.pieceimage(type, pieceimage, &piecew, &pieceh))
        return nullptr;
    return pieceimage;
}

EMSCRIPTEN_KEEPALIVE int webimagesize()
{
    return piecew * 256 + pieceh;
}

// The pointer mode (0 move, 1 delete, 2 place), the nation (0..4), the piece type place mode
// puts down and the 13 types of each nation's pieces to place, UK first: 68 numbers.
EMSCRIPTEN_KEEPALIVE int* webplacing()
{
    const pcboardview& view = boardview();
    if (view.placing != nullptr)
        view.placing(&placingnow[0], &placingnow[1], &placingnow[2], &placingnow[3]);
    return placingnow;
}

// What a piece type is called ("Germany armor").
EMSCRIPTEN_KEEPALIVE const char* webpiecename(int type)
{
    const pcboardview& view = boardview();
    return view.name != nullptr ? view.name(type) : "";
}

// What W marks, a line a change; what the bar at the top says; the keys the board waits for.
EMSCRIPTEN_KEEPALIVE const char* webchanges()
{
    const pcboardview& view = boardview();
    return view.changes != nullptr ? view.changes() : "";
}

EMSCRIPTEN_KEEPALIVE const char* websaid()
{
    const pcboardview& view = boardview();
    return view.said != nullptr ? view.said() : "";
}

EMSCRIPTEN_KEEPALIVE const char* webwantedkeys()
{
    return wantedkeys().c_str();
}

// The player chose, for the board: a piece under the pointer (0, its slot) for the next
// press, a piece type to place (1) or a line of the changes to bring into view (2).
EMSCRIPTEN_KEEPALIVE void webchoose(int kind, int value)
{
    if (kind == 0)
        choosepiece(value);
    else if (kind == 1)
        choosetype(value);
    else if (kind == 2)
        choosechange(value);
}

} // extern "C"
