// vga.cpp: the emulated VGA: mode sets with their default colours, DAC, planes, change tracking.
#include "platform/sdl/vga.h"

#include <cstring>

#include "screen/pc.h"

uint8_t vgaframe[64000];
uint8_t vgaplanes[4][38400];
uint8_t vgadac[768];
uint8_t vgapalreg[16];
int vgamode = 3;
int vgamask = 15;
void (*vgaholdhook)() = nullptr;

uint8_t* const pcvideo13 = vgaframe;

// What the window shows: copies of the state at the last present.
static uint8_t shownframe[64000];
static uint8_t shownplanes[4][38400];
static uint8_t showndac[768];
static uint8_t shownpalreg[16];
static int shownmode = -1;             // nothing shown yet
static bool touched;                   // the window wants the picture again
static bool blockpending;              // a palette block has arrived that is not yet shown

// ---- Default colours of a mode set -----------------------------------------------------------

// Levels of the 24-colour hue wheel of the 256-colour default palette: three intensities
// (full, 28, 16), each at three saturations, five steps from the low to the high component.
static const uint8_t wheellevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// The sixteen-step grey ramp of registers 16..31.
static const uint8_t greyramp[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Palette registers after a 16-colour mode set: the sixteen text colours taken from the
// 64-colour table (brown is 20, the bright colours 56..63).
static const uint8_t defaultpalreg[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

static void setrgb(uint8_t* dac, int reg, int r, int g, int b)
{
    dac[reg * 3] = uint8_t(r);
    dac[reg * 3 + 1] = uint8_t(g);
    dac[reg * 3 + 2] = uint8_t(b);
}

// The 256-colour default: the sixteen text colours, a grey ramp, nine hue wheels, black.
static void default256(uint8_t* dac)
{
    memset(dac, 0, 768);
    for (int i = 0; i < 16; i++) {
        int lo = (i & 8) ? 21 : 0;
        int r = ((i & 4) ? 42 : 0) + lo, g = ((i & 2) ? 42 : 0) + lo, b = ((i & 1) ? 42 : 0) + lo;
        if (i == 6)
            g = 21;                    // brown, not dark yellow
        setrgb(dac, i, r, g, b);
    }
    for (int i = 0; i < 16; i++)
        setrgb(dac, 16 + i, greyramp[i], greyramp[i], greyramp[i]);
    for (int w = 0; w < 9; w++) {
        const uint8_t* l = wheellevels[w];
        // Around the wheel from blue: red rises, blue falls, green rises, red falls, blue
        // rises, green falls; each leg four steps.
        for (int s = 0; s < 24; s++) {
            int leg = s / 4, k = s % 4;
            int up = l[k], down = l[4 - k], r, g, b;
            switch (leg) {
            case 0: r = up, g = l[0], b = l[4]; break;
            case 1: r = l[4], g = l[0], b = down; break;
            case 2: r = l[4], g = up, b = l[0]; break;
            case 3: r = down, g = l[4], b = l[0]; break;
            case 4: r = l[0], g = l[4], b = up; break;
            default: r = l[0], g = down, b = l[4]; break;
            }
            setrgb(dac, 32 + w * 24 + s, r, g, b);
        }
    }
}

// The 16-colour (and text) default: registers 0..63 hold the 64 colours of two bits per
// component (bits 2, 1, 0 the strong red, green, blue; bits 5, 4, 3 the weak ones).
static void default64(uint8_t* dac)
{
    memset(dac, 0, 768);
    for (int i = 0; i < 64; i++)
        setrgb(dac, i, ((i >> 2) & 1) * 42 + ((i >> 5) & 1) * 21,
               ((i >> 1) & 1) * 42 + ((i >> 4) & 1) * 21, (i & 1) * 42 + ((i >> 3) & 1) * 21);
}

// ---- The PC services ------------------------------------------------------------------------

void pcsetmode(int mode)
{
    vgamode = mode & 0xFF;
    memset(vgaframe, 0, sizeof vgaframe);
    memset(vgaplanes, 0, sizeof vgaplanes);
    vgamask = 15;
    if (vgamode == 0x13) {
        default256(vgadac);
        for (int i = 0; i < 16; i++)
            vgapalreg[i] = uint8_t(i);
    } else {
        default64(vgadac);
        memcpy(vgapalreg, defaultpalreg, sizeof vgapalreg);
    }
    blockpending = false;              // the mode's own colours are not a palette to hold
}

int pcgetmode()
{
    return vgamode;
}

void pcsetdacblock(const uint8_t* rgb)
{
    uint8_t next[768];
    for (int i = 0; i < 768; i++)
        next[i] = rgb[i] & 63;
    if (memcmp(next, vgadac, sizeof next) == 0)
        return;
    if (blockpending && memcmp(vgadac, showndac, sizeof showndac) != 0 && vgaholdhook)
        vgaholdhook();
    memcpy(vgadac, next, sizeof next);
    blockpending = true;
}

void pcsetdac(int reg, int red, int green, int blue)
{
    if (reg < 0 || reg > 255)
        return;
    setrgb(vgadac, reg, red & 63, green & 63, blue & 63);
}

void pcsetpalreg(int reg, int value)
{
    if (reg < 0 || reg > 15)
        return;
    vgapalreg[reg] = uint8_t(value);
}

void pcmapmask(int mask)
{
    vgamask = mask & 15;
}

void pcvideo12write(int offset, uint8_t byte)
{
    if (offset < 0 || offset >= 38400)
        return;
    for (int p = 0; p < 4; p++)
        if (vgamask & (1 << p))
            vgaplanes[p][offset] = byte;
}

// ---- Showing it ----------------------------------------------------------------------------

int vgawidth()
{
    return vgamode == 0x13 ? 320 : vgamode == 0x12 ? 640 : 0;
}

int vgaheight()
{
    return vgamode == 0x13 ? 200 : vgamode == 0x12 ? 480 : 0;
}

int vgaintensity(int value)
{
    return ((value & 63) * 255 + 31) / 63;
}

static uint32_t dacpixel(int reg)
{
    const uint8_t* c = vgadac + reg * 3;
    return 0xFF000000u | uint32_t(vgaintensity(c[0])) << 16 | uint32_t(vgaintensity(c[1])) << 8 |
           uint32_t(vgaintensity(c[2]));
}

void vgarender(uint32_t* out)
{
    if (vgamode == 0x13) {
        uint32_t lut[256];
        for (int i = 0; i < 256; i++)
            lut[i] = dacpixel(i);
        for (int i = 0; i < 64000; i++)
            out[i] = lut[vgaframe[i]];
    } else if (vgamode == 0x12) {
        uint32_t lut[16];
        for (int i = 0; i < 16; i++)
            lut[i] = dacpixel(vgapalreg[i]);
        for (int off = 0; off < 38400; off++) {
            int b0 = vgaplanes[0][off], b1 = vgaplanes[1][off], b2 = vgaplanes[2][off],
                b3 = vgaplanes[3][off];
            for (int bit = 7; bit >= 0; bit--)
                *out++ = lut[((b0 >> bit) & 1) | ((b1 >> bit) & 1) << 1 | ((b2 >> bit) & 1) << 2 |
                             ((b3 >> bit) & 1) << 3];
        }
    }
}

bool vgachanged()
{
    if (touched || vgamode != shownmode)
        return true;
    if (vgamode == 0x13)
        return memcmp(vgadac, showndac, sizeof showndac) != 0 ||
               memcmp(vgaframe, shownframe, sizeof shownframe) != 0;
    if (vgamode == 0x12)
        return memcmp(vgadac, showndac, sizeof showndac) != 0 ||
               memcmp(vgapalreg, shownpalreg, sizeof shownpalreg) != 0 ||
               memcmp(vgaplanes, shownplanes, sizeof shownplanes) != 0;
    return false;                      // the text mode shows black whatever it holds
}

void vgamarkshown()
{
    if (vgamode == 0x13)
        memcpy(shownframe, vgaframe, sizeof shownframe);
    else if (vgamode == 0x12)
        memcpy(shownplanes, vgaplanes, sizeof shownplanes);
    memcpy(showndac, vgadac, sizeof showndac);
    memcpy(shownpalreg, vgapalreg, sizeof shownpalreg);
    shownmode = vgamode;
    touched = false;
    blockpending = false;
}

void vgatouch()
{
    touched = true;
}
