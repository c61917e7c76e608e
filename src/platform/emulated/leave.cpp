// leave.cpp: the board's handler of pconleave, for the PC that can be left unasked (the page).
#include "platform/emulated/leave.h"

#include "screen/pc.h"

namespace {

const char* (*changes)() = nullptr; // the board's, once it has given it

} // namespace

void pconleave(const char* (*handler)())
{
    changes = handler;
}

const char* boardleft()
{
    return changes ? changes() : nullptr;
}
