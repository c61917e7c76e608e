// shell_fixture.h: a small board for the shell's tests: rectangles of areas, a made-up sprite table, a scripted user.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "mapview/mapview.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "scratch_folder.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/shell.h"

namespace shelltest {

// The fixture's picture: area 25 left of column 100, area 16 right of it, and border lines
// (128) along column 100 and row 60.
constexpr int borderx = 100, bordery = 60;

// Piece types 1..57 are 8x8 squares of colour 100 + type, so a shot shows where each lies.
constexpr int piecesize = 8;
inline int piececolour(int type)
{
    return 100 + type;
}

// A palette byte above 63 does not survive the flash (its shifts lose the high bits), so
// the fixture plants one to tell afterwards whether a flash ran.
constexpr int flashmarker = 767;

class shellboard : public ::testing::Test {
protected:
    std::optional<kxtest::scratchfolder> scratch;
    std::filesystem::path folder;

    void SetUp() override
    {
        scriptreset();
        resetboard();

        folder = scratch.emplace().path;

        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                borders[y * 320 + x] = uint8_t(x == borderx || y == bordery ? 128 : x < borderx ? 25 : 16);
                map[y * 320 + x] = int8_t(16 + (x + 3 * y) % 64); // a different colour next door
            }
        for (int s = 0; s < spritecount; ++s)
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 16; ++c)
                    spritetable[s][r][c] = -1;
        for (int t = 1; t <= 57; ++t)
            setsprite(t, piecesize, piececolour(t));
        setsprite(0, 4, 15); // the arrow
        setsprite(58, 4, 4); // the delete cursor
        for (int s = 60; s <= 84; ++s)
            setsprite(s, s >= 68 && s <= 79 ? 10 : 8, 7);
        for (int i = 0; i < 768; ++i)
            palette[i] = uint8_t(i % 64);
        printname = 0;
        drawreply = 1; // start-up is over

        mode = 0x13;
        set2gmode();
        regs = palette;
        set2palette();
        palette[flashmarker] = 65;
        createmap();
        draw();
    }

    void TearDown() override { scratch.reset(); }

    // A new board and machine, for a test that plays several cases: keys a case left
    // queued must not reach the next one.
    void fresh()
    {
        TearDown();
        SetUp();
    }

    static void setsprite(int s, int size, int colour)
    {
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                spritetable[s][r][c] = int16_t(colour);
        spritesizex[s] = spritesizey[s] = int16_t(size);
    }

    static void put(int slot, int type, int x, int y)
    {
        object[slot] = int16_t(type);
        spritex[slot] = int16_t(x);
        spritey[slot] = int16_t(y);
        spriteon[slot] = 1;
    }

    static bool flashed() { return palette[flashmarker] != 65; }

    // The view at magnification m with the origin (x, y), as the zoom commands leave it.
    static void view(int m, int x, int y)
    {
        setmagnification(m);
        mapx = x;
        mapy = y;
        createmap();
        draw();
    }

    // Runs the main loop over SCRIPT; the user then quits with Esc, Y. The whole script must
    // have been used by the time the board quits.
    static void play(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(scriptload(script + "\nwait 10\nkey esc\nkey y\n", &error)) << error;
        maininput();
        EXPECT_EQ(scriptpending(), 0) << "the board quit before the script was used up";
    }

    // Runs the main loop over SCRIPT, which must make the board quit by itself.
    static void playtoquit(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(scriptload(script, &error)) << error;
        maininput();
    }
};

// The pointer position (mouse-driver units) over screen pixel (x, y).
inline std::string at(int x, int y)
{
    return std::to_string(2 * x) + " " + std::to_string(y);
}

// A shot read back: width, height and the DAC register of each pixel.
struct picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette; // red, green, blue of each entry
    int at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

struct pngbytes {
    std::string data;
    size_t at = 0;
};

inline void readpngbytes(png_structp png, png_bytep out, png_size_t n)
{
    auto* in = static_cast<pngbytes*>(png_get_io_ptr(png));
    if (in->at + n > in->data.size())
        png_error(png, "short file");
    std::memcpy(out, in->data.data() + in->at, n);
    in->at += n;
}

inline picture readpng(const std::string& path)
{
    pngbytes in;
    {
        std::ifstream f(path, std::ios::binary);
        in.data.assign(std::istreambuf_iterator<char>(f), {});
    }
    picture p;
    if (in.data.empty())
        return p;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return picture{};
    }
    png_set_read_fn(png, &in, readpngbytes);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    p.width = int(png_get_image_width(png, info));
    p.height = int(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int ncolours = 0;
    if (png_get_PLTE(png, info, &colours, &ncolours) & PNG_INFO_PLTE)
        for (int i = 0; i < ncolours; ++i)
            p.palette.insert(p.palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
    png_bytepp rows = png_get_rows(png, info);
    p.pixels.resize(size_t(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(&p.pixels[size_t(y) * p.width], rows[y], size_t(p.width));
    png_destroy_read_struct(&png, &info, nullptr);
    return p;
}

using kxtest::readfile;

inline bool exists(const std::string& name)
{
    return std::filesystem::exists(name);
}

// True when the shot shows the message box with MESSAGE, as the box primitives draw it.
inline bool messageshown(const picture& p, const char* message)
{
    if (p.width != 320)
        return false;
    static uint8_t saved[screenbytes];
    std::memcpy(saved, screensafe, screenbytes);
    drawbox(64, 84, 200, 30);
    std::memset(text, 0, sizeof text);
    std::strncpy(text, message, sizeof text - 1);
    printstring(70, 90, 15);
    bool same = true;
    for (int y = 84; y < 114; ++y)
        for (int x = 64; x < 264; ++x)
            same = same && p.at(x, y) == screensafe[y * 320 + x];
    std::memcpy(screensafe, saved, screenbytes);
    return same;
}

// The box of linesbox for n lines: left, top, width, height.
struct box {
    int left, top, width, height;
};
inline box linesboxof(int n)
{
    const int height = 10 * n + 12;
    return {linesboxleft, (180 - height) / 2, linesboxwidth, height};
}

// Does picture p show linesbox(lines)?
inline bool linesshown(const picture& p, const std::vector<std::string>& lines)
{
    if (p.width != 320)
        return false;
    static uint8_t saved[screenbytes];
    std::memcpy(saved, screensafe, screenbytes);
    linesbox(lines);
    const box b = linesboxof(int(lines.size()));
    bool same = true;
    for (int y = b.top; y < b.top + b.height; ++y)
        for (int x = b.left; x < b.left + b.width; ++x)
            same = same && p.at(x, y) == screensafe[y * 320 + x];
    std::memcpy(screensafe, saved, screenbytes);
    return same;
}

// True when the 8x8 square of the piece of TYPE has its top-left pixel at screen (x, y).
inline bool pieceshown(const picture& p, int type, int x, int y)
{
    for (int r = 0; r < piecesize; ++r)
        for (int c = 0; c < piecesize; ++c)
            if (p.at(x + c, y + r) != piececolour(type))
                return false;
    return true;
}

} // namespace shelltest
