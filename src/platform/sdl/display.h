// display.h: reaching the display, and saying plainly why it could not be reached.
#pragma once

#include <functional>
#include <string>

// Why no display could be reached, from the display variables of the environment (null or
// empty when unset): that none is set, or which one named could not be opened.
std::string displayunreachable(const char* x11, const char* wayland);

// Runs work with the process's standard error going to a file of its own, and gives back
// what was written there meanwhile: the display libraries print their own lines when they
// cannot connect, which the board's one line says better.
std::string withstderrcaught(const std::function<void()>& work);
