// mail.cpp: a turn handed to the desktop's mail composer, through xdg-email (of the desktop's
// portable utilities), with the files attached and the link to the page in the message; what
// became of it said as far as the board can know it (mailprogram.h).
//
// xdg-email is run with an argument vector, never through a shell, so no name of a player's
// file is ever read as a command.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/desktop/mailprogram.h"
#include "screen/pc.h"

namespace {

pid_t leftrunning = 0; // a composer still running when the last send was told

} // namespace

pcsending pcsendturn(const pcturn& t)
{
    if (leftrunning > 0 && waitpid(leftrunning, nullptr, WNOHANG) != 0)
        leftrunning = 0;
    const mailprogram program = desktopmailprogram();
    // With no program for mail xdg-email would open a web browser on an empty page.
    if (program.kind == mailkind::unset)
        return {pcsent::none, ""};
    std::vector<std::string> words = {"xdg-email", "--utf8", "--subject", t.subject, "--body", t.body};
    std::vector<std::string> attached;
    for (const std::string* path : {&t.game, &t.log, &t.report})
        if (!path->empty()) {
            words.push_back("--attach");
            words.push_back(*path);
            attached.push_back(*path);
        }
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-email", nullptr, nullptr, argv.data(), environ) != 0)
        return {pcsent::none, ""};
    // xdg-email hands the message to the composer and ends; one it runs itself (a mail
    // program in a terminal, Thunderbird not yet running) may still be running a moment later:
    // starting, or waiting for an answer (a first run's account wizard), or hung.
    const bool known =
        program.kind == mailkind::attaching && mailtolength(t.subject, t.body, attached) <= mailtolongest;
    const pcsent done = program.kind == mailkind::browser ? pcsent::browser
                        : known                           ? pcsent::composer
                                                          : pcsent::given;
    for (int waited = 0; waited < 100; ++waited) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return {WIFEXITED(status) && WEXITSTATUS(status) == 0 ? done : pcsent::none, program.name};
        if (ended < 0)
            return {pcsent::none, ""};
        const timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    leftrunning = child;
    return {program.kind == mailkind::browser ? pcsent::browser : pcsent::starting, program.name};
}
