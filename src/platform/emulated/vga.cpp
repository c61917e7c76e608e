// vga.cpp: the emulated VGA: mode sets with their default colours, the DAC, planar writes.
#include "platform/emulated/vga.h"

#include <cstring>

#include "platform/emulated/modecolours.h"
#include "screen/pc.h"

namespace {

constexpr dactable text64 = modecolours::colours64();
constexpr dactable colours256 = modecolours::colours256();

uint8_t linear[640 * 480]; // the mode 12h screen as vgascreen answers it

} // namespace

uint8_t vgaframe[64000];
uint8_t vgaplanes[4][38400];
constinit std::array<uint8_t, 768> vgadac = text64;
constinit std::array<uint8_t, 16> vgapalreg = modecolours::palregs64;
int vgamode = 3;
int vgamask = 15;
void (*vgablockhook)() = nullptr;
void (*vgamodehook)() = nullptr;

uint8_t* const pcvideo13 = vgaframe;

// ---- The PC services ------------------------------------------------------------------------

void pcsetmode(int mode)
{
    // Modes other than the two graphics modes are text modes here: nothing the board draws
    // shows in them, so only the mode number matters (the one found at start is restored).
    vgamode = mode & 0xFF;
    std::memset(vgaframe, 0, sizeof vgaframe);
    std::memset(vgaplanes, 0, sizeof vgaplanes);
    vgamask = 15;
    vgadac = vgamode == 0x13 ? colours256 : text64;
    vgapalreg = vgamode == 0x13 ? modecolours::palregs256 : modecolours::palregs64;
    if (vgamodehook)
        vgamodehook();
}

int pcgetmode()
{
    return vgamode;
}

void pcsetdacblock(const uint8_t* rgb)
{
    if (!rgb)
        return;
    std::array<uint8_t, 768> next;
    for (int i = 0; i < 768; i++)
        next[size_t(i)] = rgb[i] & 63;
    if (next == vgadac)
        return;
    if (vgablockhook)
        vgablockhook();
    vgadac = next;
}

void pcgetdacblock(uint8_t* rgb)
{
    std::memcpy(rgb, vgadac.data(), vgadac.size());
}

void pcsetdac(int reg, int red, int green, int blue)
{
    if (reg < 0 || reg > 255)
        return;
    vgadac[size_t(reg) * 3] = uint8_t(red & 63);
    vgadac[size_t(reg) * 3 + 1] = uint8_t(green & 63);
    vgadac[size_t(reg) * 3 + 2] = uint8_t(blue & 63);
}

void pcsetpalreg(int reg, int value)
{
    if (reg < 0 || reg > 15)
        return;
    vgapalreg[size_t(reg)] = uint8_t(value);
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

// ---- The machine --------------------------------------------------------------------------

void vgareset()
{
    pcsetmode(3); // what the BIOS does at power-on
}

int vgawidth()
{
    return vgamode == 0x13 ? 320 : vgamode == 0x12 ? 640 : 0;
}

int vgaheight()
{
    return vgamode == 0x13 ? 200 : vgamode == 0x12 ? 480 : 0;
}

const uint8_t* vgascreen()
{
    if (vgamode == 0x13)
        return vgaframe;
    if (vgamode != 0x12)
        return linear; // no pixels to read
    uint8_t* out = linear;
    for (int off = 0; off < 38400; off++) {
        int b0 = vgaplanes[0][off], b1 = vgaplanes[1][off], b2 = vgaplanes[2][off], b3 = vgaplanes[3][off];
        for (int bit = 7; bit >= 0; bit--)
            *out++ = vgapalreg[size_t(((b0 >> bit) & 1) | ((b1 >> bit) & 1) << 1 | ((b2 >> bit) & 1) << 2 |
                                      ((b3 >> bit) & 1) << 3)];
    }
    return linear;
}

int vgaintensity(int value)
{
    return ((value & 63) * 255 + 31) / 63;
}
