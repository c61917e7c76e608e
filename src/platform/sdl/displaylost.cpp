// displaylost.cpp: the X server going away under the board (killed, or the desktop's display
// lost at a logout). Xlib then calls its fatal-error handler from inside whatever call found
// the connection dead, and ends the process when the handler returns. The handler here keeps
// the board as a signal to end does (pconend's handler), says so, and ends the program.
#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/emulated/endrequest.h"
#include "platform/sdl/window.h"

namespace {

int displaylost(Display* display)
{
    endrequestnow();
    std::fprintf(stderr, "kxboard: the display %s went away; the board has ended\n",
                 display ? DisplayString(display) : "");
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(1); // not back into Xlib, nor into anything that would speak to the server again
}

} // namespace

void displaylostopen()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(displaylost);
}
