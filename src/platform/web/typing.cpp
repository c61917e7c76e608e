// typing.cpp: the page's own keys, for a player without a keyboard: what is typed in the
// page's text field while the board reads a file name, and the buttons of its command bar.
// They wait here in order and go into the keyboard BIOS's buffer as it has room, so a name
// picked from a list (its whole length, the old entry rubbed out first) loses no key.
#include <emscripten.h>

#include <deque>

#include "platform/emulated/keybuffer.h"
#include "platform/emulated/uskeyboard.h"
#include "platform/web/keys.h"
#include "platform/web/web.h"
#include "screen/pc.h"

namespace {

std::deque<uint16_t> waiting; // the page's keys not in the BIOS buffer yet, oldest first

constexpr int bufferkeys = 15; // what the BIOS buffer holds

// The key that gives character c: the US keyboard's, and Backspace, Enter and Esc.
uint16_t typedkey(char c)
{
    switch (c) {
    case '\b': return 0x0E08;
    case '\r': return 0x1C0D;
    case 0x1B: return 0x011B;
    }
    return ustyped(c);
}

} // namespace

extern "C" {

// Characters typed in the page's text field, as the keys that type them ('\b' Backspace,
// '\r' Enter, '\x1b' Esc); a character no key types is left out.
EMSCRIPTEN_KEEPALIVE void webtype(const char* text)
{
    for (const char* c = text; c && *c; ++c)
        if (const uint16_t key = typedkey(*c))
            waiting.push_back(key);
}

// The line the board's file-name prompt reads, for the page's own field: its longest length,
// and every character it may hold, as pc.h has them.
EMSCRIPTEN_KEEPALIVE int webtextlength()
{
    return pctextlength;
}

EMSCRIPTEN_KEEPALIVE const char* webtextcharacters()
{
    static char all[128];
    if (!all[0]) {
        int n = 0;
        for (int c = 1; c < 128; ++c)
            if (pctextcharacter(c))
                all[n++] = char(c);
    }
    return all;
}

// A button of the command bar: the key of the browser's code (KeyboardEvent.code) under the
// shift flags `flags` (Shift, Ctrl bits of keybuffer.h), as a keyboard would give it.
EMSCRIPTEN_KEEPALIVE void webcommandkey(const char* code, int flags)
{
    const int locks = keyflags() & (keyscrolllock | keynumlock | keycapslock);
    if (const uint16_t key = webbioskey(code, flags | locks))
        waiting.push_back(key);
}

} // extern "C"

bool typingwaits()
{
    return !waiting.empty();
}

void typingfeed()
{
    while (!waiting.empty() && keycount() < bufferkeys) {
        keypush(waiting.front());
        waiting.pop_front();
    }
}

void pctextentry(pctextline what)
{
    webtextentry(int(what));
}
