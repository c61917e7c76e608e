// kxplay.cpp: switching the scripted PC on and off: the script named on kxplay's command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/emulated/endrequest.h"
#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"
#include "screen/pc.h"

namespace {

constexpr const char* usage = "usage: kxplay SCRIPT\n"
                              "Runs the board in the current directory, which holds the data set,\n"
                              "with the keys and mouse moves of SCRIPT and no window.\n";

} // namespace

void pcopen(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        std::fputs(usage, stdout); // a script of that name is ./-h
        std::exit(0);
    }
    if (argc != 2) {
        std::fputs(usage, stderr);
        std::exit(2);
    }
    scriptreset();
    std::string error;
    if (!scriptloadfile(argv[1], &error)) {
        std::fprintf(stderr, "kxplay: %s\n", error.c_str());
        std::exit(4);
    }
    scriptexitonstop(true);
    scriptpoweron();
    endrequestopen();
}

void pcclose()
{
    // The board has quit: the run ends well whatever the script still held, and what it
    // wrote must be out before main returns.
    std::fflush(stdout);
    std::fflush(stderr);
}
