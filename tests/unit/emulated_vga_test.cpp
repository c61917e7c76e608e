// emulated_vga_test.cpp: the emulated VGA both PCs share: mode sets and their colours, the DAC,
// planar writes through the map mask, the screen through the palette registers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/emulated/vga.h"
#include "screen/pc.h"

namespace {

using rgb = std::vector<int>;

rgb dacof(int reg)
{
    return {vgadac[size_t(reg) * 3], vgadac[size_t(reg) * 3 + 1], vgadac[size_t(reg) * 3 + 2]};
}

constexpr uint8_t egapalregs[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

bool egapalette()
{
    return std::memcmp(vgapalreg.data(), egapalregs, 16) == 0;
}

struct emulatedvga : ::testing::Test {
    void SetUp() override { vgareset(); }
    void TearDown() override
    {
        vgablockhook = nullptr;
        vgamodehook = nullptr;
        vgareset();
    }
};

TEST_F(emulatedvga, ModeSetClearsMemoryAndLoadsTheModesColours)
{
    EXPECT_EQ(pcgetmode(), 3) << "the mode found at start is text mode";
    EXPECT_EQ(vgawidth(), 0) << "the text mode shows nothing the board draws";
    EXPECT_TRUE(egapalette());
    pcsetmode(0x113);
    EXPECT_EQ(pcgetmode(), 0x13) << "only the low byte counts";
    EXPECT_EQ(vgawidth(), 320);
    EXPECT_EQ(vgaheight(), 200);
    pcvideo13[0] = 5;
    pcvideo13[63999] = 9;
    pcvideo12write(5, 0xFF);
    uint8_t grey[768];
    std::memset(grey, 33, sizeof grey);
    pcsetdacblock(grey);
    pcsetpalreg(2, 99);
    pcmapmask(1);

    pcsetmode(0x13);
    EXPECT_EQ(pcvideo13[0], 0);
    EXPECT_EQ(pcvideo13[63999], 0);
    EXPECT_EQ(vgaplanes[0][5], 0);
    EXPECT_EQ(vgapalreg[2], 2) << "in the 256-colour mode each colour shows its own register";
    EXPECT_EQ(vgamask, 15);
    // The sixteen text colours (6 is brown), a grey ramp, the hue wheels from blue through
    // magenta, red, yellow, green and cyan at three intensities and saturations, then black.
    struct {
        int reg, red, green, blue;
    } const defaults[] = {
        {0, 0, 0, 0},     {1, 0, 0, 42},     {6, 42, 21, 0},   {7, 42, 42, 42},  {8, 21, 21, 21},
        {15, 63, 63, 63}, {16, 0, 0, 0},     {23, 24, 24, 24}, {31, 63, 63, 63}, {32, 0, 0, 63},
        {36, 63, 0, 63},  {40, 63, 0, 0},    {44, 63, 63, 0},  {48, 0, 63, 0},   {52, 0, 63, 63},
        {55, 0, 16, 63},  {56, 31, 31, 63},  {80, 45, 45, 63}, {104, 0, 0, 28},  {112, 28, 0, 0},
        {176, 0, 0, 16},  {247, 11, 12, 16}, {248, 0, 0, 0},   {255, 0, 0, 0},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(dacof(d.reg), (rgb{d.red, d.green, d.blue})) << "register " << d.reg;

    // The 16-colour mode clears the planes and loads the 64 colours of two bits a component,
    // the text colours picked from them by the palette registers.
    pcsetmode(0x112);
    EXPECT_EQ(pcgetmode(), 0x12);
    pcvideo12write(0, 0xff);
    pcsetpalreg(6, 6);
    pcsetmode(0x12);
    EXPECT_EQ(vgaplanes[0][0], 0);
    EXPECT_TRUE(egapalette());
    EXPECT_EQ(dacof(1), (rgb{0, 0, 42}));
    EXPECT_EQ(dacof(20), (rgb{42, 21, 0})); // brown
    EXPECT_EQ(dacof(7), (rgb{42, 42, 42}));
    EXPECT_EQ(dacof(57), (rgb{21, 21, 63}));
    EXPECT_EQ(dacof(63), (rgb{63, 63, 63}));
    EXPECT_EQ(dacof(64), (rgb{0, 0, 0}));
    EXPECT_EQ(vgawidth(), 640);
    EXPECT_EQ(vgaheight(), 480);
    pcsetmode(3);
    EXPECT_EQ(vgawidth(), 0);
    EXPECT_EQ(dacof(57), (rgb{21, 21, 63})) << "the text mode has the 16-colour mode's colours";
}

TEST_F(emulatedvga, DacKeepsTheLowSixBitsAndShowsThemScaledTo255)
{
    struct {
        int value, shown;
    } const cases[] = {{0, 0},    {1, 4},    {2, 8},  {31, 125},  {32, 130},
                       {62, 251}, {63, 255}, {64, 0}, {127, 255}, {255, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(vgaintensity(c.value), c.shown) << c.value;

    pcsetmode(0x13);
    pcsetdac(5, 64 + 10, 255, 0x40);
    EXPECT_EQ(dacof(5), (rgb{10, 63, 0}));
    uint8_t block[768];
    for (int i = 0; i < 768; i++)
        block[i] = uint8_t(i);
    pcsetdacblock(block);
    for (int i = 0; i < 768; i++)
        ASSERT_EQ(vgadac[size_t(i)], i & 63) << i;
    pcsetdac(256, 1, 1, 1); // no such register: ignored
    pcsetdac(-1, 1, 1, 1);
    pcsetdacblock(nullptr); // no block: nothing changes
    for (int i = 0; i < 768; i++)
        ASSERT_EQ(vgadac[size_t(i)], i & 63) << i;
}

TEST_F(emulatedvga, PlanarWritesFollowTheMapMaskAndShowThroughThePaletteRegisters)
{
    pcsetmode(0x12);
    pcmapmask(1);
    pcvideo12write(0, 0x80); // pixel (0, 0): colour 1
    pcmapmask(0x1A);         // only the low four bits: planes 1 and 3
    EXPECT_EQ(vgamask, 0x0A);
    pcvideo12write(1, 0x01);             // pixel (15, 0): colour 10
    pcvideo12write(479 * 80 + 79, 0x01); // pixel (639, 479): colour 10
    pcmapmask(15);
    pcvideo12write(80, 0xf0);    // pixels (0..3, 1): colour 15
    pcvideo12write(38400, 0xff); // outside video memory: ignored
    pcvideo12write(-1, 0xff);
    EXPECT_EQ(vgaplanes[0][1], 0);
    EXPECT_EQ(vgaplanes[1][1], 1);
    EXPECT_EQ(vgaplanes[2][1], 0);
    EXPECT_EQ(vgaplanes[3][1], 1);
    pcsetpalreg(10, 200);
    pcsetpalreg(16, 0); // no such register: ignored
    pcsetpalreg(-1, 0);
    EXPECT_EQ(vgapalreg[0], 0);
    EXPECT_EQ(vgapalreg[15], 63);

    const uint8_t* screen = vgascreen();
    EXPECT_EQ(screen[0], 1); // each pixel is the DAC register it shows
    EXPECT_EQ(screen[1], 0);
    EXPECT_EQ(screen[14], 0);
    EXPECT_EQ(screen[15], 200);
    EXPECT_EQ(screen[640 * 480 - 1], 200);
    EXPECT_EQ(screen[640 * 480 - 2], 0);
    EXPECT_EQ(screen[640 + 3], 63); // colour 15 shows register 63, bright white
    EXPECT_EQ(screen[640 + 4], 0);

    pcsetmode(0x13);
    pcvideo13[321] = 77;
    EXPECT_EQ(vgascreen()[321], 77) << "mode 13h shows video memory itself";
}

int blockcalls, modecalls;
std::vector<uint8_t> dacatblock; // the DAC as the block hook saw it

TEST_F(emulatedvga, HooksHearOfPaletteBlocksBeforeTheyLandAndOfModeSetsAfter)
{
    blockcalls = modecalls = 0;
    vgablockhook = [] {
        blockcalls++;
        dacatblock.assign(vgadac.begin(), vgadac.end());
    };
    vgamodehook = [] {
        modecalls++;
        EXPECT_EQ(vgamode, 0x13);
        EXPECT_EQ(vgadac[3 * 15], 63) << "the mode's colours are in";
    };
    pcsetmode(0x13);
    EXPECT_EQ(modecalls, 1);
    EXPECT_EQ(blockcalls, 0) << "a mode set's colours are not a block";
    std::vector<uint8_t> before(vgadac.begin(), vgadac.end());
    uint8_t block[768];
    std::memset(block, 7, sizeof block);
    pcsetdacblock(block);
    EXPECT_EQ(blockcalls, 1);
    EXPECT_EQ(dacatblock, before);
    block[0] = 7 + 64; // the same colours again
    pcsetdacblock(block);
    pcsetdac(0, 1, 2, 3); // register by register: not a block
    EXPECT_EQ(blockcalls, 1);
}

} // namespace
