// keys.cpp: the US keyboard of the scripted PC: key names and typed characters as BIOS keys.
#include <cstring>

#include "platform/scripted/scripted.h"

namespace {

// The typing keys of a US keyboard by scan code, unshifted and with Shift: each string
// holds the characters of consecutive scan codes from `first`.
struct keyrow {
    uint8_t first;
    const char* plain;
    const char* shifted;
};
constexpr keyrow typingrows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1e, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2b, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

// The named keys of `key NAME`; the cursor and function keys give character 0.
struct namedkey {
    const char* name;
    uint8_t scan;
    uint8_t character;
};
constexpr namedkey namedkeys[] = {
    {"esc", 0x01, 27},   {"enter", 0x1c, 13}, {"backspace", 0x0e, 8}, {"tab", 0x0f, 9},
    {"space", 0x39, 32}, {"f1", 0x3b, 0},     {"f2", 0x3c, 0},        {"f3", 0x3d, 0},
    {"f4", 0x3e, 0},     {"f5", 0x3f, 0},     {"f6", 0x40, 0},        {"f7", 0x41, 0},
    {"f8", 0x42, 0},     {"f9", 0x43, 0},     {"f10", 0x44, 0},       {"home", 0x47, 0},
    {"up", 0x48, 0},     {"pgup", 0x49, 0},   {"left", 0x4b, 0},      {"right", 0x4d, 0},
    {"end", 0x4f, 0},    {"down", 0x50, 0},   {"pgdn", 0x51, 0},
};

// The one-character names: letters (capitals give the shifted character), top-row digits
// and these punctuation keys.
constexpr const char* namedcharacters = "-=./,;";

} // namespace

bool keyfortext(char c, keycode* key)
{
    if (c == ' ' || c == '\t') {
        *key = {uint8_t(c == ' ' ? 0x39 : 0x0f), uint8_t(c)};
        return true;
    }
    if (c == '\0')
        return false;
    for (const keyrow& row : typingrows) {
        for (const char* set : {row.plain, row.shifted}) {
            if (const char* at = std::strchr(set, c)) {
                *key = {uint8_t(row.first + (at - set)), uint8_t(c)};
                return true;
            }
        }
    }
    return false;
}

bool keybyname(std::string_view name, keycode* key)
{
    for (const namedkey& k : namedkeys) {
        if (name == k.name) {
            *key = {k.scan, k.character};
            return true;
        }
    }
    if (name.size() != 1)
        return false;
    char c = name[0];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && !std::strchr(namedcharacters, c))
        return false;
    return keyfortext(c, key);
}
