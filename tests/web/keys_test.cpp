// keys_test.cpp: the page's key codes as BIOS keys, the shift flags and which keys the page
// keeps from the browser (the US keyboard and the 15-key buffer themselves are tested in
// tests/unit/emulated_keys_test.cpp). Plain code: no browser needed.
#include "platform/web/keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/emulated/uskeyboard.h"

namespace {

TEST(WebKey, EachCodeFindsItsPlaceOnThePcKeyboard)
{
    const char* letters = "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < 26; i++) {
        std::string code = std::string("Key") + char('A' + i);
        SCOPED_TRACE(code);
        EXPECT_EQ(webbioskey(code.c_str(), 0), ustyped(letters[i]));
        EXPECT_EQ(webbioskey(code.c_str(), keycapslock), ustyped(char('A' + i)));
        EXPECT_EQ(webbioskey(code.c_str(), keycapslock | keyleftshift), ustyped(letters[i]));
    }
    const char* digits = "0123456789";
    for (int i = 0; i < 10; i++) {
        std::string code = std::string("Digit") + digits[i];
        EXPECT_EQ(webbioskey(code.c_str(), 0), ustyped(digits[i])) << code;
    }
    struct {
        const char* code;
        int flags;
        uint16_t want;
    } cases[] = {
        {"Digit2", keyrightshift, 0x0340},
        {"Minus", 0, 0x0C2D},
        {"Equal", keyleftshift, 0x0D2B},
        {"Period", 0, 0x342E},
        {"Slash", 0, 0x352F},
        {"Semicolon", 0, 0x273B},
        {"Escape", 0, 0x011B},
        {"Enter", 0, 0x1C0D},
        {"NumpadEnter", 0, 0x1C0D},
        {"Backspace", 0, 0x0E08},
        {"Tab", 0, 0x0F09},
        {"Space", 0, 0x3920},
        {"F1", 0, 0x3B00},
        {"F5", 0, 0x3F00},
        {"F10", 0, 0x4400},
        {"F1", keyleftshift, 0x5400},
        {"ArrowUp", 0, 0x4800},
        {"ArrowLeft", keyleftshift, 0x4B00},
        {"PageDown", keynumlock, 0x5100},
        {"Numpad8", 0, 0x4800},
        {"Numpad8", keynumlock, 0x4838},
        {"Home", 0, 0x4700},
        {"End", 0, 0x4F00},
        {"Delete", 0, 0x5300},
        {"F11", 0, 0},
        {"F12", 0, 0},
        {"ShiftLeft", 0, 0},
        {"MetaLeft", 0, 0},
        {"Fn", 0, 0},
        {"KeyAB", 0, 0},
        {"Digit10", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(webbioskey(c.code, c.flags), c.want) << c.code << " flags " << c.flags;
    EXPECT_EQ(webbioskey(nullptr, 0), 0);
}

class WebKeyEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        keyreset();
        webkeysreleased();
    }
};

TEST_F(WebKeyEvents, ShiftFlagsFollowTheKeysAndTheLocksComeWithEachEvent)
{
    EXPECT_FALSE(webkeyevent("ShiftLeft", true, 0, false));
    EXPECT_EQ(keyflags(), keyleftshift);
    webkeyevent("ShiftRight", true, 0, false);
    EXPECT_EQ(keyflags(), keyleftshift | keyrightshift);
    EXPECT_TRUE(webkeyevent("KeyP", true, 0, false));
    EXPECT_EQ(keypop(), 0x1950); // P
    webkeyevent("ShiftLeft", false, 0, false);
    webkeyevent("ShiftRight", false, keycapslock, false);
    EXPECT_EQ(keyflags(), keycapslock);
    webkeyevent("KeyP", true, keycapslock, false);
    EXPECT_EQ(keypop(), 0x1950); // Caps Lock: still P
    webkeyevent("ShiftLeft", true, keycapslock, false);
    webkeysreleased(); // the page lost the keyboard
    EXPECT_EQ(keyflags(), keycapslock);
    EXPECT_FALSE(keyqueued());
}

TEST_F(WebKeyEvents, TheBoardsKeysAreKeptFromTheBrowserItsShortcutsAreNot)
{
    // The board's keys: taken, so the page does not also scroll, search, reload or leave.
    for (const char* code : {"ArrowDown", "PageDown", "Space", "Backspace", "Tab", "F3", "F5", "Escape"})
        EXPECT_TRUE(webkeyevent(code, true, 0, false)) << code;
    EXPECT_EQ(keycount(), 8);
    keyreset();
    EXPECT_TRUE(webkeyevent("F5", false, 0, false)); // the key-up too, and it queues nothing
    EXPECT_FALSE(keyqueued());

    // Ctrl: the board's undo and redo are taken; the browser's shortcuts stay the browser's.
    webkeyevent("ControlLeft", true, 0, false);
    EXPECT_TRUE(webkeyevent("KeyZ", true, 0, false));
    EXPECT_TRUE(webkeyevent("KeyY", true, 0, false));
    EXPECT_FALSE(webkeyevent("KeyR", true, 0, false));
    EXPECT_TRUE(webkeyevent("F5", true, 0, false)); // a function key always
    EXPECT_EQ(keypop(), 0x2C1A);                    // Ctrl+Z
    EXPECT_EQ(keypop(), 0x1519);                    // Ctrl+Y
    webkeyevent("ControlLeft", false, 0, false);

    // Meta (the system's shortcuts) queues nothing and keeps nothing; F11 is the page's own.
    keyreset();
    EXPECT_FALSE(webkeyevent("KeyA", true, 0, true));
    EXPECT_FALSE(webkeyevent("F11", true, 0, false));
    EXPECT_FALSE(keyqueued());
}

TEST_F(WebKeyEvents, TheBufferHoldsFifteenKeys)
{
    for (int i = 0; i < 20; i++)
        webkeyevent("KeyA", true, 0, false);
    EXPECT_EQ(keycount(), 15);
}

} // namespace
