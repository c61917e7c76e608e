// The palette file, the palette flash and the frame copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/scripted/script.h"
#include "scratch_folder.h"
#include "screen/pc.h"
#include "screen/screen.h"

namespace {

class palettetest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scriptreset();
        resetscreen();
        mode = 0x13;
        set2gmode();
    }
    // Each test in a folder of its own: ctest runs them side by side, and one test's
    // blur1.pal must not be the file another reads or removes.
    kxtest::scratchfolder here;
    static void writepal(const std::string& s)
    {
        std::FILE* f = std::fopen("blur1.pal", "wb");
        std::fwrite(s.data(), 1, s.size(), f);
        std::fclose(f);
    }
};

TEST_F(palettetest, ReadsTheFileKeepsLowBitsAndSendsIt)
{
    std::string s;
    for (int i = 0; i < 768; ++i) {
        std::string v = std::to_string(i % 64);
        if (i == 0)
            v = "0x3F"; // colour 0 red 63, written in hex
        if (i == 3)
            v = "0100"; // colour 1 red: octal 100 = 64
        s += v + (i % 3 == 2 ? "\r\n" : " ");
    }
    writepal(s);
    setpalette();
    EXPECT_EQ(palette[0], 63);
    EXPECT_EQ(palette[3], 64);    // stored as read
    EXPECT_EQ(scriptdac()[3], 0); // the display keeps its low 6 bits
    EXPECT_EQ(palette[767], 767 % 64);
    EXPECT_EQ(scriptdac()[767], 767 % 64);
}

TEST_F(palettetest, AShortOrMissingFileLeavesTheRestAsItWas)
{
    std::memset(palette, 5, sizeof palette);
    writepal("1 2 3 oops 9");
    setpalette();
    EXPECT_EQ(palette[0], 1);
    EXPECT_EQ(palette[2], 3);
    EXPECT_EQ(palette[3], 5);
    std::remove("blur1.pal");
    setpalette();
    EXPECT_EQ(palette[0], 1);
    EXPECT_EQ(palette[767], 5);
}

TEST_F(palettetest, FlashEndsWhereItBeganOrAtTheLowSixBits)
{
    for (int i = 0; i < 768; ++i)
        palette[i] = uint8_t(i % 64);
    uint8_t before[768];
    std::memcpy(before, palette, 768);
    flash();
    EXPECT_EQ(std::memcmp(palette, before, 768), 0);
    EXPECT_EQ(std::memcmp(scriptdac(), before, 768), 0);

    palette[0] = 64;
    palette[1] = 200;
    flash();
    EXPECT_EQ(palette[0], 0);
    EXPECT_EQ(palette[1], 200 % 64);
}

TEST_F(palettetest, TransferCopiesEveryByteZerosIncluded)
{
    std::memset(pcvideo13, 77, screenbytes);
    std::memset(screensafe, 0, sizeof screensafe);
    screensafe[63999] = 3;
    transfer();
    EXPECT_EQ(pcvideo13[0], 0);
    EXPECT_EQ(pcvideo13[31999], 0);
    EXPECT_EQ(pcvideo13[63999], 3);
}

} // namespace
