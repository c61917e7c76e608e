// title.cpp: the scripted PC's window title, kept for a script's `title` line and for tests.
#include <string>

#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"
#include "screen/pc.h"

namespace {

std::string shown = "kxboard"; // as a window opens

} // namespace

void pcsettitle(const char* title)
{
    shown = title;
}

const std::string& scripttitle()
{
    return shown;
}

void titlereset()
{
    shown = "kxboard";
}
