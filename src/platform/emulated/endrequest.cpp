// endrequest.cpp: SIGTERM and SIGHUP noted by their handler and acted on at the next poll,
// where the board may safely save: a signal handler itself may do almost nothing.
#include "platform/emulated/endrequest.h"

#include <signal.h>

#include <csignal>

#include "screen/pc.h"

namespace {

volatile std::sig_atomic_t requested = 0; // the signal that asked, 0 for none
void (*boardhandler)() = nullptr;

extern "C" void noterequest(int sig)
{
    requested = sig;
}

} // namespace

void pconend(void (*handler)())
{
    boardhandler = handler;
}

void endrequestopen()
{
    struct sigaction action = {};
    action.sa_handler = noterequest;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

namespace {

// The board's handler, at most once however the end comes.
void runboardhandler()
{
    static bool ran = false;
    if (ran || !boardhandler)
        return;
    ran = true;
    boardhandler();
}

} // namespace

void endrequestpoll()
{
    const int sig = requested;
    if (sig == 0)
        return;
    requested = 0;
    runboardhandler();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void endrequestnow()
{
    runboardhandler();
}
