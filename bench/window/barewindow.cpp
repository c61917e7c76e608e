// barewindow.cpp: the floor the window's figures are set against: a bare SDL window of the
// board's size, drawn as the board draws without a graphics card (into the window surface),
// that waits for events and, at each key or button pressed, fills itself with the other of
// two colours.
#include <SDL.h>

#include <cstdio>

namespace {

void fill(SDL_Window* window, bool light)
{
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s)
        return;
    const Uint8 v = light ? 200 : 40;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, v, v, v));
    SDL_UpdateWindowSurface(window);
}

} // namespace

int main(int, char**)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "barewindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("barewindow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960,
                                          720, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "barewindow: %s\n", SDL_GetError());
        return 1;
    }
    bool light = false;
    fill(window, light);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT)
            break;
        const bool pressed = (e.type == SDL_KEYDOWN && !e.key.repeat) || e.type == SDL_MOUSEBUTTONDOWN;
        if (pressed)
            light = !light;
        if (pressed || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED))
            fill(window, light);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
