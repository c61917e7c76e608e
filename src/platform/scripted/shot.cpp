// shot.cpp: the screen of the scripted PC as the user sees it (its PNG: pngwrite.cpp).
#include "platform/emulated/vga.h"
#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"

scriptscreen scriptcapture()
{
    scriptscreen s;
    for (int i = 0; i < 256; i++)
        for (int c = 0; c < 3; c++)
            s.rgb[i][c] = uint8_t(vgaintensity(vgadac[size_t(i) * 3 + size_t(c)]));
    s.width = vgawidth();
    s.height = vgaheight();
    if (s.width > 0) {
        const uint8_t* screen = vgascreen();
        s.pixels.assign(screen, screen + s.width * s.height);
    } else {
        // A text mode: the picture of the 640x400 text screen with nothing on it.
        s.width = 640;
        s.height = 400;
        s.pixels.assign(640 * 400, vgapalreg[0]);
    }
    return s;
}

bool shotfail(const std::string& path, const std::string& why, std::string* error)
{
    if (error)
        *error = "cannot write " + path + ": " + why;
    return false;
}

std::string shotunwritable(const scriptscreen& screen)
{
    if (screen.width <= 0 || screen.height <= 0 ||
        screen.pixels.size() != size_t(screen.width) * size_t(screen.height))
        return "the picture has no pixels or the wrong number of them";
    return "";
}
