// picture.cpp: the emulated VGA in the window's pixels, and when the window must show it again.
#include "platform/emulated/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "screen/pc.h"

namespace {

TEST(Picture, ModeThirteenShowsVideoMemoryThroughTheDac)
{
    pcsetmode(0x13);
    uint8_t block[768];
    for (int i = 0; i < 768; i++)
        block[i] = uint8_t(i);
    pcsetdacblock(block);
    pcsetdac(9, 63 + 64, 0, 32);
    pcvideo13[0] = 9;
    std::vector<uint32_t> out(64000);
    picturergb(out.data());
    EXPECT_EQ(out[0], 0xFFFF0082u);
    EXPECT_EQ(out[1], 0xFF000408u); // register 0: 0, 1, 2 -> 0, 4, 8
}

TEST(Picture, TheCanvasBytesAreTheSameColours)
{
    pcsetmode(0x13);
    pcsetdac(9, 63, 21, 1);
    pcvideo13[5] = 9;
    std::vector<uint32_t> argb(64000);
    std::vector<uint8_t> rgba(64000 * 4);
    picturergb(argb.data());
    picturergba(rgba.data(), 0, 200);
    for (int i : {0, 5, 63999})
        EXPECT_EQ(uint32_t(rgba[i * 4]) << 16 | rgba[i * 4 + 1] << 8 | rgba[i * 4 + 2], argb[i] & 0xFFFFFF)
            << i;
    EXPECT_EQ(rgba[5 * 4 + 3], 255);

    // A band: its rows at their place, the rows around it as they were.
    std::fill(rgba.begin(), rgba.end(), uint8_t(7));
    pcvideo13[2 * 320] = 9;
    picturergba(rgba.data(), 2, 3);
    EXPECT_EQ(rgba[(2 * 320 - 1) * 4 + 3], 7);
    EXPECT_EQ(rgba[2 * 320 * 4], 255); // 63 through the DAC
    EXPECT_EQ(rgba[2 * 320 * 4 + 3], 255);
    EXPECT_EQ(rgba[3 * 320 * 4], 7);
}

TEST(Picture, TheChangedRowsAreTheBandThatDiffers)
{
    int y0, y1;
    pcsetmode(0x13);
    picturemarkshown();
    picturechangedrows(&y0, &y1);
    EXPECT_EQ(y1 - y0, 0); // nothing changed
    pcvideo13[40 * 320 + 7] = 1;
    pcvideo13[42 * 320 + 319] = 2;
    picturechangedrows(&y0, &y1);
    EXPECT_EQ(y0, 40);
    EXPECT_EQ(y1, 43);
    pcsetdac(3, 1, 2, 3); // the colours: every row
    picturechangedrows(&y0, &y1);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 200);
    pcsetmode(0x12); // the mode: every row
    picturechangedrows(&y0, &y1);
    EXPECT_EQ(y1 - y0, 480);
    picturemarkshown();
    pcmapmask(4);
    pcvideo12write(479 * 80 + 79, 0x01); // one pixel of plane 2 in the last row
    picturechangedrows(&y0, &y1);
    EXPECT_EQ(y0, 479);
    EXPECT_EQ(y1, 480);
}

TEST(Picture, ModeTwelveShowsThePlanesThroughThePaletteRegisters)
{
    pcsetmode(0x12);
    pcmapmask(1);
    pcvideo12write(0, 0x80); // pixel (0, 0): colour 1
    pcmapmask(0x0A);
    pcvideo12write(1, 0x01); // pixel (15, 0): colour 10
    pcmapmask(15);
    pcvideo12write(80 * 479 + 79, 0x01); // last pixel: colour 15
    pcsetpalreg(10, 200);
    pcsetdac(200, 63, 0, 0);
    std::vector<uint32_t> out(640 * 480);
    picturergb(out.data());
    EXPECT_EQ(out[0], 0xFF0000AAu); // colour 1: DAC register 1, blue 42
    EXPECT_EQ(out[1], 0xFF000000u);
    EXPECT_EQ(out[15], 0xFFFF0000u);
    EXPECT_EQ(out[14], 0xFF000000u);
    EXPECT_EQ(out[640 * 480 - 1], 0xFFFFFFFFu); // colour 15 shows register 63
    EXPECT_EQ(out[640 * 480 - 2], 0xFF000000u);

    pcsetmode(3); // the text mode: nothing to show
    out.assign(4, 7);
    picturergb(out.data());
    EXPECT_EQ(out, std::vector<uint32_t>(4, 7));
}

