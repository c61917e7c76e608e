// displaylost_windows.cpp: the session ending under the board on Windows (a logoff, a
// shutdown, a restart). The system asks every window first (WM_QUERYENDSESSION, which the
// board lets pass) and then tells it the session ends (WM_ENDSESSION), ending the program once
// that message has been answered. There the board is kept as a request to end keeps it
// (pconend's handler), and the program ends. The system sends these messages straight to the
// window's procedure, past the queue SDL reads, so they are watched by a hook on the board's
// thread, which sees every message sent to its windows (a window SDL makes again included).
#include <windows.h>

#include <cstdio>

#include "platform/emulated/endrequest.h"
#include "platform/sdl/window.h"

namespace {

HHOOK watching = nullptr;

LRESULT CALLBACK sessionmessage(int code, WPARAM sent, LPARAM about)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(about);
    if (code == HC_ACTION && message && message->message == WM_ENDSESSION && message->wParam) {
        endrequestnow();
        std::fflush(stdout);
        std::fflush(stderr);
        ExitProcess(0);
    }
    return CallNextHookEx(watching, code, sent, about);
}

} // namespace

void displaylostopen()
{
    if (!watching)
        watching = SetWindowsHookExW(WH_CALLWNDPROC, sessionmessage, nullptr, GetCurrentThreadId());
}
