// keys.h: the keyboard behind the window: SDL scancodes as US keys, the shift flags kept from
// key events, and the keys queued into the keyboard BIOS's buffer.
#pragma once

#include <cstdint>

#include "platform/emulated/keybuffer.h"

// The BIOS key (scan code high byte, character code low byte) that an SDL scancode gives on a
// US keyboard under the shift flags `flags`, as the plain read-key call answers it; 0 when
// that call gives nothing for the combination (modifier keys, F11, Alt with a cursor key...).
uint16_t bioskey(int scancode, int flags);

// A key went down (repeat: an SDL key repeat, the typematic) or up. Tracks the shift flags
// and queues the BIOS key. Alt+Enter and Alt+keypad Enter are the window's own: they queue
// nothing, their key-up is swallowed too, and the call answers true on the first key-down,
// when the window must switch between a window and desktop fullscreen.
bool keyevent(int scancode, bool down, bool repeat);

// The lock states as the host keeps them (keyscrolllock | keynumlock | keycapslock bits).
void keysetlocks(int locks);

// The window lost the keyboard: it will not see the key-ups of keys held now.
void keyreleaseall();

// Empty the buffer and forget every held key and lock.
void keyclear();
