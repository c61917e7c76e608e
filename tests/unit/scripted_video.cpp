// scripted_video.cpp: the scripted PC's VGA (modes, DAC, palette registers, planes) and its screenshots.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/scripted/script.h"
#include "screen/pc.h"

namespace {

// A PNG as read back: its header fields, palette and pixels.
struct pngpicture {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourtype = 0;
    std::vector<png_color> palette;
    std::vector<uint8_t> pixels;
};

pngpicture readpng(const std::string& path)
{
    pngpicture p;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return p;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        p.ok = false;
        return p;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    p.width = png_get_image_width(png, info);
    p.height = png_get_image_height(png, info);
    p.depth = png_get_bit_depth(png, info);
    p.colourtype = png_get_color_type(png, info);
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count))
        p.palette.assign(entries, entries + count);
    p.pixels.resize(size_t(p.width) * p.height);
    for (png_uint_32 y = 0; y < p.height; y++)
        png_read_row(png, p.pixels.data() + size_t(y) * p.width, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    p.ok = true;
    return p;
}

struct scriptedvideo : ::testing::Test {
    std::string dir;

    void SetUp() override
    {
        scriptreset();
        char pattern[] = "/tmp/kxscriptedXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        scriptreset();
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // Run a script to its end with a board that polls only the keyboard.
    static void play(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(scriptload(script, &error)) << error;
        while (scriptpending() > 0)
            pckeywaiting();
    }
};

TEST_F(scriptedvideo, ModeSetClearsMemoryAndLoadsTheDefaultColours)
{
    EXPECT_EQ(pcgetmode(), 3) << "the mode found at start is text mode";
    pcsetmode(0x113);
    EXPECT_EQ(pcgetmode(), 0x13) << "only the low byte counts";
    pcvideo13[0] = 5;
    pcvideo13[63999] = 9;
    uint8_t grey[768];
    for (int i = 0; i < 768; i++)
        grey[i] = 33;
    pcsetdacblock(grey);
    pcsetpalreg(2, 99);
    pcmapmask(1);

    pcsetmode(0x13);
    EXPECT_EQ(pcvideo13[0], 0);
    EXPECT_EQ(pcvideo13[63999], 0);
    EXPECT_EQ(scriptpalreg(2), 2);
    EXPECT_EQ(scriptmapmask(), 15);
    const uint8_t* dac = scriptdac();
    struct {
        int reg, red, green, blue;
    } const defaults[] = {
        {0, 0, 0, 0},       {1, 0, 0, 42},      {6, 42, 21, 0},     {7, 42, 42, 42},   {8, 21, 21, 21},
        {15, 63, 63, 63},   {16, 0, 0, 0},      {23, 24, 24, 24},   {31, 63, 63, 63},  {32, 0, 0, 63},
        {36, 63, 0, 63},    {40, 63, 0, 0},     {44, 63, 63, 0},    {48, 0, 63, 0},    {52, 0, 63, 63},
        {55, 0, 16, 63},    {56, 31, 31, 63},   {80, 45, 45, 63},   {104, 0, 0, 28},   {112, 28, 0, 0},
        {176, 0, 0, 16},    {247, 11, 12, 16},  {248, 0, 0, 0},     {255, 0, 0, 0},
    };
    for (const auto& d : defaults) {
        EXPECT_EQ(dac[d.reg * 3], d.red) << "register " << d.reg;
        EXPECT_EQ(dac[d.reg * 3 + 1], d.green) << "register " << d.reg;
        EXPECT_EQ(dac[d.reg * 3 + 2], d.blue) << "register " << d.reg;
    }

    // Mode 12h clears the planes and shows the EGA colours through identity palette registers.
    pcsetmode(0x12);
    pcvideo12write(0, 0xff);
    pcsetmode(0x12);
    EXPECT_EQ(scriptplane(0)[0], 0);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(scriptpalreg(i), i);
    EXPECT_EQ(dac[1 * 3 + 2], 42);
}

TEST_F(scriptedvideo, DacKeepsTheLowSixBits)
{
    pcsetmode(0x13);
    pcsetdac(5, 64 + 10, 255, 0x40);
    EXPECT_EQ(scriptdac()[15], 10);
    EXPECT_EQ(scriptdac()[16], 63);
    EXPECT_EQ(scriptdac()[17], 0);
    uint8_t block[768];
    for (int i = 0; i < 768; i++)
        block[i] = uint8_t(i);
    pcsetdacblock(block);
    for (int i = 0; i < 768; i++)
        ASSERT_EQ(scriptdac()[i], i & 63);
    pcsetdac(256, 1, 1, 1); // outside the DAC: nothing happens
    pcsetdac(-1, 1, 1, 1);
    EXPECT_EQ(scriptdac()[765], 765 & 63);
}

TEST_F(scriptedvideo, PlanarWritesFollowTheMapMaskAndShowThroughThePaletteRegisters)
{
    pcsetmode(0x12);
    pcmapmask(1);
    pcvideo12write(0, 0x80);           // pixel (0, 0): colour index 1
    pcmapmask(0x0a);
    pcvideo12write(479 * 80 + 79, 0x01); // pixel (639, 479): index 2 + 8
    pcmapmask(0x0f);
    pcvideo12write(80, 0xf0);          // pixels (0..3, 1): index 15
    pcvideo12write(38400, 0xff);       // outside video memory: ignored
    pcvideo12write(-1, 0xff);
    pcsetpalreg(10, 77);
    pcsetdac(77, 63, 32, 0);

    scriptscreen s = scriptcapture();
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 480);
    EXPECT_EQ(s.pixels[0], 1);
    EXPECT_EQ(s.pixels[1], 0);
    EXPECT_EQ(s.pixels[640 * 480 - 1], 77);
    EXPECT_EQ(s.pixels[640 + 3], 15);
    EXPECT_EQ(s.pixels[640 + 4], 0);
    EXPECT_EQ(s.rgb[77][0], 255);
    EXPECT_EQ(s.rgb[77][1], 130);
    EXPECT_EQ(s.rgb[77][2], 0);
}

