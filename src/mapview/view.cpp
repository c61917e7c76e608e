// view.cpp: the zoomed and scrolled map, the pieces and values on it, and the frame.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "mapview/mapview.h"
#include "model/state.h"
#include "screen/datasetfiles.h"
#include "screen/pcx.h"
#include "screen/screen.h"

namespace {

// Writes the w pixels of a picture row, each M times, to the first w * M bytes of to, and
// nothing past them: each pixel a run of 8 bytes (16 from 9 on) that the next one overwrites
// in part, the last few a byte at a time, with M fixed per copy of the loop (bench: createmap).
template <int M>
void widenrow(uint8_t* to, const int8_t* from, int w)
{
    constexpr uint64_t eachbyte = 0x0101010101010101u;
    constexpr int run = M > 8 ? 16 : 8;
    const int fast = w - (run + M - 1) / M; // pixels before it have their whole run in the row
    int x = 0;
    if constexpr (2 * M <= 8 && std::endian::native == std::endian::little) {
        // Two pixels to a store at 3 and 4, where the stores are the cost (bench: createmap x3,
        // x4); the pair is built low byte first, so only where memory keeps that order.
        constexpr uint64_t spread = eachbyte >> (64 - 8 * M); // M bytes of 1
        for (; x < fast; x += 2) {
            const uint64_t pair = uint8_t(from[x]) * spread | (uint8_t(from[x + 1]) * spread) << (8 * M);
            std::memcpy(to + x * M, &pair, 8);
        }
    }
    for (; x < fast; ++x) {
        const uint64_t copies = uint8_t(from[x]) * eachbyte;
        std::memcpy(to + x * M, &copies, 8);
        if constexpr (run == 16)
            std::memcpy(to + x * M + 8, &copies, 8);
    }
    for (; x < w; ++x)
        for (int b = 0; b < M; ++b)
            to[x * M + b] = uint8_t(from[x]);
}

// Magnification 2, the one the board starts at: one two-byte store a pixel, a loop that both
// compilers turn into vector steps, natively and in WebAssembly (bench: createmap x2).
template <>
void widenrow<2>(uint8_t* to, const int8_t* from, int w)
{
    for (int x = 0; x < w; ++x) {
        const uint16_t twice = uint16_t(uint8_t(from[x]) * 0x0101u);
        std::memcpy(to + 2 * x, &twice, 2);
    }
}

void widenrow(uint8_t* to, const int8_t* from, int w, int m)
{
    switch (m) {
    case 2: widenrow<2>(to, from, w); break;
    case 3: widenrow<3>(to, from, w); break;
    case 4: widenrow<4>(to, from, w); break;
    case 5: widenrow<5>(to, from, w); break;
    case 6: widenrow<6>(to, from, w); break;
    case 7: widenrow<7>(to, from, w); break;
    case 8: widenrow<8>(to, from, w); break;
    case 9: widenrow<9>(to, from, w); break;
    default: widenrow<10>(to, from, w); break;
    }
}

// n bytes of a screen row (at most 320) to another row, 16 at a time, the last 16 overlapping
// the ones before: for copies this short the library's copy is slow to start (bench: createmap).
void copyrow(uint8_t* to, const uint8_t* from, int n)
{
    if (n < 16) {
        for (int i = 0; i < n; ++i)
            to[i] = from[i];
        return;
    }
    int i = 0;
    for (; i + 64 <= n; i += 64) {
        std::memcpy(to + i, from + i, 16);
        std::memcpy(to + i + 16, from + i + 16, 16);
        std::memcpy(to + i + 32, from + i + 32, 16);
        std::memcpy(to + i + 48, from + i + 48, 16);
    }
    for (; i + 16 <= n; i += 16)
        std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
}

} // namespace

// An anchor strictly inside the window keeps a sprite of up to 11x11 pixels fully on the
// screen, which is why it is narrower than the view.
bool inpiecewindow(int px, int py, int m)
{
    return mapx < px && px < mapx + 310 / m && mapy < py && py < mapy + 190 / m;
}

void setmagnification(int m)
{
    magnification = std::clamp(m, 1, 10);
    mapxlimit = 320 - 320 / magnification;
    mapylimit = 200 - 200 / magnification;
    mapx = std::clamp(mapx, 0, mapxlimit);
    mapy = std::clamp(mapy, 0, mapylimit);
}

picturepoint picturepointat(int sx, int sy)
{
    return {sx / magnification + mapx, sy / magnification + mapy};
}

void pointerpoint()
{
    const picturepoint p = picturepointat(mousex / 2, mousey);
    truex = p.x;
    truey = p.y;
}

