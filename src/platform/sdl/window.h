// window.h: the window and its renderer, shared by the drawing half (window.cpp) and the
// input half (input.cpp) of the SDL services.
#pragma once

#include <cstdint>

#include "platform/sdl/geometry.h"

// ---- window.cpp --------------------------------------------------------------------------------
int64_t windownow();                                     // microseconds, monotonic
void windowmaypresent();                                 // show video memory if it changed and may be shown
int64_t windowwake(int64_t now, int64_t lastevent);      // when a poll with nothing to do should wake
picturerect windowpicture();                             // the picture rectangle in drawable pixels
void windowtodrawable(int wx, int wy, int* px, int* py); // window to drawable coordinates
void windowpointer(int wx, int wy);                      // the host pointer is at (wx, wy): hide or show it
void windowfullscreen();                                 // switch between a window and desktop fullscreen
void windowexposed();                                    // the window lost its contents: draw it all
void windowreset();                                      // the renderer lost its textures
void windowdisplaychanged();                             // the window moved to another display

// ---- displaylost.cpp -----------------------------------------------------------------------------
// Once the video driver is up: an X display that goes away keeps the board as a request to
// end does (pconend's handler), with a line on standard error, and ends the program with 1.
// On Windows (displaylost_windows.cpp) the session ending does the same, ending with 0.
void displaylostopen();

// ---- input.cpp ---------------------------------------------------------------------------------
void inputopen(int ww, int wh);     // start with the pointer in the window's centre
bool inputwaitonce(int64_t until);  // sleep until an event or `until` (or untilanevent); true on an event
void inputwaituntil(int64_t until); // take events until `until` has come
