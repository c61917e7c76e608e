// mousedriver.h: what the mouse driver keeps between two reads, the same for every PC that
// feeds it from host events: the buttons held and pressed, whether anything changed, the wheel
// and the two-finger pan.
#pragma once

extern int mouseheld;            // buttons down now: bit 0 left, bit 1 right
extern int mouselatched;         // buttons pressed since the last pcmousestate
extern bool mousenew;            // the mouse changed since the last pcmousestate
extern int wheelnotches;         // wheel notches not yet read, positive away from the user
extern int mousepanx, mousepany; // two-finger pan not yet read, in position units, right and down

// A button (bit 1 left, 2 right) pressed or released: a press is latched, so the next read
// sees it even when the button is up again by then.
void mousebutton(int bit, bool down);

// The wheel turned by notches (positive away from the user).
void mousewheelturn(int notches);

// The view dragged with two fingers by (dx, dy) position units.
void mousepanby(int dx, int dy);

// The driver's reset: nothing latched, nothing new, no turns left unread.
void mousedriverreset();

// The buttons for a read of the mouse state; the latch and the change are then taken.
int mousebuttonsread();

// The notches turned since the last call.
int mousewheelread();

// The pan since the last call.
void mousepanread(int* dx, int* dy);
