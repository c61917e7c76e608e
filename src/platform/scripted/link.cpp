// link.cpp: the link the scripted PC was opened from, as a script's `link` line gives it, and
// its clipboard, as a `clipboard` line sets it.
#include <string>

#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"
#include "screen/pc.h"

namespace {

std::string opened; // not asked for yet
std::string clipboard;

} // namespace

std::string pcopenedlink()
{
    scriptopeninglinks();
    std::string link;
    link.swap(opened);
    return link;
}

void scriptopenedlink(const std::string& link)
{
    opened = link;
}

std::string pcclipboardtext()
{
    return clipboard;
}

void scriptclipboard(const std::string& text)
{
    clipboard = text;
}

void linkreset()
{
    opened.clear();
    clipboard.clear();
}
