// uskeyboard.cpp: the keys of a US keyboard by set-1 scan code, and what each gives.
#include "platform/emulated/uskeyboard.h"

#include <initializer_list>

#include "platform/emulated/keybuffer.h"

namespace {

// How a key's shifted code is chosen.
enum keykind {
    plainkey, // Shift gives the second code
    padkey,   // Num Lock or Shift (not both) give the digit
};

// One key: the BIOS word plain, with Shift, with Ctrl, with Alt (0: nothing is queued).
struct keyrow {
    uint8_t scan;
    uint16_t plain, shifted, ctrl, alt;
    keykind kind;
};

// Every key but the letters and the function keys, which follow rules of their own below.
constexpr keyrow keytable[] = {
    {0x01, 0x011B, 0x011B, 0x011B, 0, plainkey}, // Esc
    {0x02, 0x0231, 0x0221, 0, 0x7800, plainkey}, // the digit row, 1 to =
    {0x03, 0x0332, 0x0340, 0x0300, 0x7900, plainkey},
    {0x04, 0x0433, 0x0423, 0, 0x7A00, plainkey},
    {0x05, 0x0534, 0x0524, 0, 0x7B00, plainkey},
    {0x06, 0x0635, 0x0625, 0, 0x7C00, plainkey},
    {0x07, 0x0736, 0x075E, 0x071E, 0x7D00, plainkey},
    {0x08, 0x0837, 0x0826, 0, 0x7E00, plainkey},
    {0x09, 0x0938, 0x092A, 0, 0x7F00, plainkey},
    {0x0A, 0x0A39, 0x0A28, 0, 0x8000, plainkey},
    {0x0B, 0x0B30, 0x0B29, 0, 0x8100, plainkey},
    {0x0C, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200, plainkey},
    {0x0D, 0x0D3D, 0x0D2B, 0, 0x8300, plainkey},
    {0x0E, 0x0E08, 0x0E08, 0x0E7F, 0, plainkey},      // Backspace
    {0x0F, 0x0F09, 0x0F00, 0, 0, plainkey},           // Tab
    {0x1A, 0x1A5B, 0x1A7B, 0x1A1B, 0, plainkey},      // [
    {0x1B, 0x1B5D, 0x1B7D, 0x1B1D, 0, plainkey},      // ]
    {0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0, plainkey},      // Enter
    {0x27, 0x273B, 0x273A, 0, 0, plainkey},           // ;
    {0x28, 0x2827, 0x2822, 0, 0, plainkey},           // '
    {0x29, 0x2960, 0x297E, 0, 0, plainkey},           // `
    {0x2B, 0x2B5C, 0x2B7C, 0x2B1C, 0, plainkey},      // backslash
    {0x33, 0x332C, 0x333C, 0, 0, plainkey},           // ,
    {0x34, 0x342E, 0x343E, 0, 0, plainkey},           // .
    {0x35, 0x352F, 0x353F, 0, 0, plainkey},           // /
    {0x37, 0x372A, 0x372A, 0, 0, plainkey},           // keypad *
    {0x39, 0x3920, 0x3920, 0x3920, 0x3920, plainkey}, // Space
    {0x47, 0x4700, 0x4737, 0x7700, 0, padkey},        // the keypad: Home / 7
    {0x48, 0x4800, 0x4838, 0, 0, padkey},             // Up / 8
    {0x49, 0x4900, 0x4939, 0x8400, 0, padkey},        // PgUp / 9
    {0x4A, 0x4A2D, 0x4A2D, 0, 0, plainkey},           // keypad -
    {0x4B, 0x4B00, 0x4B34, 0x7300, 0, padkey},        // Left / 4
    {0x4C, 0, 0x4C35, 0, 0, padkey},                  // 5
    {0x4D, 0x4D00, 0x4D36, 0x7400, 0, padkey},        // Right / 6
    {0x4E, 0x4E2B, 0x4E2B, 0, 0, plainkey},           // keypad +
    {0x4F, 0x4F00, 0x4F31, 0x7500, 0, padkey},        // End / 1
    {0x50, 0x5000, 0x5032, 0, 0, padkey},             // Down / 2
    {0x51, 0x5100, 0x5133, 0x7600, 0, padkey},        // PgDn / 3
    {0x52, 0x5200, 0x5230, 0, 0, padkey},             // Ins / 0
    {0x53, 0x5300, 0x532E, 0, 0, padkey},             // Del / .
    {0x56, 0x565C, 0x567C, 0, 0, plainkey},           // the key left of Z on 102-key boards
};

// The three letter rows run in scan-code order from these.
struct letterrow {
    uint8_t first;
    const char* letters;
};
constexpr letterrow letterrows[] = {{0x10, "qwertyuiop"}, {0x1E, "asdfghjkl"}, {0x2C, "zxcvbnm"}};

char letterat(int scan)
{
    for (const letterrow& row : letterrows)
        for (int i = 0; row.letters[i]; i++)
            if (row.first + i == scan)
                return row.letters[i];
    return 0;
}

// The grey keys share scan codes with Enter, / and the keypad's cursor keys.
bool hasgrey(int scan)
{
    return scan == 0x1C || scan == 0x35 ||
           (scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4C && scan != 0x4E);
}

} // namespace

uint16_t uskey(int scan, int flags, bool grey)
{
    if (grey && !hasgrey(scan))
        return 0;
    bool shift = flags & (keyleftshift | keyrightshift);
    if (char letter = letterat(scan)) {
        uint16_t code = uint16_t(scan << 8);
        if (flags & keyalt)
            return code;
        if (flags & keyctrl)
            return uint16_t(code | (letter - 'a' + 1));
        bool capital = shift != bool(flags & keycapslock);
        return uint16_t(code | (capital ? letter - 'a' + 'A' : letter));
    }
    if (scan >= 0x3B && scan <= 0x44) { // F1 to F10: shifted, Ctrl and Alt have codes of their own
        int n = scan - 0x3B;
        if (flags & keyalt)
            return uint16_t((0x68 + n) << 8);
        if (flags & keyctrl)
            return uint16_t((0x5E + n) << 8);
        return uint16_t(((shift ? 0x54 : 0x3B) + n) << 8);
    }
    for (const keyrow& k : keytable) {
        if (k.scan != scan)
            continue;
        if (flags & keyalt)
            return k.alt;
        if (flags & keyctrl)
            return k.ctrl;
        if (grey)
            return k.plain;
        if (k.kind == padkey)
            return shift != bool(flags & keynumlock) ? k.shifted : k.plain;
        return shift ? k.shifted : k.plain;
    }
    return 0;
}

uint16_t ustyped(char c)
{
    if (c != '\t' && (c < ' ' || c > '~'))
        return 0;
    for (int scan = 1; scan < 0x80; scan++)
        for (int flags : {0, int(keyleftshift)}) {
            uint16_t key = uskey(scan, flags);
            if (key && char(key & 0xFF) == c)
                return key;
        }
    return 0;
}
