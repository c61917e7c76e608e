// keys.cpp: SDL scancodes to BIOS keys, the shift flags, Alt+Enter (the US keyboard and the
// 15-key buffer themselves are tested in tests/unit/emulated_keys_test.cpp).
#include "platform/sdl/keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/emulated/uskeyboard.h"

namespace {

// Follows a key from its SDL scancode to the BIOS key word, which has the scan code in the high
// byte and the character in the low byte. The first two tests call bioskey directly and pass the
// shift flags as an argument. The KeyEvents tests feed keyevent with a scancode, whether it is
// down and whether it is a repeat, then read the flags with keyflags and the queued words with
// keypop and keyqueued. That state outlives each call, so the order of events within a test
// matters.
TEST(BiosKey, EveryLetterAndDigitLandsOnTheKeyThatTypesIt)
{
    // SDL numbers the letters alphabetically and the digit row from 1 to 0; the PC keyboard
    // numbers its keys row by row.
    for (char c = 'a'; c <= 'z'; c++) {
        SCOPED_TRACE(c);
        EXPECT_EQ(bioskey(SDL_SCANCODE_A + (c - 'a'), 0), ustyped(c));
        EXPECT_EQ(bioskey(SDL_SCANCODE_A + (c - 'a'), keycapslock), ustyped(char(c - 'a' + 'A')));
    }
    const char* digits = "1234567890";
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(bioskey(i == 9 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + i, 0), ustyped(digits[i]));
    // The loops only compare bioskey with ustyped, so an error common to both would pass; these
    // fixed words rule that out. Q is scan code 0x10 with 'q' (0x71), M is 0x32 with 'm' (0x6D).
    EXPECT_EQ(bioskey(SDL_SCANCODE_Q, 0), 0x1071);
    EXPECT_EQ(bioskey(SDL_SCANCODE_M, 0), 0x326D);
}

TEST(BiosKey, EachScancodeFindsItsPlaceOnThePcKeyboard)
{
    const int shift = keyleftshift, num = keynumlock;
    struct {
        SDL_Scancode sc;
        int flags;
        // A want of 0 means the key gives no word at all, unlike 0x4700, where only the character
        // byte is 0.
        uint16_t want;
    } cases[] = {
        {SDL_SCANCODE_A, shift, 0x1E41}, // the flags reach the keyboard
        {SDL_SCANCODE_MINUS, shift, 0x0C5F},
        {SDL_SCANCODE_EQUALS, 0, 0x0D3D},
        {SDL_SCANCODE_LEFTBRACKET, 0, 0x1A5B},
        {SDL_SCANCODE_RIGHTBRACKET, 0, 0x1B5D},
        {SDL_SCANCODE_SEMICOLON, 0, 0x273B},
        {SDL_SCANCODE_APOSTROPHE, 0, 0x2827},
        {SDL_SCANCODE_GRAVE, 0, 0x2960},
        {SDL_SCANCODE_BACKSLASH, 0, 0x2B5C},
        {SDL_SCANCODE_NONUSBACKSLASH, 0, 0x565C},
        {SDL_SCANCODE_COMMA, 0, 0x332C},
        {SDL_SCANCODE_PERIOD, 0, 0x342E},
        {SDL_SCANCODE_SLASH, shift, 0x353F},
        {SDL_SCANCODE_KP_DIVIDE, shift, 0x352F}, // the grey / : Shift changes nothing
        {SDL_SCANCODE_KP_MULTIPLY, 0, 0x372A},
        {SDL_SCANCODE_KP_MINUS, 0, 0x4A2D},
        {SDL_SCANCODE_KP_PLUS, 0, 0x4E2B},
        {SDL_SCANCODE_SPACE, 0, 0x3920},
        {SDL_SCANCODE_ESCAPE, 0, 0x011B},
        {SDL_SCANCODE_RETURN, 0, 0x1C0D},
        {SDL_SCANCODE_KP_ENTER, 0, 0x1C0D},
        {SDL_SCANCODE_BACKSPACE, 0, 0x0E08},
        {SDL_SCANCODE_TAB, 0, 0x0F09},
        {SDL_SCANCODE_F1, 0, 0x3B00},
        {SDL_SCANCODE_F5, 0, 0x3F00},
        {SDL_SCANCODE_F10, 0, 0x4400},
        {SDL_SCANCODE_F11, 0, 0}, // not given by the plain read-key call
        // Cursor keys: grey and keypad alike with Num Lock off, character 0.
        {SDL_SCANCODE_HOME, 0, 0x4700},
        {SDL_SCANCODE_UP, 0, 0x4800},
        {SDL_SCANCODE_PAGEUP, 0, 0x4900},
        {SDL_SCANCODE_LEFT, 0, 0x4B00},
        {SDL_SCANCODE_RIGHT, 0, 0x4D00},
        {SDL_SCANCODE_END, 0, 0x4F00},
        {SDL_SCANCODE_DOWN, 0, 0x5000},
        {SDL_SCANCODE_PAGEDOWN, 0, 0x5100},
        {SDL_SCANCODE_INSERT, 0, 0x5200},
        {SDL_SCANCODE_DELETE, 0, 0x5300},
        {SDL_SCANCODE_KP_7, 0, 0x4700},
        {SDL_SCANCODE_KP_8, 0, 0x4800},
        {SDL_SCANCODE_KP_3, 0, 0x5100},
        {SDL_SCANCODE_KP_5, 0, 0},
        // Num Lock tells the keypad from the grey keys.
        {SDL_SCANCODE_KP_7, num, 0x4737},
        {SDL_SCANCODE_KP_8, num, 0x4838},
        {SDL_SCANCODE_KP_9, num, 0x4939},
        {SDL_SCANCODE_KP_4, num, 0x4B34},
        {SDL_SCANCODE_KP_5, num, 0x4C35},
        {SDL_SCANCODE_KP_6, num, 0x4D36},
        {SDL_SCANCODE_KP_1, num, 0x4F31},
        {SDL_SCANCODE_KP_2, num, 0x5032},
        {SDL_SCANCODE_KP_3, num, 0x5133},
        {SDL_SCANCODE_KP_0, num, 0x5230},
        {SDL_SCANCODE_KP_PERIOD, num, 0x532E},
        {SDL_SCANCODE_UP, num, 0x4800},
        {SDL_SCANCODE_PAGEDOWN, num, 0x5100},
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
    // The key state is not held in the fixture object, so a new object for each test does not
    // reset it; a word left in the queue would be popped first by the next test.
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
    // A goes down while the right Shift is held but is popped after Shift is up. Getting 0x1E41, a
    // capital, shows that the character is settled at the key-down and not when the word is read.
    keyevent(SDL_SCANCODE_A, true, false);
    keyevent(SDL_SCANCODE_A, false, false);
    keyevent(SDL_SCANCODE_RSHIFT, false, false);
    EXPECT_EQ(keyflags() & 3, 0);
    EXPECT_EQ(keypop(), 0x1E41);
    // One pop empties the queue, so neither the key-up of A nor the Shift events added a word.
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
    // The low four bits of the BIOS flags are the two Shifts, Ctrl and Alt. The mask leaves out
    // the locks, because Caps Lock was turned on earlier in this test.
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
    // The first press and its two repeats give three words, and the key-up gives none. The held
    // Shift and its own repeat add nothing and leave the cursor key's word at 0x4D00.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(keypop(), 0x4D00);
    EXPECT_FALSE(keyqueued());
}

// A true result from keyevent is the request to switch fullscreen, so it must come once per press,
// while the queue shows whether the program would also see the Enter.
TEST_F(KeyEvents, AltEnterSwitchesFullscreenAndIsSwallowedBothWays)
{
    for (SDL_Scancode enter : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        keyevent(SDL_SCANCODE_LALT, true, false);
        EXPECT_TRUE(keyevent(enter, true, false));
        EXPECT_FALSE(keyevent(enter, true, true)); // held: one switch only
        // Alt is let go before Enter, so the next repeat arrives with no Alt down. Judging it by
        // the current flags alone would queue 0x1C0D; the press has to stay swallowed until Enter
        // itself comes up.
        keyevent(SDL_SCANCODE_LALT, false, false);
        EXPECT_FALSE(keyevent(enter, true, true)); // still the same press
        EXPECT_FALSE(keyevent(enter, false, false));
        EXPECT_FALSE(keyqueued());
        // The next Enter without Alt is an ordinary key again.
        EXPECT_FALSE(keyevent(enter, true, false));
        keyevent(enter, false, false);
        EXPECT_EQ(keypop(), 0x1C0D);
    }
    // The right Alt works too, and here Enter is released before Alt, the reverse of the order in
    // the loop.
    keyevent(SDL_SCANCODE_RALT, true, false);
    EXPECT_TRUE(keyevent(SDL_SCANCODE_RETURN, true, false));
    keyevent(SDL_SCANCODE_RETURN, false, false);
    keyevent(SDL_SCANCODE_RALT, false, false);
    EXPECT_FALSE(keyqueued());
}

} // namespace
