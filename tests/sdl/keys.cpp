// keys.cpp: SDL scancodes to BIOS keys, the shift flags, Alt+Enter (the 15-key buffer itself is
// tested in tests/unit/emulated_keys_test.cpp).
#include "platform/sdl/keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

TEST(BiosKey, LettersCarryTheirSetOneScanCodes)
{
    // The three letter rows of a PC keyboard run in scan-code order.
    const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const int first[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; r++)
        for (int i = 0; rows[r][i]; i++) {
            char c = rows[r][i];
            SCOPED_TRACE(c);
            EXPECT_EQ(bioskey(SDL_SCANCODE_A + (c - 'a'), 0), ((first[r] + i) << 8) | c);
        }
    const char* digits = "1234567890";
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(bioskey(i == 9 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + i, 0), ((2 + i) << 8) | digits[i]);
}

TEST(BiosKey, ShiftCapsLockNumLockCtrlAlt)
{
    const int shift = keyleftshift, rshift = keyrightshift, caps = keycapslock, num = keynumlock;
    struct {
        SDL_Scancode sc;
        int flags;
        uint16_t want;
    } cases[] = {
        {SDL_SCANCODE_A, shift, 0x1E41},
        {SDL_SCANCODE_A, rshift, 0x1E41},
        {SDL_SCANCODE_A, caps, 0x1E41},
        {SDL_SCANCODE_A, caps | shift, 0x1E61},       // Shift undoes Caps Lock on letters
        {SDL_SCANCODE_1, caps, 0x0231},               // Caps Lock leaves the rest alone
        {SDL_SCANCODE_1, shift, 0x0221},
        {SDL_SCANCODE_MINUS, shift, 0x0C5F},
        {SDL_SCANCODE_EQUALS, 0, 0x0D3D},
        {SDL_SCANCODE_SLASH, caps, 0x352F},
        {SDL_SCANCODE_PERIOD, 0, 0x342E},
        {SDL_SCANCODE_SPACE, 0, 0x3920},
        {SDL_SCANCODE_ESCAPE, 0, 0x011B},
        {SDL_SCANCODE_RETURN, 0, 0x1C0D},
        {SDL_SCANCODE_KP_ENTER, 0, 0x1C0D},
        {SDL_SCANCODE_BACKSPACE, 0, 0x0E08},
        {SDL_SCANCODE_TAB, shift, 0x0F00},
        {SDL_SCANCODE_F1, 0, 0x3B00},
        {SDL_SCANCODE_F5, 0, 0x3F00},
        {SDL_SCANCODE_F10, 0, 0x4400},
        {SDL_SCANCODE_F1, shift, 0x5400},             // shifted function keys have codes of their own
        {SDL_SCANCODE_F11, 0, 0},                     // not given by the plain read-key call
        // Cursor keys: grey and keypad alike with Num Lock off, character 0.
        {SDL_SCANCODE_HOME, 0, 0x4700},
        {SDL_SCANCODE_UP, shift, 0x4800},
        {SDL_SCANCODE_PAGEUP, 0, 0x4900},
        {SDL_SCANCODE_LEFT, 0, 0x4B00},
        {SDL_SCANCODE_RIGHT, 0, 0x4D00},
        {SDL_SCANCODE_END, 0, 0x4F00},
        {SDL_SCANCODE_DOWN, 0, 0x5000},
        {SDL_SCANCODE_PAGEDOWN, num, 0x5100},         // grey keys ignore Num Lock
        {SDL_SCANCODE_KP_7, 0, 0x4700},
        {SDL_SCANCODE_KP_8, 0, 0x4800},
        {SDL_SCANCODE_KP_3, 0, 0x5100},
        {SDL_SCANCODE_KP_8, num, 0x4838},             // Num Lock: the digit, same scan code
        {SDL_SCANCODE_KP_8, shift, 0x4838},
        {SDL_SCANCODE_KP_8, num | shift, 0x4800},
        {SDL_SCANCODE_KP_5, 0, 0},
        {SDL_SCANCODE_S, keyctrl, 0x1F13},
        {SDL_SCANCODE_S, keyctrl | caps | shift, 0x1F13},
        {SDL_SCANCODE_Q, keyalt, 0x1000},
        {SDL_SCANCODE_1, keyalt, 0x7800},
        {SDL_SCANCODE_LEFT, keyctrl, 0x7300},
        {SDL_SCANCODE_UP, keyalt, 0},
        {SDL_SCANCODE_LSHIFT, 0, 0},
        {SDL_SCANCODE_CAPSLOCK, 0, 0},
        {SDL_SCANCODE_LGUI, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetScancodeName(c.sc) << " flags " << c.flags);
        EXPECT_EQ(bioskey(c.sc, c.flags), c.want);
    }
}

