// scripted_video.cpp: the scripted PC's screenshots: the screen as the user sees it, as a PNG (the
// VGA itself is tested in emulated_vga_test.cpp).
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

// Returns ok false when the file can't be opened or libpng gives up part way; otherwise the
// picture is complete. Rows are unpacked at one byte per pixel, so it fits 8-bit indexed files
// such as the shots here.
pngpicture readpng(const std::string& path)
{
    pngpicture p;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return p;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to here, so a damaged file ends up in this branch
    // from whichever read call below failed.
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
    // The entries belong to libpng and go with the read struct, hence the copy.
    if (png_get_PLTE(png, info, &entries, &count))
        p.palette.assign(entries, entries + count);
    p.pixels.resize(size_t(p.width) * p.height);
    for (png_uint_32 y = 0; y < p.height; y++)
        png_read_row(png, p.pixels.data() + size_t(y) * p.width, nullptr);
    // Reads on to the end of the file, so one cut off after its last row still counts as failed.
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
        // mkdtemp writes the name it chose over the X's, so this must be a writable array.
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
        // The keys are never read and the mouse is never polled, so this suits lines that need
        // neither: an unread key would hold back the line after it.
        while (scriptpending() > 0)
            pckeywaiting();
    }
};

TEST_F(scriptedvideo, CaptureIsTheScreenAsTheVgaShowsItWithTheDacIn8Bits)
{
    pcsetmode(0x12);
    pcmapmask(1);
    pcvideo12write(0, 0x80); // pixel (0, 0): colour index 1
    // Planes 1 and 3 together, which give index 2 + 8 = 10.
    pcmapmask(0x0a);
    pcvideo12write(479 * 80 + 79, 0x01); // pixel (639, 479): index 2 + 8
    // The capture holds DAC numbers, after the palette registers: index 10 comes out as 77.
    pcsetpalreg(10, 77);
    pcsetdac(77, 63, 32, 0);

    scriptscreen s = scriptcapture();
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 480);
    EXPECT_EQ(s.pixels[0], 1);
    EXPECT_EQ(s.pixels[1], 0);
    EXPECT_EQ(s.pixels[640 * 480 - 1], 77);
    EXPECT_EQ(s.rgb[77][0], 255);
    // (32 * 255 + 31) / 63 = 130, rounded down.
    EXPECT_EQ(s.rgb[77][1], 130);
    EXPECT_EQ(s.rgb[77][2], 0);

    pcsetmode(0x13);
    pcvideo13[64000 - 1] = 200;
    s = scriptcapture();
    ASSERT_EQ(s.width, 320);
    ASSERT_EQ(s.height, 200);
    EXPECT_EQ(s.pixels[64000 - 1], 200);
}

TEST_F(scriptedvideo, ShotsAreIndexedPngsOfTheModesSizeWithTheDacAsPalette)
{
    // The DAC's 0..63 becomes (v * 255 + 31) / 63 in the picture's palette.
    const int conversions[][2] = {{0, 0}, {1, 4}, {2, 8}, {31, 125}, {32, 130}, {62, 251}, {63, 255}};
    pcsetmode(0x13);
    // Blue runs the other way, so swapped channels would show; the rounding is symmetric, as 1
    // gives 4 and 62 gives 251 = 255 - 4.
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
    // 997 is no multiple of 7, so the samples go through all seven colours and many columns.
    for (int i = 0; i < 64000; i += 997)
        EXPECT_EQ(a.pixels[i], i % 7);

    pcsetmode(0x12);
    pcmapmask(4);
    // Byte 40 of the top row starts at pixel 40 * 8 = 320.
    pcvideo12write(40, 0x80);
    play("shot " + dir + "/b.png\n");
    pngpicture b = readpng(dir + "/b.png");
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.width, 640u);
    EXPECT_EQ(b.height, 480u);
    EXPECT_EQ(b.pixels[320], 4);
    // Entry 4 was set to 32 above; the mode change has put the default colours back.
    EXPECT_EQ(b.palette[4].red, 170); // EGA red, 42
    EXPECT_EQ(b.palette[4].green, 0);
}

TEST_F(scriptedvideo, ShotIsTakenWhenItsLineIsReached)
{
    pcsetmode(0x13);
    std::string error;
    ASSERT_TRUE(scriptload("shot " + dir + "/before.png\nkey a\nshot " + dir + "/after.png\n", &error))
        << error;
    ASSERT_TRUE(pckeywaiting()); // takes the first shot and the key
    // Drawn between the two shots, so only the second may show it.
    pcvideo13[0] = 3;
    pcreadkey();
    // Reading the key starts the quiet count again: 8 polls pass with nothing new, and the ninth
    // takes the line.
    for (int i = 0; i <= scriptquietpolls; i++)
        pckeywaiting(); // the last takes the second shot, the board done with the key
    EXPECT_EQ(readpng(dir + "/before.png").pixels.at(0), 0);
    EXPECT_EQ(readpng(dir + "/after.png").pixels.at(0), 3);
}

TEST_F(scriptedvideo, TextModeShowsABlankScreen)
{
    // The reset in SetUp leaves the PC in text mode, so no mode is set here.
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
    // Nothing has been polled yet, so this read uses up no key of the script: the next poll still
    // finds it waiting.
    pcreadkey();
    ASSERT_TRUE(pckeywaiting());
    pcreadkey();
    // Exactly the quiet polls and no more, so that the stop comes from the poll inside the try.
    for (int i = 0; i < scriptquietpolls; i++)
        pckeywaiting();
    try {
        pckeywaiting();
        FAIL() << "no stop";
    } catch (const scriptstop& stop) {
        EXPECT_EQ(stop.code, 4);
        EXPECT_EQ(std::string(stop.what()),
                  "kxplay: line 2: cannot write " + dir + "/missing/x.png: No such file or directory");
    }
    // A screen without pixels is refused, and no file is left behind.
    scriptscreen empty;
    EXPECT_FALSE(scriptwritepng(dir + "/empty.png", empty, &error));
    EXPECT_NE(access((dir + "/empty.png").c_str(), F_OK), 0);
}

} // namespace
