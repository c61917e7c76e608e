// keys.cpp: SDL scancodes to BIOS keys (set-1 scan codes, US characters), the shift flags from key events.
#include "platform/sdl/keys.h"

#include <SDL_scancode.h>

// How a key's shifted code is chosen.
enum keykind {
    plainkey,                          // Shift gives the second code
    letterkey,                         // Shift or Caps Lock (not both) give the capital
    padkey,                            // Num Lock or Shift (not both) give the digit
    greykey,                           // Shift changes nothing
};

// One key: the BIOS word plain, with Shift, with Ctrl, with Alt (0: nothing is queued).
struct keyrow {
    SDL_Scancode sdl;
    uint16_t plain, shifted, ctrl, alt;
    keykind kind;
};

static const keyrow keytable[] = {
    {SDL_SCANCODE_ESCAPE, 0x011B, 0x011B, 0x011B, 0, plainkey},
    {SDL_SCANCODE_1, 0x0231, 0x0221, 0, 0x7800, plainkey},
    {SDL_SCANCODE_2, 0x0332, 0x0340, 0x0300, 0x7900, plainkey},
    {SDL_SCANCODE_3, 0x0433, 0x0423, 0, 0x7A00, plainkey},
    {SDL_SCANCODE_4, 0x0534, 0x0524, 0, 0x7B00, plainkey},
    {SDL_SCANCODE_5, 0x0635, 0x0625, 0, 0x7C00, plainkey},
    {SDL_SCANCODE_6, 0x0736, 0x075E, 0x071E, 0x7D00, plainkey},
    {SDL_SCANCODE_7, 0x0837, 0x0826, 0, 0x7E00, plainkey},
    {SDL_SCANCODE_8, 0x0938, 0x092A, 0, 0x7F00, plainkey},
    {SDL_SCANCODE_9, 0x0A39, 0x0A28, 0, 0x8000, plainkey},
    {SDL_SCANCODE_0, 0x0B30, 0x0B29, 0, 0x8100, plainkey},
    {SDL_SCANCODE_MINUS, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200, plainkey},
    {SDL_SCANCODE_EQUALS, 0x0D3D, 0x0D2B, 0, 0x8300, plainkey},
    {SDL_SCANCODE_BACKSPACE, 0x0E08, 0x0E08, 0x0E7F, 0, plainkey},
    {SDL_SCANCODE_TAB, 0x0F09, 0x0F00, 0, 0, plainkey},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A5B, 0x1A7B, 0x1A1B, 0, plainkey},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B5D, 0x1B7D, 0x1B1D, 0, plainkey},
    {SDL_SCANCODE_RETURN, 0x1C0D, 0x1C0D, 0x1C0A, 0, plainkey},
    {SDL_SCANCODE_SEMICOLON, 0x273B, 0x273A, 0, 0, plainkey},
    {SDL_SCANCODE_APOSTROPHE, 0x2827, 0x2822, 0, 0, plainkey},
    {SDL_SCANCODE_GRAVE, 0x2960, 0x297E, 0, 0, plainkey},
    {SDL_SCANCODE_BACKSLASH, 0x2B5C, 0x2B7C, 0x2B1C, 0, plainkey},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x565C, 0x567C, 0, 0, plainkey},
    {SDL_SCANCODE_COMMA, 0x332C, 0x333C, 0, 0, plainkey},
    {SDL_SCANCODE_PERIOD, 0x342E, 0x343E, 0, 0, plainkey},
    {SDL_SCANCODE_SLASH, 0x352F, 0x353F, 0, 0, plainkey},
    {SDL_SCANCODE_SPACE, 0x3920, 0x3920, 0x3920, 0x3920, plainkey},
    {SDL_SCANCODE_KP_MULTIPLY, 0x372A, 0x372A, 0, 0, plainkey},
    {SDL_SCANCODE_KP_MINUS, 0x4A2D, 0x4A2D, 0, 0, plainkey},
    {SDL_SCANCODE_KP_PLUS, 0x4E2B, 0x4E2B, 0, 0, plainkey},
    {SDL_SCANCODE_KP_DIVIDE, 0x352F, 0x352F, 0, 0, greykey},
    {SDL_SCANCODE_KP_ENTER, 0x1C0D, 0x1C0D, 0x1C0A, 0, greykey},
    {SDL_SCANCODE_KP_7, 0x4700, 0x4737, 0x7700, 0, padkey},
    {SDL_SCANCODE_KP_8, 0x4800, 0x4838, 0, 0, padkey},
    {SDL_SCANCODE_KP_9, 0x4900, 0x4939, 0x8400, 0, padkey},
    {SDL_SCANCODE_KP_4, 0x4B00, 0x4B34, 0x7300, 0, padkey},
    {SDL_SCANCODE_KP_5, 0, 0x4C35, 0, 0, padkey},
    {SDL_SCANCODE_KP_6, 0x4D00, 0x4D36, 0x7400, 0, padkey},
    {SDL_SCANCODE_KP_1, 0x4F00, 0x4F31, 0x7500, 0, padkey},
    {SDL_SCANCODE_KP_2, 0x5000, 0x5032, 0, 0, padkey},
    {SDL_SCANCODE_KP_3, 0x5100, 0x5133, 0x7600, 0, padkey},
    {SDL_SCANCODE_KP_0, 0x5200, 0x5230, 0, 0, padkey},
    {SDL_SCANCODE_KP_PERIOD, 0x5300, 0x532E, 0, 0, padkey},
    {SDL_SCANCODE_HOME, 0x4700, 0x4700, 0x7700, 0, greykey},
    {SDL_SCANCODE_UP, 0x4800, 0x4800, 0, 0, greykey},
    {SDL_SCANCODE_PAGEUP, 0x4900, 0x4900, 0x8400, 0, greykey},
    {SDL_SCANCODE_LEFT, 0x4B00, 0x4B00, 0x7300, 0, greykey},
    {SDL_SCANCODE_RIGHT, 0x4D00, 0x4D00, 0x7400, 0, greykey},
    {SDL_SCANCODE_END, 0x4F00, 0x4F00, 0x7500, 0, greykey},
    {SDL_SCANCODE_DOWN, 0x5000, 0x5000, 0, 0, greykey},
    {SDL_SCANCODE_PAGEDOWN, 0x5100, 0x5100, 0x7600, 0, greykey},
    {SDL_SCANCODE_INSERT, 0x5200, 0x5200, 0, 0, greykey},
    {SDL_SCANCODE_DELETE, 0x5300, 0x5300, 0, 0, greykey},
};

