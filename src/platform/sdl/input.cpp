// input.cpp: the keyboard BIOS and mouse driver calls, fed from SDL events, and the idle sleep.
//
// The board polls without pause. Each poll takes what events have come, shows a changed
// frame when a refresh has passed, and, when it finds nothing for its caller, sleeps in
// SDL_WaitEventTimeout: until the next frame deadline while anything goes on, and once
// nothing has for a while, until the next event, or the next change of the tick count while
// the board reads it (idlewake, pacing.h). An event ends the sleep at once; a request to end
// comes as one (endwaker).
#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/emulated/endrequest.h"
#include "platform/emulated/mousedriver.h"
#include "platform/emulated/picture.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/pacing.h"
#include "platform/host/hostinput.h"
#include "platform/sdl/window.h"
#include "screen/pc.h"

static int mousewx, mousewy; // the host pointer in window coordinates
static int64_t lastevent;    // windownow() when the last event was taken
static int quietpolls;       // polls in a row that found nothing for their caller

static int lockflags(int mod)
{
    return (mod & KMOD_NUM ? keynumlock : 0) | (mod & KMOD_CAPS ? keycapslock : 0) |
           (mod & KMOD_SCROLL ? keyscrolllock : 0);
}

static void pointerat(int wx, int wy)
{
    mousewx = wx;
    mousewy = wy;
    mousenew = true;
    windowpointer(wx, wy);
}

static void handleevent(const SDL_Event& e)
{
    lastevent = windownow();
    switch (e.type) {
    case SDL_QUIT: // SIGINT (Ctrl+C where it was started): ask as Esc does
        keypush(0x011B);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: // the close button: Esc, so a slip loses nothing
            keypush(0x011B);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: keyreleaseall(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: keysetlocks(lockflags(SDL_GetModState())); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: windowdisplaychanged(); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            windowexposed();
            windowpointer(mousewx, mousewy);
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        keysetlocks(lockflags(e.key.keysym.mod));
        if (keyevent(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0))
            windowfullscreen();
        break;
    case SDL_MOUSEMOTION: pointerat(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
        if (!bit)
            break;
        pointerat(e.button.x, e.button.y);
        mousebutton(bit, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL:
        // Natural scrolling turns SDL's sign round; the board wants the wheel itself.
        mousewheelturn(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: windowreset(); break;
    }
}

static void pump()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleevent(e);
}

bool inputwaitonce(int64_t until)
{
    int64_t now = windownow();
    if (until <= now)
        return false;
    SDL_Event e; // always an event pointer: a null one can lose the event
    const int64_t ms = (until - now + 999) / 1000;
    if (!SDL_WaitEventTimeout(&e, until == untilanevent || ms > INT32_MAX ? -1 : int(ms)))
        return false;
    handleevent(e);
    pump();
    return true;
}

void inputwaituntil(int64_t until)
{
    while (windownow() < until)
        inputwaitonce(until);
}

// A request to end wakes a sleeping poll: a thread of its own waits for the note of each one
// and puts an event of the window's own on SDL's queue, which ends the sleep; that poll takes
// the request. The thread takes no signal itself, so the handlers run on the board's thread.
static void endwaker()
{
    const int notes = endrequestnotes();
    const Uint32 wake = SDL_RegisterEvents(1);
    if (notes < 0 || wake == Uint32(-1))
        return;
#ifndef _WIN32 // where a request comes on a thread of the system's own, not as a signal
    // None at all: SIGINT too must interrupt the board's own sleep, where SDL makes it a quit.
    sigset_t all, kept;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &kept);
#endif
    std::thread([notes, wake] {
        char note;
        for (;;) {
            const ssize_t n = read(notes, &note, 1);
            if (n == 1) {
                SDL_Event e = {};
                e.type = wake;
                SDL_PushEvent(&e);
            } else if (n == 0 || errno != EINTR) {
                return;
            }
        }
    }).detach();
#ifndef _WIN32
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
#endif
}

void inputopen(int ww, int wh)
{
    mousewx = ww / 2;
    mousewy = wh / 2;
    mouseheld = 0;
    mousedriverreset();
    lastevent = windownow();
    quietpolls = 0;
    endwaker();
}

// One poll: take events, show the frame if due, and sleep when nothing has been new for a
// while. The board's waits read the keyboard and the mouse in turn, and what acts on a press
// reads the mouse again before it draws (the release, the cursor): only the third poll in a
// row that finds nothing for its caller sleeps, so what an event brings is drawn and shown
// before the board sleeps again, in the frame it came in however long the sleep before it.
void hostpoll(bool keyboard)
{
    endrequestpoll();
    pump();
    windowmaypresent();
    if (keyboard ? keyqueued() : mousenew) {
        quietpolls = 0;
        return;
    }
    if (quietpolls < 2) { // the first and the second
        ++quietpolls;
        return;
    }
    inputwaitonce(windowwake(windownow(), lastevent));
    windowmaypresent();
    if (keyboard ? keyqueued() : mousenew)
        quietpolls = 0;
}

// The window always has the keyboard.
void pctextentry(pctextline) {}

// The window's pointer is a mouse's, or a touch the system shows as one.
bool pcpointershown()
{
    return true;
}

void hostpointer(int rows, int* x, int* y)
{
    int px, py;
    windowtodrawable(mousewx, mousewy, &px, &py);
    pointermap(windowpicture(), px, py, rows, x, y);
}
