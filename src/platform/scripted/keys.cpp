// keys.cpp: the key names of scripts, as the BIOS keys of the US keyboard.
#include <cstring>

#include "platform/emulated/uskeyboard.h"
#include "platform/scripted/scripted.h"

namespace {

// The named keys of `key NAME` by scan code; the cursor keys are the grey ones.
struct namedkey {
    const char* name;
    uint8_t scan;
    bool grey;
};
constexpr namedkey namedkeys[] = {
    {"esc", 0x01, false},   {"enter", 0x1c, false}, {"backspace", 0x0e, false}, {"tab", 0x0f, false},
    {"space", 0x39, false}, {"f1", 0x3b, false},    {"f2", 0x3c, false},        {"f3", 0x3d, false},
    {"f4", 0x3e, false},    {"f5", 0x3f, false},    {"f6", 0x40, false},        {"f7", 0x41, false},
    {"f8", 0x42, false},    {"f9", 0x43, false},    {"f10", 0x44, false},       {"home", 0x47, true},
    {"up", 0x48, true},     {"pgup", 0x49, true},   {"left", 0x4b, true},       {"right", 0x4d, true},
    {"end", 0x4f, true},    {"down", 0x50, true},   {"pgdn", 0x51, true},
};

// The one-character names: letters (capitals give the shifted character), top-row digits
// and these punctuation keys.
constexpr const char* namedcharacters = "-=./,;";

} // namespace

uint16_t keybyname(std::string_view name)
{
    for (const namedkey& k : namedkeys)
        if (name == k.name)
            return uskey(k.scan, 0, k.grey);
    if (name.size() != 1)
        return 0;
    char c = name[0];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && !std::strchr(namedcharacters, c))
        return 0;
    return ustyped(c);
}
