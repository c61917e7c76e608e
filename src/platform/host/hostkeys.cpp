// hostkeys.cpp: the scan codes of the PC keyboard's keys by place, and the modifiers held.
#include "platform/host/hostkeys.h"

#include "platform/emulated/keybuffer.h"
#include "platform/emulated/uskeyboard.h"

namespace {

// Each place's set-1 scan code, and whether it is a grey key, in the order of keyplace.
struct scanofplace {
    uint8_t scan;
    bool grey;
};
constexpr scanofplace scans[] = {
    {0x01, false}, {0x0C, false}, {0x0D, false}, {0x0E, false}, {0x0F, false}, {0x1A, false}, {0x1B, false},
    {0x1C, false}, {0x27, false}, {0x28, false}, {0x29, false}, {0x2B, false}, {0x56, false}, {0x33, false},
    {0x34, false}, {0x35, false}, {0x39, false}, {0x37, false}, {0x4A, false}, {0x4E, false}, {0x35, true},
    {0x1C, true},  {0x47, false}, {0x48, false}, {0x49, false}, {0x4B, false}, {0x4C, false}, {0x4D, false},
    {0x4F, false}, {0x50, false}, {0x51, false}, {0x52, false}, {0x53, false}, {0x47, true},  {0x48, true},
    {0x49, true},  {0x4B, true},  {0x4D, true},  {0x4F, true},  {0x50, true},  {0x51, true},  {0x52, true},
    {0x53, true},
};
static_assert(sizeof scans / sizeof scans[0] == int(keyplace::del) + 1, "a scan code for every place");

// The letters a..z with their set-1 scan codes.
constexpr uint8_t letterscan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

int shifts;                    // the shift bits held
bool lctrl, rctrl, lalt, ralt; // either key of a pair gives the flag

} // namespace

uint16_t placekey(keyplace k, int flags)
{
    const scanofplace& s = scans[int(k)];
    return uskey(s.scan, flags, s.grey);
}

uint16_t letterkey(int letter, int flags)
{
    return letter >= 0 && letter < 26 ? uskey(letterscan[letter], flags) : 0;
}

uint16_t digitkey(int digit, int flags)
{
    return digit >= 0 && digit <= 9 ? uskey(digit == 0 ? 0x0B : 0x01 + digit, flags) : 0;
}

uint16_t functionkey(int n, int flags)
{
    return n >= 1 && n <= 10 ? uskey(0x3B + n - 1, flags) : 0;
}

void modifierevent(modifier m, bool down)
{
    const int bit = m == modifier::leftshift ? keyleftshift : m == modifier::rightshift ? keyrightshift : 0;
    if (bit)
        shifts = down ? shifts | bit : shifts & ~bit;
    switch (m) {
    case modifier::leftctrl: lctrl = down; break;
    case modifier::rightctrl: rctrl = down; break;
    case modifier::leftalt: lalt = down; break;
    case modifier::rightalt: ralt = down; break;
    default: break;
    }
}

int modifiersheld()
{
    return shifts | (lctrl || rctrl ? keyctrl : 0) | (lalt || ralt ? keyalt : 0);
}

void modifiersreleased()
{
    shifts = 0;
    lctrl = rctrl = lalt = ralt = false;
}
