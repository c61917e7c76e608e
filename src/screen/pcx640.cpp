// pcx640.cpp: the reader of the 640x480 16-colour pages, decoded straight to the screen.
#include <cstdio>
#include <cstring>

#include "screen/datafile.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "screen/screen.h"

namespace {

constexpr int pagerows = 480;
constexpr int rowvalues = 320;      // 80 bytes for each of the four planes
const int colors[4] = {1, 2, 4, 8}; // the map mask of each plane, in file order

// Decodes one coded row into line. A run never carries into the next row: values past the
// 320th are dropped. Returns false when the file ended first; line then holds what was
// read, and zeros after it.
bool decoderow(std::FILE* f, uint8_t line[rowvalues])
{
    std::memset(line, 0, rowvalues);
    int n = 0;
    while (n < rowvalues) {
        int b = std::getc(f);
        if (b == EOF)
            return false;
        if (b < 192) {
            line[n++] = uint8_t(b);
            continue;
        }
        int v = std::getc(f);
        if (v == EOF)
            return false;
        for (int k = b - 192; k > 0 && n < rowvalues; --k)
            line[n++] = uint8_t(v);
    }
    return true;
}

} // namespace

// The page shows row by row as it is decoded; nothing is buffered off screen. A file that
// is missing or has no whole header shows nothing (the mode set left the screen black);
// one that ends early shows the rows it holds.
void viewpcx12h()
{
    std::FILE* f = opendatafile(pcxname);
    if (!f)
        return;
    uint8_t header[128];
    if (std::fread(header, 1, sizeof header, f) != sizeof header) {
        std::fclose(f);
        return;
    }
    for (int i = 0; i < 16; ++i)
        pcsetdac(i, header[16 + 3 * i] >> 2, header[17 + 3 * i] >> 2, header[18 + 3 * i] >> 2);
    for (int i = 0; i < 16; ++i)
        pcsetpalreg(i, i);

    uint8_t line[rowvalues];
    for (int y = 0; y < pagerows; ++y) {
        bool whole = decoderow(f, line);
        for (int p = 0; p < 4; ++p) {
            pcmapmask(colors[p]);
            for (int i = 0; i < 80; ++i)
                pcvideo12write(y * 80 + i, line[80 * p + i]);
        }
        if (!whole)
            break;
    }
    std::fclose(f);
}