void createmap()
{
    int m = magnification;
    if (m == 1) {
        std::memcpy(bigmap, map, screenbytes);
        return;
    }
    int w = 320 / m, h = 200 / m;
    // The origin is kept within its limits by every command; held to them here as well,
    // so that no read can leave the picture.
    int ox = std::clamp(mapx, 0, 320 - w), oy = std::clamp(mapy, 0, 200 - h);
    // At 3, 6, 7 and 9 the blocks do not fill the screen: the last columns and rows of
    // bigmap are left as the previous view drew them, a strip at the right edge that is meant.
    // Each picture row is widened into the first of its m screen rows, which the other m - 1
    // copy one picture row later, so that no copy waits on the stores just made (bench: createmap).
    for (int y = 0; y < h; ++y) {
        widenrow(&bigmap[y * m * 320], &map[(oy + y) * 320 + ox], w, m);
        if (y > 0)
            for (int a = 1; a < m; ++a)
                copyrow(&bigmap[((y - 1) * m + a) * 320], &bigmap[(y - 1) * m * 320], w * m);
    }
    for (int a = 1; a < m; ++a)
        copyrow(&bigmap[((h - 1) * m + a) * 320], &bigmap[(h - 1) * m * 320], w * m);
}

void drawmap()
{
    std::memcpy(screensafe, bigmap, screenbytes);
}

void drawsprites()
{
    const int m = magnification;
    // The piece window as inclusive bounds of the tables' 16-bit width; a window that no
    // 16-bit point can lie in shows nothing.
    const int xlow = mapx + 1, xhigh = mapx + 310 / m - 1, ylow = mapy + 1, yhigh = mapy + 190 / m - 1;
    if (xlow > xhigh || ylow > yhigh || xlow > INT16_MAX || ylow > INT16_MAX || xhigh < INT16_MIN ||
        yhigh < INT16_MIN)
        return;
    const int16_t left = int16_t(std::max(xlow, INT16_MIN)), right = int16_t(std::min(xhigh, INT16_MAX));
    const int16_t top = int16_t(std::max(ylow, INT16_MIN)), bottom = int16_t(std::min(yhigh, INT16_MAX));
    // Which slots are drawn is found for all of them in one pass, then visited eight at a
    // time, so the empty and out-of-view slots of a large board cost next to nothing (bench:
    // draw, 999 pieces in view). The order of drawing stays the order of the slots.
    static uint8_t shown[maxnoofsprites + 8];
    for (int i = 0; i < maxnoofsprites; ++i) {
        const int16_t x = spritex[i], y = spritey[i];
        shown[i] = uint8_t((spriteon[i] == 1) & (x >= left) & (x <= right) & (y >= top) & (y <= bottom));
    }
    for (int i = 0; i < maxnoofsprites; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, shown + i, 8);
        if (eight == 0)
            continue;
        for (int s = i; s < i + 8; ++s)
            if (shown[s]) // drawasprite skips a type that is no sprite and clips at the edges
                drawasprite((spritex[s] - mapx) * m, (spritey[s] - mapy) * m, object[s]);
    }
}

void drawvalue()
{
    int m = magnification;
    for (int a = 0; a < 100; ++a) {
        int v = value[a];
        if (v < 1 || v > 12 || !inpiecewindow(flagx[a], flagy[a], m))
            continue;
        // The numerals are 10x10 whatever their measured size.
        drawcells((flagx[a] - mapx) * m, (flagy[a] - mapy) * m, spritetable[numeralbase + v], 10, 10);
    }
}

void draw()
{
    mouseoff();
    drawmap();
    if (showchanges == 1)
        drawchanges(); // under the pieces: a mark never hides one
    drawsprites();
    if (showchanges == 1)
        drawchangesover(); // at magnification 1, where the pieces cover the map
    if (printvalue == 1) {
        drawvalue();
        if (showchanges == 1)
            drawnewpiecesover(); // a new piece where a value stands is seen, and framed
    }
    drawtoolbar();
    transfer();
    firstmouse = 0; // the frame copy replaced the screen: there is no cursor to wipe
    updatemouse();
}

// A zoom keeps the origin, so the top-left corner of the view stays on the same point.
void zoomin()
{
    setmagnification(magnification + 1);
    createmap();
    draw();
}

// The wheel's zoom: notches steps in (above 0) or out, keeping the picture point under
// screen pixel (sx, sy) where it is on the screen, as far as the scroll limits allow; at
// magnification 1 the whole picture shows, from (0, 0).
void zoomat(int notches, int sx, int sy)
{
    const picturepoint p = picturepointat(sx, sy);
    setmagnification(magnification + notches);
    mapx = std::clamp(p.x - sx / magnification, 0, mapxlimit);
    mapy = std::clamp(p.y - sy / magnification, 0, mapylimit);
    createmap();
    draw();
}

void zoomout()
{
    setmagnification(magnification - 1); // at 1 the limits, and so the origin, are 0
    createmap();
    draw();
}

void switchmaps()
{
    if (++mapup > maxmaps)
        mapup = 0;
    std::strcpy(pcxname, mapup == 1 ? cleanworldfile : softworldfile);
    viewpcx();
    std::memcpy(map, screensafe, screenbytes);
    createmap();
    draw();
}
