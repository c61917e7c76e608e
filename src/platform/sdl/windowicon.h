// windowicon.h: the board's icon for the window's title bar and the task switcher, made at
// build time by mkdata --icons from the board's art (generated/windowicon.cpp).
#pragma once

constexpr int windowiconsize = 64;                                          // pixels, square
extern const unsigned char windowicon[windowiconsize * windowiconsize * 4]; // RGBA, row by row

struct SDL_Window;

// Gives the window the board's icon; a window manager that takes none keeps its own.
void setwindowicon(SDL_Window* window);
