// display.cpp: why the display could not be reached, and the display libraries kept quiet.
#include "platform/sdl/display.h"

#include <unistd.h>

#include <cstdio>

std::string displayunreachable(const char* x11, const char* wayland)
{
    const bool hasx11 = x11 && *x11, haswayland = wayland && *wayland;
    if (!hasx11 && !haswayland)
        return "no X11 or Wayland display is set";
    std::string said = "cannot open the ";
    if (haswayland)
        said += std::string("Wayland display ") + wayland + (hasx11 ? " or the " : "");
    if (hasx11)
        said += std::string("X11 display ") + x11;
    return said;
}

std::string withstderrcaught(const std::function<void()>& work)
{
    std::fflush(stderr);
    std::FILE* caught = std::tmpfile();
    const int kept = caught ? dup(STDERR_FILENO) : -1;
    if (kept < 0 || dup2(fileno(caught), STDERR_FILENO) < 0) {
        if (kept >= 0)
            close(kept);
        if (caught)
            std::fclose(caught);
        work(); // no file to catch it in: the lines go where they would
        return "";
    }
    work();
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    std::string said;
    std::rewind(caught);
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, caught)) > 0;)
        said.append(buffer, n);
    std::fclose(caught);
    return said;
}
