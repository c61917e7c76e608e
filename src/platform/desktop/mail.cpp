// mail.cpp: a turn handed to the desktop's mail composer, through xdg-email (of the desktop's
// portable utilities), with the files attached and the link to the page in the message.
//
// xdg-email is run with an argument vector, never through a shell, so no name of a player's
// file is ever read as a command.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "screen/pc.h"

namespace {

pid_t leftrunning = 0; // a composer still running when the last send was told

} // namespace

pcsent pcsendturn(const pcturn& t)
{
    if (leftrunning > 0 && waitpid(leftrunning, nullptr, WNOHANG) != 0)
        leftrunning = 0;
    std::vector<std::string> words = {"xdg-email", "--utf8", "--subject", t.subject, "--body", t.body};
    for (const std::string* path : {&t.game, &t.log, &t.report})
        if (!path->empty()) {
            words.push_back("--attach");
            words.push_back(*path);
        }
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-email", nullptr, nullptr, argv.data(), environ) != 0)
        return pcsent::none;
    // xdg-email hands the message to the composer and ends; a composer it runs itself (a
    // mail program in a terminal) may still be running after a moment, which is as good.
    for (int waited = 0; waited < 100; ++waited) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? pcsent::composer : pcsent::none;
        if (done < 0)
            return pcsent::none;
        const timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    leftrunning = child;
    return pcsent::composer;
}
