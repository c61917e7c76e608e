// picture.cpp: the emulated VGA through the DAC as a screen's pixels, and change tracking.
#include "platform/emulated/picture.h"

#include <algorithm>
#include <cstring>

// What the screen shows: copies of the state at the last present.
static uint8_t shownframe[64000];
static uint8_t shownplanes[4][38400];
static std::array<uint8_t, 768> showndac;
static std::array<uint8_t, 16> shownpalreg;
static int shownmode = -1; // nothing shown yet
static bool touched;       // the screen wants the picture again
static bool blockpending;  // a palette block has arrived that is not yet shown
static void (*holdhook)();

// The DAC's colours as 0xAARRGGBB.
static void dacargb(uint32_t lut[256])
{
    for (int i = 0; i < 256; i++) {
        const uint8_t* c = vgadac.data() + i * 3;
        lut[i] = 0xFF000000u | uint32_t(vgaintensity(c[0])) << 16 | uint32_t(vgaintensity(c[1])) << 8 |
                 uint32_t(vgaintensity(c[2]));
    }
}

// Every pixel of rows y0 to y1 (not included) of the screen through the DAC, to put(index,
// 0xAARRGGBB), the index counted from the screen's first pixel.
template <typename Put>
static void eachpixel(Put put, int y0, int y1)
{
    const int w = vgawidth();
    y0 = std::max(y0, 0);
    y1 = std::min(y1, vgaheight());
    if (w == 0 || y1 <= y0)
        return;
    uint32_t lut[256];
    dacargb(lut);
    const uint8_t* screen = vgascreen();
    for (int i = y0 * w, n = y1 * w; i < n; i++)
        put(i, lut[screen[i]]);
}

void picturergb(uint32_t* out)
{
    eachpixel([out](int i, uint32_t c) { out[i] = c; }, 0, vgaheight());
}

void picturergba(uint8_t* out, int y0, int y1)
{
    eachpixel(
        [out](int i, uint32_t c) {
            uint8_t* p = out + size_t(i) * 4;
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c), p[3] = 255;
        },
        y0, y1);
}

// Are the n bytes at a and those at b the same? A block of 64 at a time, eight by eight: the
// screen is compared with the one shown at every poll, and where the C library compares a
// byte at a time (the web build's) a screen that did not change cost a scan of every byte,
// several times a frame.
static bool samebytes(const void* a, const void* b, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(a);
    const auto* q = static_cast<const uint8_t*>(b);
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        uint64_t diff = 0;
        for (size_t k = i; k < i + 64; k += 8) {
            uint64_t x, y;
            memcpy(&x, p + k, 8);
            memcpy(&y, q + k, 8);
            diff |= x ^ y;
        }
        if (diff != 0)
            return false;
    }
    return memcmp(p + i, q + i, n - i) == 0;
}

bool picturechanged()
{
    if (touched || vgamode != shownmode)
        return true;
    if (vgamode == 0x13)
        return vgadac != showndac || !samebytes(vgaframe, shownframe, sizeof shownframe);
    if (vgamode == 0x12)
        return vgadac != showndac || vgapalreg != shownpalreg ||
               !samebytes(vgaplanes, shownplanes, sizeof shownplanes);
    return false; // the text mode shows black whatever it holds
}

void picturechangedrows(int* y0, int* y1)
{
    int h = vgaheight();
    *y0 = 0;
    *y1 = h;
    if (touched || vgamode != shownmode || vgadac != showndac ||
        (vgamode == 0x12 && vgapalreg != shownpalreg))
        return;
    auto differs = [](int y) {
        if (vgamode == 0x13)
            return !samebytes(vgaframe + y * 320, shownframe + y * 320, 320);
        for (int p = 0; p < 4; p++)
            if (!samebytes(vgaplanes[p] + y * 80, shownplanes[p] + y * 80, 80))
                return true;
        return false;
    };
    while (*y0 < h && !differs(*y0))
        ++*y0;
    while (*y1 > *y0 && !differs(*y1 - 1))
        --*y1;
}

void picturemarkshown()
{
    if (vgamode == 0x13)
        memcpy(shownframe, vgaframe, sizeof shownframe);
    else if (vgamode == 0x12)
        memcpy(shownplanes, vgaplanes, sizeof shownplanes);
    showndac = vgadac;
    shownpalreg = vgapalreg;
    shownmode = vgamode;
    touched = false;
    blockpending = false;
}

void picturetouch()
{
    touched = true;
}

// A block that changes the DAC is about to land: the one before it is shown first if it
// never was.
static void blockarrives()
{
    if (blockpending && vgadac != showndac && holdhook)
        holdhook();
    blockpending = true;
}

static void modeset()
{
    blockpending = false;
}

void pictureholdeach(void (*hold)())
{
    holdhook = hold;
    blockpending = false;
    vgablockhook = hold ? blockarrives : nullptr;
    vgamodehook = hold ? modeset : nullptr;
}
