// keys.h: the keyboard behind the page: browser key events (KeyboardEvent.code, the key's place,
// whatever the layout) as US keys, the shift flags kept from key events, and the keys queued
// into the keyboard BIOS's buffer. Plain code: no browser needed to test it.
#pragma once

#include <cstdint>

#include "platform/emulated/keybuffer.h"

// The BIOS key (scan code high byte, character code low byte) that the key of the browser's
// `code` gives on a US keyboard under the shift flags `flags`; 0 when the plain read-key call
// gives nothing for it (a modifier, F11, a key the PC keyboard does not have...).
uint16_t webbioskey(const char* code, int flags);

// A key went down or up; `locks` the lock states the browser reports with the event
// (keycapslock | keynumlock | keyscrolllock bits). Tracks the shift flags and queues the
// BIOS key. Answers true when the board takes the key, so the page must not also act on it
// (scroll, search, reload, leave): every key that gives a BIOS key while no Ctrl, Alt or
// Meta is held, Ctrl+Z and Ctrl+Y (the board's undo and redo, with or without Shift), and
// the function keys F1..F10 always. The browser's other shortcuts stay the browser's.
bool webkeyevent(const char* code, bool down, int locks, bool meta);

// The page lost the keyboard: it will not see the key-ups of keys held now.
void webkeysreleased();
