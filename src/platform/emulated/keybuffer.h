// keybuffer.h: the keyboard BIOS both back ends share: the type-ahead buffer and the shift flags.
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

// The type-ahead buffer: BIOS keys (scan code high byte, character code low byte), oldest
// first. It holds 15; a key beyond that is dropped (false), as on the PC.
bool keypush(uint16_t key);
bool keyqueued();
int keycount();    // keys in the buffer, 0..15
uint16_t keypop(); // the oldest key, removed; 0 when empty

// The shift flags: what the back end's keyboard holds down and locked now.
void keysetflags(int flags);
int keyflags();

// Power-on: the buffer empty, no flag set.
void keyreset();
