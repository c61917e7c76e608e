// emulated_keys_test.cpp: the keyboard both PCs share: the 15-key BIOS buffer and the shift flags.
#include <gtest/gtest.h>

#include "platform/emulated/keybuffer.h"
#include "screen/pc.h"

namespace {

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
