// pagetext.cpp: text written into the planes of mode 12h, each character a whole byte of a row
// (eight pixels), so that a write sets all four planes of its cell at once.
#include "screen/pagetext.h"

#include <cstdint>

#include "screen/pc.h"

namespace {

constexpr int columns = 80; // bytes of a row: 640 pixels
constexpr int rows = 480;
constexpr int band = 6; // rows of the band above and below the characters

// The page's darkest and lightest colours by the DAC (the page's own 16).
void extremes(int& dark, int& light)
{
    uint8_t dac[768];
    pcgetdacblock(dac);
    int least = 1000, most = -1;
    for (int i = 0; i < 16; ++i) {
        const int sum = dac[3 * i] + dac[3 * i + 1] + dac[3 * i + 2];
        if (sum < least)
            least = sum, dark = i;
        if (sum > most)
            most = sum, light = i;
    }
}

// Row y's byte at column c: the bits of the colour's planes set where bits is, the others clear.
void write(int y, int c, uint8_t bits, int colour, int ground)
{
    const int offset = y * columns + c;
    for (int plane = 0; plane < 4; ++plane) {
        const int bit = 1 << plane;
        const uint8_t on = (colour & bit ? bits : 0) | (ground & bit ? uint8_t(~bits) : 0);
        pcmapmask(bit);
        pcvideo12write(offset, on);
    }
}

} // namespace

void pageline(int top, const std::string& line)
{
    if (top < 0 || top + 8 + 2 * band > rows)
        return;
    const int n = line.size() + 2 > std::size_t(columns) ? columns - 2 : int(line.size());
    const int first = (columns - n) / 2;
    int dark = 0, light = 15;
    extremes(dark, light);
    for (int y = top; y < top + 8 + 2 * band; ++y)
        for (int c = first - 1; c <= first + n; ++c) {
            const int r = y - top - band;
            const int i = c - first;
            const auto code = static_cast<unsigned char>(i >= 0 && i < n ? line[std::size_t(i)] : ' ');
            write(y, c, r >= 0 && r < 8 && code < 128 ? pcfont[code][r] : 0, light, dark);
        }
}
