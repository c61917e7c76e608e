// keys.cpp: browser key codes to US keys, the shift flags followed through key events.
#include "platform/web/keys.h"

#include <cstring>

#include "platform/host/hostkeys.h"

namespace {

// The place on the PC keyboard of each browser key code that has one there.
struct webplace {
    const char* code;
    keyplace place;
};
// Searched from the top by exact name, and only after letters, digits and function keys have been
// worked out from their number.
constexpr webplace places[] = {
    {"Escape", keyplace::escape},
    {"Minus", keyplace::minus},
    {"Equal", keyplace::equals},
    {"Backspace", keyplace::backspace},
    {"Tab", keyplace::tab},
    {"BracketLeft", keyplace::leftbracket},
    {"BracketRight", keyplace::rightbracket},
    {"Enter", keyplace::enter},
    {"Semicolon", keyplace::semicolon},
    {"Quote", keyplace::apostrophe},
    {"Backquote", keyplace::grave},
    {"Backslash", keyplace::backslash},
    {"IntlBackslash", keyplace::nonusbackslash},
    {"Comma", keyplace::comma},
    {"Period", keyplace::period},
    {"Slash", keyplace::slash},
    {"Space", keyplace::space},
    {"NumpadMultiply", keyplace::kpmultiply},
    {"NumpadSubtract", keyplace::kpminus},
    {"NumpadAdd", keyplace::kpplus},
    {"NumpadDivide", keyplace::kpdivide},
    {"NumpadEnter", keyplace::kpenter},
    {"Numpad7", keyplace::kp7},
    {"Numpad8", keyplace::kp8},
    {"Numpad9", keyplace::kp9},
    {"Numpad4", keyplace::kp4},
    {"Numpad5", keyplace::kp5},
    {"Numpad6", keyplace::kp6},
    {"Numpad1", keyplace::kp1},
    {"Numpad2", keyplace::kp2},
    {"Numpad3", keyplace::kp3},
    {"Numpad0", keyplace::kp0},
    {"NumpadDecimal", keyplace::kpperiod},
    {"Home", keyplace::home},
    {"ArrowUp", keyplace::up},
    {"PageUp", keyplace::pageup},
    {"ArrowLeft", keyplace::left},
    {"ArrowRight", keyplace::right},
    {"End", keyplace::end},
    {"ArrowDown", keyplace::down},
    {"PageDown", keyplace::pagedown},
    {"Insert", keyplace::insert},
    {"Delete", keyplace::del},
};

bool is(const char* code, const char* name)
{
    return std::strcmp(code, name) == 0;
}

// The number after a prefix ("KeyQ", "Digit7", "F10"), or -1.
int suffix(const char* code, const char* prefix)
{
    size_t n = std::strlen(prefix);
    // The prefix alone is no match: "F" with prefix "F" gives -1.
    if (std::strncmp(code, prefix, n) != 0 || !code[n])
        return -1;
    // One capital letter counts from A = 0, so "KeyQ" gives 16.
    if (code[n] >= 'A' && code[n] <= 'Z' && !code[n + 1])
        return code[n] - 'A';
    // Decimal digits to the end of the code: "F10" gives 1, then 1 * 10 + 0 = 10. One other
    // character refuses the whole code, so "Digit7x" gives -1. The range is left to the caller to
    // check.
    int v = 0;
    for (const char* c = code + n; *c; c++) {
        if (*c < '0' || *c > '9')
            return -1;
        v = v * 10 + (*c - '0');
    }
    return v;
}

modifier modifierof(const char* code)
{
    const struct {
        const char* code;
        modifier m;
    } modifiers[] = {{"ShiftLeft", modifier::leftshift},  {"ShiftRight", modifier::rightshift},
                     {"ControlLeft", modifier::leftctrl}, {"ControlRight", modifier::rightctrl},
                     {"AltLeft", modifier::leftalt},      {"AltRight", modifier::rightalt}};
    for (const auto& k : modifiers)
        if (is(code, k.code))
            return k.m;
    return modifier::none;
}

} // namespace

uint16_t webbioskey(const char* code, int flags)
{
    if (!code)
        return 0;
    int n = suffix(code, "Key");
    if (n >= 0 && n < 26)
        return letterkey(n, flags);
    n = suffix(code, "Digit");
    if (n >= 0 && n <= 9)
        return digitkey(n, flags);
    n = suffix(code, "F");
    if (n >= 1 && n <= 10)
        return functionkey(n, flags);
    for (const webplace& k : places)
        if (is(code, k.code))
            return placekey(k.place, flags);
    return 0;
}

bool webkeyevent(const char* code, bool down, int locks, bool meta)
{
    if (!code)
        return false;
    // Modifiers are followed before the early returns below, so a Shift event, which queues
    // nothing itself, still sets the flags for the letter after it.
    modifierevent(modifierof(code), down);
    const int held = modifiersheld();
    // The flags are replaced whole: shifts come from the tracked keys, and from `locks` only the
    // three lock bits are let in.
    keysetflags(held | (locks & (keyscrolllock | keynumlock | keycapslock)));

    int f = suffix(code, "F");
    bool fkey = f >= 1 && f <= 10;
    if (meta && !fkey)
        return false; // the system's and the browser's own shortcuts
    uint16_t key = webbioskey(code, keyflags());
    // A function key from F1 to F10 is still claimed when its flags give no BIOS key; a modifier
    // or an unlisted key goes to the browser.
    if (!key)
        return fkey;
    // Key-ups queue nothing but get an answer by the same rules.
    if (down)
        keypush(key);
    // With Ctrl the board takes Z and Y (undo, redo), the browser keeps its other shortcuts.
    bool undo = (held & keyctrl) && !(held & keyalt) && (is(code, "KeyZ") || is(code, "KeyY"));
    // Queued and claimed are separate matters: Ctrl+C goes into the buffer yet answers false, so
    // the browser acts on it too. Ctrl+Z answers true, but Ctrl+Alt+Z does not.
    return fkey || undo || !(held & (keyctrl | keyalt));
}

void webkeysreleased()
{
    modifiersreleased();
    // Lock states outlast the loss of focus; the shift bits are dropped, or the next key would be
    // read as if Shift, Ctrl or Alt were still down.
    keysetflags(keyflags() & (keyscrolllock | keynumlock | keycapslock));
}
