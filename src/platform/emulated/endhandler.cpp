// endhandler.cpp: the board's handler for the end of the program, kept and run once, whichever
// system's request (endrequest.cpp, endrequest_windows.cpp) or the display's loss brings it.
#include "platform/emulated/endrequest.h"
#include "screen/pc.h"

namespace {

void (*boardhandler)() = nullptr;

} // namespace

void pconend(void (*handler)())
{
    boardhandler = handler;
}

void runendhandler()
{
    static bool ran = false;
    if (ran || !boardhandler)
        return;
    ran = true;
    boardhandler();
}

void endrequestnow()
{
    runendhandler();
}
