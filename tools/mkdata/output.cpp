// output.cpp: generated files written beside their name and renamed onto it when whole.
#include "output.h"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

outputfile::outputfile(const std::string& name)
    : path(name), newpath(name + ".new-" + std::to_string(getpid()))
{
    f = std::fopen(newpath.c_str(), "wb");
}

outputfile::~outputfile()
{
    if (f) {
        std::fclose(f);
        std::remove(newpath.c_str());
    }
}

bool outputfile::close(bool ok)
{
    if (!f)
        return false;
    ok = std::fclose(f) == 0 && ok;
    f = nullptr;
#ifdef _WIN32
    // Windows' rename refuses a name that is there: the move that replaces it.
    ok = ok && MoveFileExA(newpath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    ok = ok && std::rename(newpath.c_str(), path.c_str()) == 0;
#endif
    if (!ok)
        std::remove(newpath.c_str());
    return ok;
}
