// pcx320.cpp: the reader of the 320x200 256-colour pictures (world pictures, area index).
#include <cstdio>
#include <cstring>

#include "screen/datafile.h"
#include "screen/pcx.h"
#include "screen/screen.h"

namespace {

constexpr int headerbytes = 128;

// The run-length stream after the header, decoded into out. next() gives the next byte of
// the file or -1 at its end. The decoder knows nothing of rows: a run carries on into the
// next row. It stops at the 64,000th pixel, so the palette block that follows the picture
// is never read, and a run longer than the pixels left is cut there. Pixels a short file
// does not reach are left 0, so a missing picture is plain black (and, as an area index, no
// area at all) instead of whatever the buffer held before.
template <class Next>
int decode(Next next, uint8_t* out)
{
    std::memset(out, 0, screenbytes);
    for (int i = 0; i < headerbytes; ++i)
        if (next() < 0)
            return 0;
    int at = 0;
    while (at < screenbytes) {
        int b = next();
        if (b < 0)
            break;
        if (b < 192) {
            out[at++] = uint8_t(b);
            continue;
        }
        int v = next();
        if (v < 0)
            break;
        for (int n = b - 192; n > 0 && at < screenbytes; --n)
            out[at++] = uint8_t(v);
    }
    return at;
}

} // namespace

int decodepcx320(const uint8_t* data, std::size_t size, uint8_t* out)
{
    std::size_t at = 0;
    return decode([&]() { return at < size ? int(data[at++]) : -1; }, out);
}

void viewpcx()
{
    char name[sizeof pcxname + 1];
    std::memcpy(name, pcxname, sizeof pcxname);
    name[sizeof pcxname] = 0;
    std::FILE* f = opendatafile(name);
    if (!f) {
        decodepcx320(nullptr, 0, screensafe);
        return;
    }
    decode([f]() { return std::getc(f); }, screensafe);
    std::fclose(f);
}

namespace {

void loadpicture(const char* name, void* into)
{
    std::size_t n = 0;
    for (; n + 1 < sizeof pcxname && name[n]; ++n)
        pcxname[n] = name[n];
    std::memset(pcxname + n, 0, sizeof pcxname - n);
    viewpcx();
    std::memcpy(into, screensafe, screenbytes);
}

} // namespace

void loadbackground()
{
    loadpicture(worldpicturename, map);
}

void loadborders()
{
    loadpicture(worldbordername, borders);
}
