// windowicon.cpp: the board's icon on its window.
#include "platform/sdl/windowicon.h"

#include <SDL.h>

void setwindowicon(SDL_Window* window)
{
    // The surface uses the array's pixels in place, 64 * 4 = 256 bytes a row, so freeing it later
    // leaves the array intact.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(windowicon), windowiconsize,
                                           windowiconsize, 32, windowiconsize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
