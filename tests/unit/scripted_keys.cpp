// scripted_keys.cpp: the key names of scripts and the keys `type` gives, as a US keyboard's BIOS keys
// (the keyboard itself is tested in emulated_keys_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "platform/emulated/uskeyboard.h"
#include "platform/scripted/script.h"
#include "screen/pc.h"

namespace {

struct scriptedkeys : ::testing::Test {
    void SetUp() override { scriptreset(); }
    void TearDown() override { scriptreset(); }

    // Every key the script queues, read as the board reads them.
    static std::vector<uint16_t> keysof(const std::string& script)
    {
        std::string error;
        EXPECT_TRUE(scriptload(script, &error)) << error;
        std::vector<uint16_t> keys;
        for (int polls = 0; polls < 1000 && scriptpending() + scriptkeysqueued() > 0; polls++)
            if (pckeywaiting())
                keys.push_back(pcreadkey());
        return keys;
    }
};

TEST_F(scriptedkeys, EveryKeyNameGivesItsScanCodeAndCharacter)
{
    struct {
        const char* name;
        uint16_t key; // scan << 8 | character
    } const table[] = {
        {"esc", 0x011b},   {"1", 0x0231},    {"2", 0x0332},         {"9", 0x0a39},    {"0", 0x0b30},
        {"-", 0x0c2d},     {"=", 0x0d3d},    {"backspace", 0x0e08}, {"tab", 0x0f09},  {"q", 0x1071},
        {"w", 0x1177},     {"p", 0x1970},    {"enter", 0x1c0d},     {"a", 0x1e61},    {"s", 0x1f73},
        {"l", 0x266c},     {";", 0x273b},    {"z", 0x2c7a},         {"m", 0x326d},    {",", 0x332c},
        {".", 0x342e},     {"/", 0x352f},    {"space", 0x3920},     {"f1", 0x3b00},   {"f5", 0x3f00},
        {"f10", 0x4400},   {"home", 0x4700}, {"up", 0x4800},        {"pgup", 0x4900}, {"left", 0x4b00},
        {"right", 0x4d00}, {"end", 0x4f00},  {"down", 0x5000},      {"pgdn", 0x5100}, {"A", 0x1e41},
        {"Q", 0x1051},     {"Z", 0x2c5a},    {"y", 0x1579},         {"k", 0x256b},    {"c", 0x2e63},
    };
    for (const auto& k : table) {
        std::vector<uint16_t> keys = keysof(std::string("key ") + k.name + "\n");
        ASSERT_EQ(keys.size(), 1u) << k.name;
        EXPECT_EQ(keys[0], k.key) << k.name;
    }
}

TEST_F(scriptedkeys, EveryLetterAndDigitIsANameForTheKeyThatTypesIt)
{
    const std::string names = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (char c : names)
        EXPECT_EQ(keysof(std::string("key ") + c + "\n"), std::vector<uint16_t>{ustyped(c)}) << c;
}

TEST_F(scriptedkeys, TypeGivesTheKeysOfTheRestOfTheLine)
{
    // Each character on its key, shifted where Shift types it.
    EXPECT_EQ(keysof("type A!\t\n"), (std::vector<uint16_t>{0x1e41, 0x0221, 0x0f09}));
    // The rest of the line, spaces included: only the one blank after "type" is not typed.
    EXPECT_EQ(keysof("type  x \n"), (std::vector<uint16_t>{0x3920, 0x2d78, 0x3920}));
}

TEST_F(scriptedkeys, NamesOutsideTheTableAreRefused)
{
    for (const char* name : {"F1", "ESC", "[", "'", "!", "shift", "f11", "pageup", "return", "ab"}) {
        std::string error;
        EXPECT_FALSE(scriptload(std::string("key ") + name + "\n", &error)) << name;
        EXPECT_EQ(error, std::string("line 1: unknown key name \"") + name + "\"");
    }
}

} // namespace
