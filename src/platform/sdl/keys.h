// keys.h: the keyboard BIOS behind the window: key translation, the type-ahead buffer, shift flags.
#pragma once

#include <cstdint>

// Shift-flag bits as the keyboard BIOS keeps them (the word pcshiftflags answers).
enum {
    keyrightshift = 0x01,
    keyleftshift = 0x02,
    keyctrl = 0x04,
    keyalt = 0x08,
    keyscrolllock = 0x10,
    keynumlock = 0x20,
    keycapslock = 0x40,
};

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

// The type-ahead buffer: 15 keys, a key beyond that is dropped.
bool keypush(uint16_t key);
bool keyqueued();
uint16_t keypop();                     // 0 when empty
void keyclear();                       // empty it and forget every held key

int keyflags();                        // the shift flags now
