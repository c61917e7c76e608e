// endrequest_windows.cpp: the system's requests to end the program on Windows. A console's
// close, a logoff or a shutdown comes to a console program as a control event, on a thread of
// its own that the system ends the program after: that thread notes the request and waits
// while the next poll keeps the board (the board's handler), then the poll ends the program.
// A window's share of the same (a session ending) comes through the window's messages and
// calls endrequestnow.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/emulated/endrequest.h"
#include "screen/pc.h"

namespace {

std::atomic<DWORD> requested{0}; // the control event that asked, plus one; 0 for none
HANDLE kept = nullptr;           // set once the board's handler has run
int notes[2] = {-1, -1};         // a pipe: a byte written into it at each request

BOOL WINAPI noterequest(DWORD event)
{
    switch (event) {
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
    case CTRL_BREAK_EVENT:
        requested = event + 1;
        if (notes[1] >= 0)
            _write(notes[1], "e", 1);
        // The system ends the program when this returns (a close gives it five seconds): the
        // poll keeps the board and ends the program itself well before.
        if (kept)
            WaitForSingleObject(kept, 4000);
        return TRUE;
    default: return FALSE; // Ctrl+C ends the program as it always does
    }
}

} // namespace

void endrequestopen()
{
    if (!kept)
        kept = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(noterequest, TRUE);
}

int endrequestnotes()
{
    if (notes[0] < 0 && _pipe(notes, 64, _O_BINARY) != 0)
        notes[0] = notes[1] = -1;
    return notes[0];
}

void endrequestpoll()
{
    if (requested == 0)
        return;
    runendhandler();
    std::fflush(stdout);
    std::fflush(stderr);
    if (kept)
        SetEvent(kept);
    ExitProcess(STATUS_CONTROL_C_EXIT); // as the system's own end of a console program says
}
