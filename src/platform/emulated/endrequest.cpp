// endrequest.cpp: SIGTERM and SIGHUP noted by their handler and acted on at the next poll,
// where the board may safely save: a signal handler itself may do almost nothing.
#include "platform/emulated/endrequest.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "screen/pc.h"

namespace {

volatile std::sig_atomic_t requested = 0; // the signal that asked, 0 for none
int noted[2] = {-1, -1};                  // a pipe: the handler writes a byte into it at each request

extern "C" void noterequest(int sig)
{
    requested = sig;
    if (noted[1] >= 0) {
        const int kept = errno; // the call the signal came in may look at it next
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(noted[1], &byte, 1);
        errno = kept;
    }
}

} // namespace

void endrequestopen()
{
    struct sigaction action = {};
    action.sa_handler = noterequest;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int endrequestnotes()
{
    int made[2];
    if (noted[0] < 0 && pipe(made) == 0) {
        for (const int fd : made)
            fcntl(fd, F_SETFD, FD_CLOEXEC);  // the mail composer's process gets none of them
        fcntl(made[1], F_SETFL, O_NONBLOCK); // a full pipe holds a request noted already
        noted[0] = made[0];
        noted[1] = made[1]; // from here the handler writes
    }
    return noted[0];
}

void endrequestpoll()
{
    const int sig = requested;
    if (sig == 0)
        return;
    requested = 0;
    runendhandler();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