TEST_F(scriptedvideo, ShotsAreIndexedPngsOfTheModesSizeWithTheDacAsPalette)
{
    // The DAC's 0..63 becomes (v * 255 + 31) / 63 in the picture's palette.
    const int conversions[][2] = {{0, 0}, {1, 4}, {2, 8}, {31, 125}, {32, 130}, {62, 251}, {63, 255}};
    pcsetmode(0x13);
    for (int i = 0; i < 7; i++)
        pcsetdac(i, conversions[i][0], conversions[i][0], 63 - conversions[i][0]);
    for (int i = 0; i < 64000; i++)
        pcvideo13[i] = uint8_t(i % 7);
    play("shot " + dir + "/a.png\n");
    pngpicture a = readpng(dir + "/a.png");
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.width, 320u);
    EXPECT_EQ(a.height, 200u);
    EXPECT_EQ(a.depth, 8);
    EXPECT_EQ(a.colourtype, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(a.palette.size(), 256u);
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(a.palette[i].red, conversions[i][1]);
        EXPECT_EQ(a.palette[i].blue, 255 - conversions[i][1]);
    }
    for (int i = 0; i < 64000; i += 997)
        EXPECT_EQ(a.pixels[i], i % 7);

    pcsetmode(0x12);
    pcmapmask(4);
    pcvideo12write(40, 0x80);
    play("shot " + dir + "/b.png\n");
    pngpicture b = readpng(dir + "/b.png");
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.width, 640u);
    EXPECT_EQ(b.height, 480u);
    EXPECT_EQ(b.pixels[320], 4);
    EXPECT_EQ(b.palette[4].red, 170); // EGA red, 42
    EXPECT_EQ(b.palette[4].green, 0);
}

TEST_F(scriptedvideo, ShotIsTakenWhenItsLineIsReached)
{
    pcsetmode(0x13);
    std::string error;
    ASSERT_TRUE(scriptload("shot " + dir + "/before.png\nkey a\nshot " + dir + "/after.png\n", &error)) << error;
    ASSERT_TRUE(pckeywaiting()); // takes the first shot and the key
    pcvideo13[0] = 3;
    pcreadkey();
    pckeywaiting();              // takes the second shot
    EXPECT_EQ(readpng(dir + "/before.png").pixels.at(0), 0);
    EXPECT_EQ(readpng(dir + "/after.png").pixels.at(0), 3);
}

TEST_F(scriptedvideo, TextModeShowsABlankScreen)
{
    scriptscreen s = scriptcapture();
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 400);
    for (uint8_t p : s.pixels)
        ASSERT_EQ(p, 0);
}

TEST_F(scriptedvideo, ShotThatCannotBeWrittenStopsTheScriptNamingItsLine)
{
    std::string error;
    ASSERT_TRUE(scriptload("key a\nshot " + dir + "/missing/x.png\n", &error)) << error;
    pcreadkey();
    ASSERT_TRUE(pckeywaiting());
    pcreadkey();
    try {
        pckeywaiting();
        FAIL() << "no stop";
    } catch (const scriptstop& stop) {
        EXPECT_EQ(stop.code, 4);
        EXPECT_EQ(std::string(stop.what()),
                  "kxplay: line 2: cannot write " + dir + "/missing/x.png: No such file or directory");
    }
    scriptscreen empty;
    EXPECT_FALSE(scriptwritepng(dir + "/empty.png", empty, &error));
    EXPECT_NE(access((dir + "/empty.png").c_str(), F_OK), 0);
}

} // namespace
