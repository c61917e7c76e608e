// hostinput.h: what a PC fed from a host's events gives the keyboard BIOS and mouse driver
// calls, which are the same for the window and the page (hostinput.cpp).
#pragma once

// One poll: take the host's events, show the picture if it is due, and give the host its
// time while the caller finds nothing new (keyboard: no key waiting; else: the mouse as it
// was).
void hostpoll(bool keyboard);

// The host's pointer as the mouse driver reports it in a mode of `rows` rows: 0..639 across,
// 0..rows - 1 down.
void hostpointer(int rows, int* x, int* y);