class KeyEvents : public testing::Test {
protected:
    void SetUp() override { keyclear(); }
};

TEST_F(KeyEvents, ShiftFlagsFollowTheKeysAndShiftTheCharacter)
{
    keyevent(SDL_SCANCODE_LSHIFT, true, false);
    EXPECT_EQ(keyflags() & 3, keyleftshift);
    keyevent(SDL_SCANCODE_RSHIFT, true, false);
    EXPECT_EQ(keyflags() & 3, keyleftshift | keyrightshift);
    keyevent(SDL_SCANCODE_LSHIFT, false, false);
    EXPECT_EQ(keyflags() & 3, keyrightshift);
    keyevent(SDL_SCANCODE_A, true, false);
    keyevent(SDL_SCANCODE_A, false, false);
    keyevent(SDL_SCANCODE_RSHIFT, false, false);
    EXPECT_EQ(keyflags() & 3, 0);
    EXPECT_EQ(keypop(), 0x1E41);
    EXPECT_FALSE(keyqueued());

    keysetlocks(keycapslock);
    keyevent(SDL_SCANCODE_B, true, false);
    EXPECT_EQ(keypop(), 0x3042);
    EXPECT_EQ(keyflags(), keycapslock);

    // Either Ctrl gives the flag until both are up.
    keyevent(SDL_SCANCODE_LCTRL, true, false);
    keyevent(SDL_SCANCODE_RCTRL, true, false);
    keyevent(SDL_SCANCODE_LCTRL, false, false);
    EXPECT_TRUE(keyflags() & keyctrl);
    keyevent(SDL_SCANCODE_RCTRL, false, false);
    EXPECT_FALSE(keyflags() & keyctrl);

    // A focus loss swallows the key-ups of held keys; nothing stays stuck down.
    keyevent(SDL_SCANCODE_LSHIFT, true, false);
    keyevent(SDL_SCANCODE_LALT, true, false);
    keyreleaseall();
    EXPECT_EQ(keyflags() & 0x0F, 0);
}

TEST_F(KeyEvents, RepeatsAreTypematicAndModifiersQueueNothing)
{
    keyevent(SDL_SCANCODE_LSHIFT, true, false);
    keyevent(SDL_SCANCODE_LSHIFT, true, true);
    keyevent(SDL_SCANCODE_RIGHT, true, false);
    keyevent(SDL_SCANCODE_RIGHT, true, true);
    keyevent(SDL_SCANCODE_RIGHT, true, true);
    keyevent(SDL_SCANCODE_RIGHT, false, false);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(keypop(), 0x4D00);
    EXPECT_FALSE(keyqueued());
}

TEST_F(KeyEvents, AltEnterSwitchesFullscreenAndIsSwallowedBothWays)
{
    for (SDL_Scancode enter : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        keyevent(SDL_SCANCODE_LALT, true, false);
        EXPECT_TRUE(keyevent(enter, true, false));
        EXPECT_FALSE(keyevent(enter, true, true));     // held: one switch only
        keyevent(SDL_SCANCODE_LALT, false, false);
        EXPECT_FALSE(keyevent(enter, true, true));     // still the same press
        EXPECT_FALSE(keyevent(enter, false, false));
        EXPECT_FALSE(keyqueued());
        // The next Enter without Alt is an ordinary key again.
        EXPECT_FALSE(keyevent(enter, true, false));
        keyevent(enter, false, false);
        EXPECT_EQ(keypop(), 0x1C0D);
    }
    keyevent(SDL_SCANCODE_RALT, true, false);
    EXPECT_TRUE(keyevent(SDL_SCANCODE_RETURN, true, false));
    keyevent(SDL_SCANCODE_RETURN, false, false);
    keyevent(SDL_SCANCODE_RALT, false, false);
    EXPECT_FALSE(keyqueued());
}

}  // namespace
