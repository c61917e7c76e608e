// keys.cpp: SDL scancodes to US keys, the shift flags followed through key events.
#include "platform/sdl/keys.h"

#include <SDL_scancode.h>

#include "platform/emulated/uskeyboard.h"

// Where an SDL scancode sits on the PC keyboard: its set-1 scan code, and whether it is a grey
// key of the enhanced keyboard that shares its scan code with another.
struct keyplace {
    SDL_Scancode sdl;
    uint8_t scan;
    bool grey;
};

static const keyplace places[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, false},
    {SDL_SCANCODE_MINUS, 0x0C, false},
    {SDL_SCANCODE_EQUALS, 0x0D, false},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false},
    {SDL_SCANCODE_TAB, 0x0F, false},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false},
    {SDL_SCANCODE_RETURN, 0x1C, false},
    {SDL_SCANCODE_SEMICOLON, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0x29, false},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false},
    {SDL_SCANCODE_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, 0x34, false},
    {SDL_SCANCODE_SLASH, 0x35, false},
    {SDL_SCANCODE_SPACE, 0x39, false},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
    {SDL_SCANCODE_KP_MINUS, 0x4A, false},
    {SDL_SCANCODE_KP_PLUS, 0x4E, false},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true},
    {SDL_SCANCODE_KP_ENTER, 0x1C, true},
    {SDL_SCANCODE_KP_7, 0x47, false},
    {SDL_SCANCODE_KP_8, 0x48, false},
    {SDL_SCANCODE_KP_9, 0x49, false},
    {SDL_SCANCODE_KP_4, 0x4B, false},
    {SDL_SCANCODE_KP_5, 0x4C, false},
    {SDL_SCANCODE_KP_6, 0x4D, false},
    {SDL_SCANCODE_KP_1, 0x4F, false},
    {SDL_SCANCODE_KP_2, 0x50, false},
    {SDL_SCANCODE_KP_3, 0x51, false},
    {SDL_SCANCODE_KP_0, 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, 0x53, false},
    {SDL_SCANCODE_HOME, 0x47, true},
    {SDL_SCANCODE_UP, 0x48, true},
    {SDL_SCANCODE_PAGEUP, 0x49, true},
    {SDL_SCANCODE_LEFT, 0x4B, true},
    {SDL_SCANCODE_RIGHT, 0x4D, true},
    {SDL_SCANCODE_END, 0x4F, true},
    {SDL_SCANCODE_DOWN, 0x50, true},
    {SDL_SCANCODE_PAGEDOWN, 0x51, true},
    {SDL_SCANCODE_INSERT, 0x52, true},
    {SDL_SCANCODE_DELETE, 0x53, true},
};

// The letters in SDL order (a..z) with their set-1 scan codes.
static const uint8_t letterscan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

uint16_t bioskey(int scancode, int flags)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return uskey(letterscan[scancode - SDL_SCANCODE_A], flags);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) // the digit row, 1 to 0
        return uskey(0x02 + (scancode - SDL_SCANCODE_1), flags);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return uskey(0x3B + (scancode - SDL_SCANCODE_F1), flags);
    for (const keyplace& k : places)
        if (k.sdl == scancode)
            return uskey(k.scan, flags, k.grey);
    return 0;
}

// ---- State ------------------------------------------------------------------------------------

static int held;                      // shift, ctrl and alt bits from key events
static bool lctrl, rctrl, lalt, ralt; // either key of a pair gives the flag
static int locks;                     // lock bits from the host
static bool swallowed[2];             // Enter, keypad Enter: key-down taken by Alt+Enter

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
            return false; // its key-up, or a repeat after Alt was let go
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