// The screen is compared with the shown one in blocks of words: a single bit anywhere in a
// word, a block or the tail past the last block is a change.
TEST(Picture, OneBitAnywhereIsAChange)
{
    pcsetmode(0x13);
    picturemarkshown();
    for (int at : {0, 7, 8, 63, 64, 12345, 63936, 63999}) {
        pcvideo13[at] ^= 0x10;
        EXPECT_TRUE(picturechanged()) << at;
        picturemarkshown();
        EXPECT_FALSE(picturechanged()) << at;
    }
    pcsetmode(0x12);
    picturemarkshown();
    pcmapmask(8);
    for (int at : {0, 79, 80, 38399}) {
        pcvideo12write(at, uint8_t(at & 1 ? 0x02 : 0x40));
        EXPECT_TRUE(picturechanged()) << at;
        int y0, y1;
        picturechangedrows(&y0, &y1);
        EXPECT_EQ(y0, at / 80) << at;
        EXPECT_EQ(y1, at / 80 + 1) << at;
        picturemarkshown();
    }
}

TEST(Picture, ChangedOnlyWhenWhatWouldShowDiffers)
{
    pcsetmode(0x13);
    EXPECT_TRUE(picturechanged()); // a new mode
    picturemarkshown();
    EXPECT_FALSE(picturechanged());
    pcvideo13[63999] = 1;
    EXPECT_TRUE(picturechanged());
    picturemarkshown();
    pcvideo13[63999] = 1; // the same byte again: nothing to show
    EXPECT_FALSE(picturechanged());
    pcsetdac(5, 1, 2, 3);
    EXPECT_TRUE(picturechanged());
    picturemarkshown();
    pcsetdac(5, 1 + 64, 2, 3); // same intensity
    EXPECT_FALSE(picturechanged());
    pcsetpalreg(3, 9); // not used in the 256-colour mode
    EXPECT_FALSE(picturechanged());
    picturetouch(); // exposed or resized
    EXPECT_TRUE(picturechanged());
    picturemarkshown();

    pcsetmode(0x12);
    EXPECT_TRUE(picturechanged());
    picturemarkshown();
    pcsetpalreg(3, 9);
    EXPECT_TRUE(picturechanged());
    picturemarkshown();
    pcmapmask(4);
    pcvideo12write(38399, 1);
    EXPECT_TRUE(picturechanged());
    picturemarkshown();
    EXPECT_FALSE(picturechanged());

    pcsetmode(3);
    EXPECT_TRUE(picturechanged());
    picturemarkshown();
    pcsetdac(0, 9, 9, 9);
    EXPECT_FALSE(picturechanged());
}

// The hook stands in for the window: it records what it showed.
std::vector<std::vector<uint8_t>> held;

void recordhold()
{
    held.emplace_back(vgadac.begin(), vgadac.end());
    picturemarkshown();
}

TEST(Picture, EveryPaletteBlockIsShownBeforeTheNextReplacesIt)
{
    uint8_t p[768], step[4][768];
    for (int i = 0; i < 768; i++)
        p[i] = uint8_t(i % 63 + 1);
    for (int i = 0; i < 768; i++) { // the flash: double twice, halve twice
        step[0][i] = uint8_t(p[i] * 2);
        step[1][i] = uint8_t(step[0][i] * 2);
        step[2][i] = uint8_t(step[1][i] >> 1);
        step[3][i] = uint8_t(step[2][i] >> 1);
    }
    pictureholdeach(recordhold);
    held.clear();
    pcsetmode(0x13);
    pcsetdacblock(p); // after a mode set: the defaults are not held
    EXPECT_TRUE(held.empty());
    picturemarkshown();

    for (auto& s : step)
        pcsetdacblock(s);
    ASSERT_EQ(held.size(), 3u); // steps 1 to 3 held; step 4 waits for a poll
    for (int k = 0; k < 3; k++)
        for (int i = 0; i < 768; i++)
            ASSERT_EQ(held[k][i], step[k][i] & 63) << k << " " << i;
    EXPECT_TRUE(picturechanged());

    held.clear();
    picturemarkshown();
    pcsetdacblock(p); // same as shown: nothing held
    pcsetdacblock(p);
    EXPECT_TRUE(held.empty());
    for (int r = 0; r < 16; r++) // register by register: not a block
        pcsetdac(r, 1, 2, 3);
    pcsetdacblock(step[0]);
    EXPECT_TRUE(held.empty());
    pictureholdeach(nullptr);
}

} // namespace
