// leave.cpp: the board's handler of pconleave, for the PC that can be left unasked (the page).
#include "platform/emulated/leave.h"

#include "screen/pc.h"

namespace {

const char* (*changes)() = nullptr; // the board's, once it has given them
const char* (*changeslog)() = nullptr;

} // namespace

void pconleave(const char* (*board)(), const char* (*log)())
{
    changes = board;
    changeslog = log;
}

const char* boardleft()
{
    return changes ? changes() : nullptr;
}

const char* boardleftlog()
{
    return changeslog ? changeslog() : nullptr;
}
