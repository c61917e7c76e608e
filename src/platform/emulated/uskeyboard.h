// uskeyboard.h: the US keyboard both back ends share: what each key gives under Shift, Caps
// Lock, Num Lock, Ctrl and Alt, as the keyboard BIOS answers it.
#pragma once

#include <cstdint>

// The BIOS key (scan code high byte, character code low byte) that the key with PC set-1 scan
// code `scan` gives under the shift flags `flags` (keybuffer.h's bits), as the plain read-key
// call answers it; 0 when that call gives nothing for the combination (a modifier key, F11,
// Alt with a cursor key...). `grey`: the enhanced keyboard's grey key of that scan code (the
// cursor block, Insert, Delete, keypad Enter and keypad /), which Shift and Num Lock leave
// alone; 0 for a scan code that has no grey key.
uint16_t uskey(int scan, int flags, bool grey = false);

// The BIOS key that types character c, unshifted or with Shift (printable ASCII and tab,
// the first key in scan-code order where two give it); 0 when no key types it.
uint16_t ustyped(char c);
