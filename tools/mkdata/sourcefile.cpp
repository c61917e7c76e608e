// sourcefile.cpp: opening, counting and the fault line of a data set source text.
#include "sourcefile.h"

#include <cstdio>

bool sourcefile::opened() const
{
    if (in)
        return true;
    std::fprintf(stderr, "mkdata: cannot read %s\n", path.c_str());
    return false;
}

bool sourcefile::next(std::string& line)
{
    if (!std::getline(in, line))
        return false;
    ++lineno;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool sourcefile::fault(const std::string& why) const
{
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), lineno, why.c_str());
    return false;
}
