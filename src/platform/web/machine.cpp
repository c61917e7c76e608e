// machine.cpp: switching the web PC on and off (the page's board starts in the player's folder
// and, when it ends, the page says so), its timer, and what the board would lose if its page
// were left now.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "platform/emulated/biostimer.h"
#include "platform/emulated/keybuffer.h"
#include "platform/emulated/leave.h"
#include "platform/web/web.h"
#include "screen/pc.h"

namespace {

double switchedon; // webnow() when the PC was switched on

} // namespace

extern "C" {

// The board's changes that no game file holds, as a game file's text (zero-ended), or null:
// the page keeps them while it lives and when it is left (leave.js).
EMSCRIPTEN_KEEPALIVE const char* webunsaved()
{
    return boardleft();
}

// The game log to keep beside them (zero-ended), as written for unsaved.gmf.
EMSCRIPTEN_KEEPALIVE const char* webunsavedlog()
{
    return boardleftlog();
}

} // extern "C"

long pctimerticks()
{
    return long(biosticks(int64_t((webnow() - switchedon) * 1000)));
}

void pcopen(int argc, char** argv)
{
    if (argc > 1) {
        std::fprintf(stderr, "%s: takes no arguments\n", argv[0]);
        std::exit(2);
    }
    switchedon = webnow();
    keyreset();
    screenopen();
    webstart();
}

void pcsettitle(const char* title)
{
    webtitle(title);
}

void pcclose()
{
    std::fflush(stdout);
    std::fflush(stderr);
    webended();
}
