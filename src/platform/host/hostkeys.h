// hostkeys.h: the keys of the PC keyboard as a host's keyboard gives them (the window's, the
// page's), by their place, whatever the host calls them; and the shift flags that the key
// events of the modifier keys leave.
#pragma once

#include <cstdint>

// The keys other than letters, top-row digits and F1..F10 that the board's keyboard has, by
// place. The grey keys of the enhanced keyboard share a scan code with a keypad key.
enum class keyplace : uint8_t {
    escape,
    minus,
    equals,
    backspace,
    tab,
    leftbracket,
    rightbracket,
    enter,
    semicolon,
    apostrophe,
    grave,
    backslash,
    nonusbackslash,
    comma,
    period,
    slash,
    space,
    kpmultiply,
    kpminus,
    kpplus,
    kpdivide,
    kpenter,
    kp7,
    kp8,
    kp9,
    kp4,
    kp5,
    kp6,
    kp1,
    kp2,
    kp3,
    kp0,
    kpperiod,
    home,
    up,
    pageup,
    left,
    right,
    end,
    down,
    pagedown,
    insert,
    del,
};

// The BIOS key (scan code high byte, character code low byte) of each under the shift flags
// `flags`, as the plain read-key call answers it; 0 when that call gives nothing for it.
uint16_t placekey(keyplace k, int flags);
uint16_t letterkey(int letter, int flags); // letter 0..25, a..z
uint16_t digitkey(int digit, int flags);   // the top row's 0..9
uint16_t functionkey(int n, int flags);    // F1..F10

// The modifier keys: either key of a pair gives its flag.
enum class modifier : uint8_t { none, leftshift, rightshift, leftctrl, rightctrl, leftalt, rightalt };
void modifierevent(modifier m, bool down); // a modifier key went down or up
int modifiersheld();                       // keyleftshift | keyrightshift | keyctrl | keyalt bits
void modifiersreleased();                  // the host lost the keyboard: none held
