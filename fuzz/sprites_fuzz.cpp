// sprites_fuzz.cpp: any bytes as the sprite file; the cells must be those of the integer
// rules (0 turned into 128), the sizes those of the derivation rule within 0..16, and every
// sprite, and numbers that are no sprite, drawn at the picture's edges without a write
// outside the back buffer.
#include <cstring>

#include "fuzzsupport.h"
#include "mapview/mapview.h"
#include "screen/screen.h"

namespace {

constexpr int cells = spritecount * 256;

// The size rule as written: width is the first transparent cell past column 0 in a
// row-by-row visit, height the first row from 1 on whose column-0 cell is transparent.
void referencesize(const int16_t (*s)[16], int& w, int& h)
{
    w = h = 0;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c)
            if (s[r][c] == -1 && w == 0)
                w = c;
        if (s[r][0] == -1 && h == 0)
            h = r;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::enterworkfolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writebytes("spvurn.spt", data, size);
    resetmapview();
    loadspritetable();

    const std::vector<int32_t> want = fuzz::referenceintegers(data, size, cells);
    const int16_t* got = &spritetable[0][0][0];
    for (int i = 0; i < cells; ++i) {
        int16_t expected = i < int(want.size()) ? int16_t(uint16_t(uint32_t(want[i]))) : 0;
        if (expected == 0)
            expected = 128;
        if (got[i] != expected)
            fuzz::fail("sprites: cell differs", i, got[i]);
    }
    for (int s = 0; s < spritecount; ++s) {
        int w, h;
        referencesize(spritetable[s], w, h);
        if (s == 83 || s == 84)
            w = h = 16;
        if (spritesizex[s] != w || spritesizey[s] != h)
            fuzz::fail("sprites: size differs from the rule", s, spritesizex[s] * 100 + spritesizey[s]);
    }

    // Every sprite and some numbers that are none, at the corners and edges and beyond.
    const int points[][2] = {{0, 0},     {-8, -8},   {312, 192}, {315, 195}, {-15, 100},
                             {160, -15}, {319, 199}, {-16, -16}, {320, 200}, {-30000, 30000}};
    for (int s = -2; s < spritecount + 2; ++s)
        for (const auto& p : points)
            drawasprite(p[0], p[1], s);
    drawasprite(10, 10, 32767);
    drawasprite(10, 10, -32768);
    return 0;
}
