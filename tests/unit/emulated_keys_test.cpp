// emulated_keys_test.cpp: the keyboard both PCs share: the US keys under Shift, Caps Lock,
// Num Lock, Ctrl and Alt, the keys that type each character, the 15-key BIOS buffer.
#include <gtest/gtest.h>

#include <string>

#include "platform/emulated/keybuffer.h"
#include "platform/emulated/uskeyboard.h"
#include "screen/pc.h"

namespace {

TEST(UsKeyboard, LettersAndDigitsCarryTheirSetOneScanCodes)
{
    // The three letter rows of a PC keyboard run in scan-code order; Shift gives the capital.
    const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const int first[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; r++)
        for (int i = 0; rows[r][i]; i++) {
            char c = rows[r][i];
            SCOPED_TRACE(c);
            EXPECT_EQ(uskey(first[r] + i, 0), ((first[r] + i) << 8) | c);
            EXPECT_EQ(uskey(first[r] + i, keyleftshift), ((first[r] + i) << 8) | (c - 'a' + 'A'));
        }
    const char* digits = "1234567890";
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(uskey(2 + i, 0), ((2 + i) << 8) | digits[i]);
}

TEST(UsKeyboard, ShiftCapsLockNumLockCtrlAlt)
{
    const int shift = keyleftshift, rshift = keyrightshift, caps = keycapslock, num = keynumlock;
    const bool grey = true;
    struct {
        int scan, flags;
        bool grey;
        uint16_t want;
    } cases[] = {
        {0x1E, 0, false, 0x1E61}, // a
        {0x1E, shift, false, 0x1E41},
        {0x1E, rshift, false, 0x1E41},
        {0x1E, caps, false, 0x1E41},
        {0x1E, caps | shift, false, 0x1E61}, // Shift undoes Caps Lock on letters
        {0x02, caps, false, 0x0231},         // Caps Lock leaves the rest alone
        {0x02, shift, false, 0x0221},
        {0x0C, shift, false, 0x0C5F},
        {0x0D, 0, false, 0x0D3D},
        {0x35, caps, false, 0x352F},
        {0x35, shift, false, 0x353F},
        {0x34, 0, false, 0x342E},
        {0x39, 0, false, 0x3920},
        {0x01, 0, false, 0x011B},
        {0x1C, 0, false, 0x1C0D},
        {0x1C, 0, grey, 0x1C0D},     // keypad Enter
        {0x35, shift, grey, 0x352F}, // keypad /: Shift changes nothing
        {0x0E, 0, false, 0x0E08},
        {0x0F, shift, false, 0x0F00},
        {0x3B, 0, false, 0x3B00},
        {0x3F, 0, false, 0x3F00},
        {0x44, 0, false, 0x4400},
        {0x3B, shift, false, 0x5400}, // shifted function keys have codes of their own
        {0x57, 0, false, 0},          // F11: not given by the plain read-key call
        // Cursor keys: grey and keypad alike with Num Lock off, character 0.
        {0x47, 0, grey, 0x4700},
        {0x48, shift, grey, 0x4800},
        {0x49, 0, grey, 0x4900},
        {0x4B, 0, grey, 0x4B00},
        {0x4D, 0, grey, 0x4D00},
        {0x4F, 0, grey, 0x4F00},
        {0x50, 0, grey, 0x5000},
        {0x51, num, grey, 0x5100}, // grey keys ignore Num Lock
        {0x47, 0, false, 0x4700},
        {0x48, 0, false, 0x4800},
        {0x51, 0, false, 0x5100},
        {0x48, num, false, 0x4838}, // Num Lock: the digit, same scan code
        {0x48, shift, false, 0x4838},
        {0x48, num | shift, false, 0x4800},
        {0x4C, 0, false, 0}, // keypad 5 without Num Lock
        {0x4C, 0, grey, 0},  // no grey key has these scan codes
        {0x1E, 0, grey, 0},
        {0x1F, keyctrl, false, 0x1F13},
        {0x1F, keyctrl | caps | shift, false, 0x1F13},
        {0x10, keyalt, false, 0x1000},
        {0x02, keyalt, false, 0x7800},
        {0x4B, keyctrl, grey, 0x7300},
        {0x48, keyalt, grey, 0},
        {0x2A, 0, false, 0}, // left Shift
        {0x3A, 0, false, 0}, // Caps Lock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scan " << std::hex << c.scan << " flags " << c.flags << (c.grey ? " grey" : ""));
        EXPECT_EQ(uskey(c.scan, c.flags, c.grey), c.want);
    }
}

TEST(UsKeyboard, EachCharacterIsTypedOnItsKeyUnshiftedOrShifted)
{
    const std::string text = "A!{|\"~ \t_?\\)*+-/7.x";
    const uint16_t want[] = {0x1e41, 0x0221, 0x1a7b, 0x2b7c, 0x2822, 0x297e, 0x3920, 0x0f09, 0x0c5f, 0x353f,
                             0x2b5c, 0x0b29, 0x092a, 0x0d2b, 0x0c2d, 0x352f, 0x0837, 0x342e, 0x2d78};
    ASSERT_EQ(text.size(), std::size(want));
    for (size_t i = 0; i < text.size(); i++)
        EXPECT_EQ(ustyped(text[i]), want[i]) << "character " << int(text[i]);
    // Every printable character has a key, whose word carries it.
    for (char c = ' '; c <= '~'; c++)
        EXPECT_EQ(ustyped(c) & 0xff, uint8_t(c)) << c;
    for (char c : {'\0', '\r', '\n', '\x1b', '\b', '\x7f', '\xc3'})
        EXPECT_EQ(ustyped(c), 0) << "character " << int(uint8_t(c));
}

TEST(KeyBuffer, HoldsFifteenKeysInOrderAndDropsTheRest)
{
    keyreset();
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(keypush(uint16_t(0x1E00 + i)), i < 15) << i;
    EXPECT_EQ(keycount(), 15);
    for (int i = 0; i < 15; i++)
        EXPECT_EQ(pcreadkey(), 0x1E00 + i);
    EXPECT_FALSE(keyqueued());
    EXPECT_EQ(keycount(), 0);
    EXPECT_EQ(pcreadkey(), 0) << "reading an empty buffer gives no key";
    // Room again once read, across the ring's wrap.
    for (int round = 0; round < 3; round++) {
        for (int i = 0; i < 10; i++)
            EXPECT_TRUE(keypush(uint16_t(i + 1)));
        EXPECT_EQ(keycount(), 10);
        for (int i = 0; i < 10; i++)
            EXPECT_EQ(keypop(), i + 1);
    }
    keysetflags(keyleftshift | keycapslock);
    EXPECT_EQ(pcshiftflags(), keyleftshift | keycapslock);
    keypush(1);
    keyreset();
    EXPECT_FALSE(keyqueued());
    EXPECT_EQ(pcshiftflags(), 0);
}

} // namespace
