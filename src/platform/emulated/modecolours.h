// modecolours.h: the colours and palette registers a mode set loads, as a VGA BIOS does.
#pragma once

#include <array>
#include <cstdint>

using dactable = std::array<uint8_t, 768>;   // red, green, blue of registers 0..255, 0..63
using palregtable = std::array<uint8_t, 16>; // the DAC register each of the 16 colours shows

namespace modecolours {

constexpr void setrgb(dactable& dac, int reg, int r, int g, int b)
{
    dac[size_t(reg) * 3] = uint8_t(r);
    dac[size_t(reg) * 3 + 1] = uint8_t(g);
    dac[size_t(reg) * 3 + 2] = uint8_t(b);
}

// The 256-colour mode's set: the sixteen text colours, a grey ramp, nine hue wheels of 24
// colours (three intensities, each at three saturations), eight blacks.
constexpr dactable colours256()
{
    // Five steps from the low to the high component of one intensity and saturation.
    constexpr uint8_t wheellevels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}, // full intensity
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28}, // medium
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}, // low
    };
    constexpr uint8_t greyramp[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    dactable dac{};
    for (int i = 0; i < 16; i++) {
        int lo = (i & 8) ? 21 : 0;
        int r = ((i & 4) ? 42 : 0) + lo, g = ((i & 2) ? 42 : 0) + lo, b = ((i & 1) ? 42 : 0) + lo;
        if (i == 6)
            g = 21; // brown, not dark yellow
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
            int up = l[k], down = l[4 - k], r = 0, g = 0, b = 0;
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
    return dac; // registers 248..255 stay black
}

// The 16-colour and text modes' set: registers 0..63 hold the 64 colours of two bits per
// component (bits 2, 1, 0 the strong red, green, blue; bits 5, 4, 3 the weak ones), the
// rest are black.
constexpr dactable colours64()
{
    dactable dac{};
    for (int i = 0; i < 64; i++)
        setrgb(dac, i, ((i >> 2) & 1) * 42 + ((i >> 5) & 1) * 21, ((i >> 1) & 1) * 42 + ((i >> 4) & 1) * 21,
               (i & 1) * 42 + ((i >> 3) & 1) * 21);
    return dac;
}

// Palette registers of the 256-colour mode: each colour shows its own register.
constexpr palregtable palregs256 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Palette registers of the 16-colour and text modes: the sixteen text colours taken from the
// 64-colour set (brown is 20, the bright colours 56..63).
constexpr palregtable palregs64 = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

} // namespace modecolours
