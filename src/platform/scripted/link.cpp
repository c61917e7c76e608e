// link.cpp: the link the scripted PC was opened from, as a script's `link` line gives it.
#include <string>

#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"
#include "screen/pc.h"

namespace {

std::string opened; // not asked for yet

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

void linkreset()
{
    opened.clear();
}
