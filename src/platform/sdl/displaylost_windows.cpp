// displaylost_windows.cpp: the session ending under the board on Windows (a logoff, a
// shutdown, a restart). The system asks every window first (WM_QUERYENDSESSION, which the
// board lets pass) and then tells it the session ends (WM_ENDSESSION), ending the program once
// that message has been answered. There the board is kept as a request to end keeps it
// (pconend's handler), and the program ends.
#include <SDL.h>
#include <windows.h>

#include <cstdio>

#include "platform/emulated/endrequest.h"
#include "platform/sdl/window.h"

namespace {

void SDLCALL sessionmessage(void*, void*, unsigned int message, Uint64 ending, Sint64)
{
    if (message != WM_ENDSESSION || !ending)
        return;
    endrequestnow();
    std::fflush(stdout);
    std::fflush(stderr);
    ExitProcess(0);
}

} // namespace

void displaylostopen()
{
    SDL_SetWindowsMessageHook(sessionmessage, nullptr);
}
