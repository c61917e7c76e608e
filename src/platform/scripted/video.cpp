// video.cpp: the scripted PC's VGA: video memory of both modes, the DAC, palette registers, map mask.
#include <array>
#include <cstring>

#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"
#include "screen/pc.h"

namespace {

using dactable = std::array<uint8_t, 768>;

// The colours a mode set loads, as a VGA BIOS does: the 16 EGA colours, 16 greys, then 216
// colours in three intensities (full, medium, low), each in three saturations, each a walk
// of 24 hues around the colour wheel, and 8 blacks. Every mode gets the same set, so in the
// 16-colour mode registers 0..15 hold the EGA colours the identity palette registers show.
constexpr uint8_t egacolours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};
constexpr uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Five steps from the weakest to the strongest component of one intensity and saturation.
constexpr uint8_t huelevels[9][5] = {
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}, // full intensity
    {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28}, // medium
    {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}, // low
};

// Hue h (0..23) of the walk blue, magenta, red, yellow, green, cyan, back to blue: the level
// index (0..4) of red, green and blue.
constexpr void hue(int h, int out[3])
{
    int side = h / 4, step = h % 4;     // six sides of four steps
    int up = step, down = 4 - step;     // a component rising or falling along the side
    switch (side) {
    case 0: out[0] = up;   out[1] = 0;    out[2] = 4;    break; // blue to magenta
    case 1: out[0] = 4;    out[1] = 0;    out[2] = down; break; // magenta to red
    case 2: out[0] = 4;    out[1] = up;   out[2] = 0;    break; // red to yellow
    case 3: out[0] = down; out[1] = 4;    out[2] = 0;    break; // yellow to green
    case 4: out[0] = 0;    out[1] = 4;    out[2] = up;   break; // green to cyan
    default: out[0] = 0;   out[1] = down; out[2] = 4;    break; // cyan to blue
    }
}

constexpr dactable makedefaultdac()
{
    dactable t{};
    for (int i = 0; i < 16; i++)
        for (int c = 0; c < 3; c++)
            t[i * 3 + c] = egacolours[i][c];
    for (int i = 0; i < 16; i++)
        for (int c = 0; c < 3; c++)
            t[(16 + i) * 3 + c] = greys[i];
    for (int set = 0; set < 9; set++)
        for (int h = 0; h < 24; h++) {
            int level[3] = {};
            hue(h, level);
            int reg = 32 + set * 24 + h;
            for (int c = 0; c < 3; c++)
                t[reg * 3 + c] = huelevels[set][level[c]];
        }
    return t; // registers 248..255 stay black
}

constexpr dactable defaultdac = makedefaultdac();

uint8_t video13[64000];              // mode 13h frame, y*320 + x
uint8_t planes[4][38400];            // mode 12h planes, y*80 + x/8, bit 7 leftmost
dactable dac = defaultdac;           // 6-bit intensities, red, green, blue per register
uint8_t palreg[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
int mapmask = 0x0f;                  // planes a mode-12h write lands in
int currentmode = 3;                 // the BIOS data byte: text mode until the board sets one

void clearmemory()
{
    std::memset(video13, 0, sizeof video13);
    std::memset(planes, 0, sizeof planes);
}

void defaultregisters()
{
    dac = defaultdac;
    for (int i = 0; i < 16; i++)
        palreg[i] = uint8_t(i);
    mapmask = 0x0f;
}

} // namespace

uint8_t* const pcvideo13 = video13;

void pcsetmode(int mode)
{
    // Modes other than the two graphics modes are text modes here: nothing the board draws
    // shows in them, so only the mode number matters (the one found at start is restored).
    currentmode = mode & 0xff;
    clearmemory();
    defaultregisters();
}

int pcgetmode()
{
    return currentmode;
}

void pcsetdacblock(const uint8_t* rgb)
{
    if (!rgb)
        return;
    for (int i = 0; i < 768; i++)
        dac[i] = rgb[i] & 0x3f;
}

void pcsetdac(int reg, int red, int green, int blue)
{
    if (reg < 0 || reg > 255)
        return;
    dac[reg * 3] = uint8_t(red & 0x3f);
    dac[reg * 3 + 1] = uint8_t(green & 0x3f);
    dac[reg * 3 + 2] = uint8_t(blue & 0x3f);
}

void pcsetpalreg(int reg, int value)
{
    if (reg < 0 || reg > 15)
        return;
    palreg[reg] = uint8_t(value);
}

void pcmapmask(int mask)
{
    mapmask = mask & 0x0f;
}

void pcvideo12write(int offset, uint8_t byte)
{
    if (offset < 0 || offset >= 38400)
        return;
    for (int p = 0; p < 4; p++)
        if (mapmask & (1 << p))
            planes[p][offset] = byte;
}

void videoreset()
{
    currentmode = 3;
    clearmemory();
    defaultregisters();
}

const uint8_t* scriptdac()
{
    return dac.data();
}

const uint8_t* scriptplane(int plane)
{
    return plane >= 0 && plane < 4 ? planes[plane] : nullptr;
}

int scriptpalreg(int reg)
{
    return reg >= 0 && reg < 16 ? palreg[reg] : -1;
}

int scriptmapmask()
{
    return mapmask;
}
