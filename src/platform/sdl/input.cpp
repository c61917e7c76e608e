// input.cpp: the keyboard BIOS and mouse driver calls, fed from SDL events, and the idle sleep.
//
// The board polls without pause. Each poll takes what events have come, shows a changed
// frame when a refresh has passed, and, when it finds nothing for its caller, sleeps in
// SDL_WaitEventTimeout until the next frame deadline; an event ends the sleep at once.
#include <SDL.h>

#include "platform/emulated/endrequest.h"
#include "platform/emulated/mousedriver.h"
#include "platform/sdl/keys.h"
#include "platform/emulated/picture.h"
#include "platform/host/hostinput.h"
#include "platform/sdl/window.h"
#include "screen/pc.h"

static int mousewx, mousewy; // the host pointer in window coordinates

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
    if (!SDL_WaitEventTimeout(&e, int((until - now + 999) / 1000)))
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

void inputopen(int ww, int wh)
{
    mousewx = ww / 2;
    mousewy = wh / 2;
    mouseheld = 0;
    mousedriverreset();
}

// One poll: take events, show the frame if due, and sleep when the caller has nothing new.
void hostpoll(bool keyboard)
{
    endrequestpoll();
    pump();
    windowmaypresent();
    if (keyboard ? keyqueued() : mousenew)
        return;
    inputwaitonce(windowwake(windownow()));
    windowmaypresent();
}

// The window always has the keyboard.
void pctextentry(pctextline) {}

void hostpointer(int rows, int* x, int* y)
{
    int px, py;
    windowtodrawable(mousewx, mousewy, &px, &py);
    pointermap(windowpicture(), px, py, rows, x, y);
}
