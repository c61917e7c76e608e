// keys.cpp: browser key codes to US keys, the shift flags followed through key events.
#include "platform/web/keys.h"

#include <cstring>

#include "platform/emulated/uskeyboard.h"

namespace {

// Where a browser key code sits on the PC keyboard: its set-1 scan code, and whether it is a
// grey key of the enhanced keyboard that shares its scan code with another.
struct keyplace {
    const char* code;
    uint8_t scan;
    bool grey;
};

constexpr keyplace places[] = {
    {"Escape", 0x01, false},
    {"Minus", 0x0C, false},
    {"Equal", 0x0D, false},
    {"Backspace", 0x0E, false},
    {"Tab", 0x0F, false},
    {"BracketLeft", 0x1A, false},
    {"BracketRight", 0x1B, false},
    {"Enter", 0x1C, false},
    {"Semicolon", 0x27, false},
    {"Quote", 0x28, false},
    {"Backquote", 0x29, false},
    {"Backslash", 0x2B, false},
    {"IntlBackslash", 0x56, false},
    {"Comma", 0x33, false},
    {"Period", 0x34, false},
    {"Slash", 0x35, false},
    {"Space", 0x39, false},
    {"NumpadMultiply", 0x37, false},
    {"NumpadSubtract", 0x4A, false},
    {"NumpadAdd", 0x4E, false},
    {"NumpadDivide", 0x35, true},
    {"NumpadEnter", 0x1C, true},
    {"Numpad7", 0x47, false},
    {"Numpad8", 0x48, false},
    {"Numpad9", 0x49, false},
    {"Numpad4", 0x4B, false},
    {"Numpad5", 0x4C, false},
    {"Numpad6", 0x4D, false},
    {"Numpad1", 0x4F, false},
    {"Numpad2", 0x50, false},
    {"Numpad3", 0x51, false},
    {"Numpad0", 0x52, false},
    {"NumpadDecimal", 0x53, false},
    {"Home", 0x47, true},
    {"ArrowUp", 0x48, true},
    {"PageUp", 0x49, true},
    {"ArrowLeft", 0x4B, true},
    {"ArrowRight", 0x4D, true},
    {"End", 0x4F, true},
    {"ArrowDown", 0x50, true},
    {"PageDown", 0x51, true},
    {"Insert", 0x52, true},
    {"Delete", 0x53, true},
};

// The letters a..z with their set-1 scan codes.
constexpr uint8_t letterscan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

int held;                      // shift, ctrl and alt bits from key events
bool lctrl, rctrl, lalt, ralt; // either key of a pair gives the flag

bool is(const char* code, const char* name)
{
    return std::strcmp(code, name) == 0;
}

// The number after a prefix ("KeyQ", "Digit7", "F10"), or -1.
int suffix(const char* code, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (std::strncmp(code, prefix, n) != 0 || !code[n])
        return -1;
    if (code[n] >= 'A' && code[n] <= 'Z' && !code[n + 1])
        return code[n] - 'A';
    int v = 0;
    for (const char* c = code + n; *c; c++) {
        if (*c < '0' || *c > '9')
            return -1;
        v = v * 10 + (*c - '0');
    }
    return v;
}

} // namespace

uint16_t webbioskey(const char* code, int flags)
{
    if (!code)
        return 0;
    int n = suffix(code, "Key");
    if (n >= 0 && n < 26)
        return uskey(letterscan[n], flags);
    n = suffix(code, "Digit");
    if (n >= 0 && n <= 9)
        return uskey(n == 0 ? 0x0B : 0x01 + n, flags);
    n = suffix(code, "F");
    if (n >= 1 && n <= 10)
        return uskey(0x3B + n - 1, flags);
    for (const keyplace& k : places)
        if (is(code, k.code))
            return uskey(k.scan, flags, k.grey);
    return 0;
}

bool webkeyevent(const char* code, bool down, int locks, bool meta)
{
    if (!code)
        return false;
    int bit = is(code, "ShiftLeft") ? keyleftshift : is(code, "ShiftRight") ? keyrightshift : 0;
    if (bit)
        held = down ? held | bit : held & ~bit;
    else if (is(code, "ControlLeft"))
        lctrl = down;
    else if (is(code, "ControlRight"))
        rctrl = down;
    else if (is(code, "AltLeft"))
        lalt = down;
    else if (is(code, "AltRight"))
        ralt = down;
    held = (held & ~(keyctrl | keyalt)) | (lctrl || rctrl ? keyctrl : 0) | (lalt || ralt ? keyalt : 0);
    keysetflags(held | (locks & (keyscrolllock | keynumlock | keycapslock)));

    int f = suffix(code, "F");
    bool functionkey = f >= 1 && f <= 10;
    if (meta && !functionkey)
        return false; // the system's and the browser's own shortcuts
    uint16_t key = webbioskey(code, keyflags());
    if (!key)
        return functionkey;
    if (down)
        keypush(key);
    // With Ctrl the board takes Z and Y (undo, redo), the browser keeps its other shortcuts.
    bool undo = (held & keyctrl) && !(held & keyalt) && (is(code, "KeyZ") || is(code, "KeyY"));
    return functionkey || undo || !(held & (keyctrl | keyalt));
}

void webkeysreleased()
{
    held = 0;
    lctrl = rctrl = lalt = ralt = false;
    keysetflags(keyflags() & (keyscrolllock | keynumlock | keycapslock));
}
