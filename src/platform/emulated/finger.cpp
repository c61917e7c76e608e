// finger.cpp: the board's view for a page for a finger, and the player's choices there.
#include "platform/emulated/finger.h"

namespace {

pcboardview view{};
// Each holds one choice, -1 for none: a second choice made before the board asks replaces the
// first.
int chosenpiece = -1, chosentype = -1, chosenchange = -1;
std::string keys;
long keyschanges = 0;

// Empties the slot as it reads it, so after choosetype(3) pcchosentype gives 3 once, then -1.
int take(int& chosen)
{
    const int v = chosen;
    chosen = -1;
    return v;
}

} // namespace

void pconboardview(const pcboardview& v)
{
    view = v;
}

const pcboardview& boardview()
{
    return view;
}

int pcchosenpiece()
{
    return take(chosenpiece);
}

int pcchosentype()
{
    return take(chosentype);
}

int pcchosenchange()
{
    return take(chosenchange);
}

void choosepiece(int slot)
{
    chosenpiece = slot;
}

void choosetype(int type)
{
    chosentype = type;
}

void choosechange(int line)
{
    chosenchange = line;
}

bool choicewaits()
{
    // A slot in chosenpiece alone does not count as waiting.
    return chosentype >= 0 || chosenchange >= 0;
}

void pcwantkeys(const char* k)
{
    const std::string now = k != nullptr ? k : "";
    // Compared by content, so the board may repeat the same keys at will without moving the count;
    // null counts as "".
    if (now != keys) {
        keys = now;
        ++keyschanges;
    }
}

const std::string& wantedkeys()
{
    return keys;
}

long wantedkeyschanges()
{
    return keyschanges;
}

void resetfinger()
{
    chosenpiece = chosentype = chosenchange = -1;
    keys.clear();
    keyschanges = 0;
}
