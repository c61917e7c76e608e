// vga.cpp: mode sets and default colours, planar writes, the DAC as shown, change tracking.
#include "platform/sdl/vga.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "screen/pc.h"

namespace {

std::vector<uint8_t> dacof(int reg)
{
    return {vgadac[reg * 3], vgadac[reg * 3 + 1], vgadac[reg * 3 + 2]};
}

TEST(Vga, ModeSetClearsMemoryAndLoadsTheModesColours)
{
    pcsetmode(0x13);
    pcvideo13[123] = 9;
    pcmapmask(15);
    pcvideo12write(5, 0xFF);
    pcsetdac(1, 1, 2, 3);
    pcsetmode(0x13);
    EXPECT_EQ(pcgetmode(), 0x13);
    EXPECT_EQ(pcvideo13[123], 0);
    EXPECT_EQ(vgaplanes[0][5], 0);
    using rgb = std::vector<uint8_t>;
    EXPECT_EQ(dacof(0), (rgb{0, 0, 0}));
    EXPECT_EQ(dacof(1), (rgb{0, 0, 42}));
    EXPECT_EQ(dacof(6), (rgb{42, 21, 0}));        // brown
    EXPECT_EQ(dacof(15), (rgb{63, 63, 63}));
    EXPECT_EQ(dacof(16), (rgb{0, 0, 0}));         // grey ramp
    EXPECT_EQ(dacof(31), (rgb{63, 63, 63}));
    EXPECT_EQ(dacof(32), (rgb{0, 0, 63}));        // hue wheel: blue, magenta, red, ...
    EXPECT_EQ(dacof(36), (rgb{63, 0, 63}));
    EXPECT_EQ(dacof(40), (rgb{63, 0, 0}));
    EXPECT_EQ(dacof(48), (rgb{0, 63, 0}));
    EXPECT_EQ(dacof(104), (rgb{0, 0, 28}));       // the darker wheels
    EXPECT_EQ(dacof(247), (rgb{11, 12, 16}));
    EXPECT_EQ(dacof(248), (rgb{0, 0, 0}));

    pcsetmode(0x112);                             // only the low byte counts
    EXPECT_EQ(pcgetmode(), 0x12);
    const uint8_t palreg[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    EXPECT_EQ(memcmp(vgapalreg, palreg, 16), 0);
    EXPECT_EQ(dacof(20), (rgb{42, 21, 0}));
    EXPECT_EQ(dacof(7), (rgb{42, 42, 42}));
    EXPECT_EQ(dacof(57), (rgb{21, 21, 63}));
    EXPECT_EQ(vgawidth(), 640);
    EXPECT_EQ(vgaheight(), 480);
    pcsetmode(3);
    EXPECT_EQ(vgawidth(), 0);                     // the text mode shows black
}

TEST(Vga, DacShowsTheLowSixBitsScaledTo255)
{
    struct {
        int value, shown;
    } cases[] = {{0, 0}, {1, 4}, {32, 130}, {62, 251}, {63, 255}, {64, 0}, {127, 255}, {255, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(vgaintensity(c.value), c.shown) << c.value;

    pcsetmode(0x13);
    uint8_t block[768];
    for (int i = 0; i < 768; i++)
        block[i] = uint8_t(i);
    pcsetdacblock(block);
    EXPECT_EQ(vgadac[64], 0);                     // 64 keeps no bits
    EXPECT_EQ(vgadac[127], 63);
    pcsetdac(9, 63 + 64, 0, 32);
    pcsetdac(256, 1, 1, 1);                       // no such register: ignored
    pcsetdac(-1, 1, 1, 1);
    pcvideo13[0] = 9;
    std::vector<uint32_t> out(64000);
    vgarender(out.data());
    EXPECT_EQ(out[0], 0xFFFF0082u);
    EXPECT_EQ(out[1], 0xFF000408u);               // register 0: 0, 1, 2 -> 0, 4, 8
}

TEST(Vga, PlanesThroughTheMapMaskAndPaletteRegisters)
{
    pcsetmode(0x12);
    pcmapmask(1);
    pcvideo12write(0, 0x80);                      // pixel (0, 0): plane 0
    pcmapmask(0x1A);                              // only the low four bits: planes 1 and 3
    pcvideo12write(1, 0x01);                      // pixel (15, 0): colour 10
    pcmapmask(15);
    pcvideo12write(80 * 479 + 79, 0x01);          // last pixel: colour 15
    pcvideo12write(-1, 0xFF);                     // outside video memory: ignored
    pcvideo12write(38400, 0xFF);
    EXPECT_EQ(vgaplanes[0][1], 0);
    EXPECT_EQ(vgaplanes[1][1], 1);
    EXPECT_EQ(vgaplanes[2][1], 0);
    EXPECT_EQ(vgaplanes[3][1], 1);

    pcsetpalreg(10, 200);
    pcsetdac(200, 63, 0, 0);
    pcsetpalreg(16, 0);                           // no such register: ignored
    std::vector<uint32_t> out(640 * 480);
    vgarender(out.data());
    EXPECT_EQ(out[0], 0xFF0000AAu);               // colour 1: DAC register 1, blue 42
    EXPECT_EQ(out[1], 0xFF000000u);
    EXPECT_EQ(out[15], 0xFFFF0000u);
    EXPECT_EQ(out[14], 0xFF000000u);
    EXPECT_EQ(out[640 * 480 - 1], 0xFFFFFFFFu);   // colour 15 shows register 63
    EXPECT_EQ(out[640 * 480 - 2], 0xFF000000u);
}

TEST(Vga, ChangedOnlyWhenWhatWouldShowDiffers)
{
    pcsetmode(0x13);
    EXPECT_TRUE(vgachanged());                    // a new mode
    vgamarkshown();
    EXPECT_FALSE(vgachanged());
    pcvideo13[63999] = 1;
    EXPECT_TRUE(vgachanged());
    vgamarkshown();
    pcvideo13[63999] = 1;                         // the same byte again: nothing to show
    EXPECT_FALSE(vgachanged());
    pcsetdac(5, 1, 2, 3);
    EXPECT_TRUE(vgachanged());
    vgamarkshown();
    pcsetdac(5, 1 + 64, 2, 3);                    // same intensity
    EXPECT_FALSE(vgachanged());
    pcsetpalreg(3, 9);                            // not used in the 256-colour mode
    EXPECT_FALSE(vgachanged());
    vgatouch();                                   // exposed or resized
    EXPECT_TRUE(vgachanged());
    vgamarkshown();

    pcsetmode(0x12);
    EXPECT_TRUE(vgachanged());
    vgamarkshown();
    pcsetpalreg(3, 9);
    EXPECT_TRUE(vgachanged());
    vgamarkshown();
    pcmapmask(4);
    pcvideo12write(38399, 1);
    EXPECT_TRUE(vgachanged());
    vgamarkshown();
    EXPECT_FALSE(vgachanged());

    pcsetmode(3);
    EXPECT_TRUE(vgachanged());
    vgamarkshown();
    pcsetdac(0, 9, 9, 9);
    EXPECT_FALSE(vgachanged());
}

// The hook stands in for the window: it records what it showed.
std::vector<std::vector<uint8_t>> held;

void recordhold()
{
    held.emplace_back(vgadac, vgadac + 768);
    vgamarkshown();
}

TEST(Vga, EveryPaletteBlockIsShownBeforeTheNextReplacesIt)
{
    uint8_t p[768], step[4][768];
    for (int i = 0; i < 768; i++)
        p[i] = uint8_t(i % 63 + 1);
    for (int i = 0; i < 768; i++) {               // the flash: double twice, halve twice
        step[0][i] = uint8_t(p[i] * 2);
        step[1][i] = uint8_t(step[0][i] * 2);
        step[2][i] = uint8_t(step[1][i] >> 1);
        step[3][i] = uint8_t(step[2][i] >> 1);
    }
    vgaholdhook = recordhold;
    held.clear();
    pcsetmode(0x13);
    pcsetdacblock(p);                             // after a mode set: the defaults are not held
    EXPECT_TRUE(held.empty());
    vgamarkshown();

    for (auto& s : step)
        pcsetdacblock(s);
    ASSERT_EQ(held.size(), 3u);                   // steps 1 to 3 held; step 4 waits for a poll
    for (int k = 0; k < 3; k++)
        for (int i = 0; i < 768; i++)
            ASSERT_EQ(held[k][i], step[k][i] & 63) << k << " " << i;
    EXPECT_TRUE(vgachanged());

    held.clear();
    vgamarkshown();
    pcsetdacblock(p);                             // same as shown: nothing held
    pcsetdacblock(p);
    EXPECT_TRUE(held.empty());
    for (int r = 0; r < 16; r++)                  // register by register: not a block
        pcsetdac(r, 1, 2, 3);
    pcsetdacblock(step[0]);
    EXPECT_TRUE(held.empty());
    vgaholdhook = nullptr;
}

}  // namespace
