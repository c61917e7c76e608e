// sprites.cpp: the sprite table, its file, the derived sizes and the plain sprite drawer.
#include <algorithm>
#include <cstring>

#include "mapview/mapview.h"
#include "screen/datafile.h"
#include "screen/datasetfiles.h"
#include "screen/intreader.h"
#include "screen/screen.h"

int16_t spritetable[spritecount][16][16];
int16_t spritesizex[1000];
int16_t spritesizey[1000];

namespace {

constexpr int spritecells = spritecount * 16 * 16; // 25,600 numbers in the sprite file

// Width: the first transparent cell of the row-by-row visit that lies past column 0.
// Height: the first row from row 1 on whose column-0 cell is transparent. A size of 0
// means "not found yet", which is why column 0 and row 0 never fix a size; the sprite
// designer relies on exactly this when drawing w x h blocks with a transparent margin.
void derivesize(int s)
{
    spritesizex[s] = 0;
    spritesizey[s] = 0;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c)
            if (spritetable[s][r][c] == -1 && spritesizex[s] == 0)
                spritesizex[s] = int16_t(c);
        if (spritetable[s][r][0] == -1 && spritesizey[s] == 0)
            spritesizey[s] = int16_t(r);
    }
}

} // namespace

void loadspritetable()
{
    // A missing file reads nothing; a short or damaged one stops at the first number that
    // cannot be read. Cells not read keep what they held.
    static int32_t numbers[spritecells];
    int count = readintegerfile(datafilepath(spritefile).c_str(), numbers, spritecells);
    int16_t* cells = &spritetable[0][0][0];
    for (int i = 0; i < count; ++i)
        cells[i] = int16_t(numbers[i]); // the low 16 bits, as a 16-bit cell holds them

    // Colour 0 cannot be drawn from a sprite: 0 is what an unread cell holds.
    for (int i = 0; i < spritecells; ++i)
        if (cells[i] == 0)
            cells[i] = 128;

    for (int s = 0; s < spritecount; ++s)
        derivesize(s);

    // The turn-report and credits icons are whole 16x16 squares with no margin to measure.
    spritesizex[turnreporticon] = spritesizey[turnreporticon] = 16;
    spritesizex[creditsicon] = spritesizey[creditsicon] = 16;
}

spritesize drawnsize(int sprite)
{
    if (sprite < 0 || sprite >= spritecount)
        return {0, 0};
    return {std::clamp<int>(spritesizex[sprite], 0, 16), std::clamp<int>(spritesizey[sprite], 0, 16)};
}

void drawasprite(int x, int y, int sprite)
{
    if (sprite < 0 || sprite >= spritecount)
        return; // a piece type from a game file that no sprite shows
    const spritesize size = drawnsize(sprite);
    drawcells(x, y, spritetable[sprite], size.w, size.h);
}

namespace {

// hidden[w][c] is -1 for the columns c >= w that a block of width w leaves out, 0 for the
// columns it draws: or-ed into a row of cells, it makes the left-out cells transparent.
struct columnmasks {
    int16_t m[17][16];
    constexpr columnmasks() : m()
    {
        for (int w = 0; w <= 16; ++w)
            for (int c = 0; c < 16; ++c)
                m[w][c] = c < w ? 0 : -1;
    }
};
constexpr columnmasks hidden;

// One row of cells onto 16 bytes of the back buffer: every cell that is not transparent
// once the left-out columns are made so. All 16 lanes at once, the transparent ones putting
// back the byte that was there, because a frame lays down some 1,550 such rows (bench: draw).
inline void blendrow(uint8_t* to, const int16_t* cells, const int16_t* leftout)
{
    int16_t transparent[16];
    for (int c = 0; c < 16; ++c)
        transparent[c] = int16_t(-int((cells[c] | leftout[c]) == -1));
    int8_t clear[16]; // narrowed through a clamp (a no-op on 0 and -1): the form that stays fast
    for (int c = 0; c < 16; ++c)
        clear[c] = int8_t(std::clamp<int16_t>(transparent[c], -128, 127));
    uint8_t was[16], now[16];
    std::memcpy(was, to, 16);
    for (int c = 0; c < 16; ++c)
        now[c] = uint8_t((was[c] & clear[c]) | (uint8_t(cells[c]) & ~clear[c]));
    std::memcpy(to, now, 16);
}

} // namespace

void drawcells(int x, int y, const int16_t (*cells)[16], int w, int h)
{
    w = std::clamp(w, 0, 16);
    h = std::clamp(h, 0, 16);
    // A block whose 16 columns and h rows lie on the screen is drawn a row at a time; one at
    // an edge pixel by pixel, each pixel kept to the screen.
    if (x >= 0 && x + 16 <= 320 && y >= 0 && y + h <= 200) {
        for (int r = 0; r < h; ++r)
            blendrow(&screensafe[(y + r) * 320 + x], cells[r], hidden.m[w]);
        return;
    }
    for (int r = 0; r < h; ++r) {
        int py = y + r;
        if (py < 0 || py > 199)
            continue;
        for (int c = 0; c < w; ++c) {
            int px = x + c;
            int16_t cell = cells[r][c];
            if (cell != -1 && px >= 0 && px <= 319)
                screensafe[py * 320 + px] = uint8_t(cell);
        }
    }
}

void resetsprites()
{
    std::memset(spritetable, 0, sizeof spritetable);
    std::memset(spritesizex, 0, sizeof spritesizex);
    std::memset(spritesizey, 0, sizeof spritesizey);
}

void resetmapview()
{
    resetsprites();
    resetcursor();
    resetmarks();
    resetpan();
}