// The letters in SDL order (a..z) with their set-1 scan codes.
static const uint8_t letterscan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

uint16_t bioskey(int scancode, int flags)
{
    bool shift = flags & (keyleftshift | keyrightshift);
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        int n = scancode - SDL_SCANCODE_A;
        uint16_t scan = uint16_t(letterscan[n] << 8);
        if (flags & keyalt)
            return scan;
        if (flags & keyctrl)
            return uint16_t(scan | (n + 1));
        bool capital = shift != bool(flags & keycapslock);
        return uint16_t(scan | ((capital ? 'A' : 'a') + n));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        int n = scancode - SDL_SCANCODE_F1;
        if (flags & keyalt)
            return uint16_t((0x68 + n) << 8);
        if (flags & keyctrl)
            return uint16_t((0x5E + n) << 8);
        return uint16_t(((shift ? 0x54 : 0x3B) + n) << 8);
    }
    for (const keyrow& k : keytable) {
        if (k.sdl != scancode)
            continue;
        if (flags & keyalt)
            return k.alt;
        if (flags & keyctrl)
            return k.ctrl;
        switch (k.kind) {
        case padkey: return shift != bool(flags & keynumlock) ? k.shifted : k.plain;
        case greykey: return k.plain;
        default: return shift ? k.shifted : k.plain;
        }
    }
    return 0;
}

// ---- State ------------------------------------------------------------------------------------

static int held;                       // shift, ctrl and alt bits from key events
static bool lctrl, rctrl, lalt, ralt;  // either key of a pair gives the flag
static int locks;                      // lock bits from the host
static bool swallowed[2];              // Enter, keypad Enter: key-down taken by Alt+Enter

// The keyboard BIOS's flag word: the keys held and the locks.
static void setflags()
{
    keysetflags(held | locks);
}

void keyclear()
{
    keyreset();
    keyreleaseall();
    locks = 0;
    setflags();
}

void keysetlocks(int l)
{
    locks = l & (keyscrolllock | keynumlock | keycapslock);
    setflags();
}

void keyreleaseall()
{
    held = 0;
    lctrl = rctrl = lalt = ralt = false;
    swallowed[0] = swallowed[1] = false;
    setflags();
}

bool keyevent(int scancode, bool down, bool repeat)
{
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT:
        held = down ? held | keyleftshift : held & ~keyleftshift;
        setflags();
        return false;
    case SDL_SCANCODE_RSHIFT:
        held = down ? held | keyrightshift : held & ~keyrightshift;
        setflags();
        return false;
    case SDL_SCANCODE_LCTRL: lctrl = down; break;
    case SDL_SCANCODE_RCTRL: rctrl = down; break;
    case SDL_SCANCODE_LALT: lalt = down; break;
    case SDL_SCANCODE_RALT: ralt = down; break;
    default: {
        int enter = scancode == SDL_SCANCODE_RETURN ? 0 : scancode == SDL_SCANCODE_KP_ENTER ? 1 : -1;
        if (enter >= 0 && down && (held & keyalt)) {
            swallowed[enter] = true;
            return !repeat;
        }
        if (enter >= 0 && swallowed[enter]) {
            if (!down)
                swallowed[enter] = false;
            return false;              // its key-up, or a repeat after Alt was let go
        }
        if (down) {
            uint16_t key = bioskey(scancode, keyflags());
            if (key)
                keypush(key);
        }
        return false;
    }
    }
    held = (held & ~(keyctrl | keyalt)) | (lctrl || rctrl ? keyctrl : 0) | (lalt || ralt ? keyalt : 0);
    setflags();
    return false;
}
