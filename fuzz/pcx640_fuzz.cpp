// pcx640_fuzz.cpp: any bytes as a 640x480 page shown through viewpcx12h on the scripted PC;
// video memory and the colours must be those of a plain decoding, rows never carrying over.
#include <cstring>

#include "fuzzsupport.h"
#include "platform/scripted/script.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "screen/screen.h"

namespace {

constexpr int planebytes = 38400;
uint8_t want[4][planebytes];

// The page rules written out once more: each row decodes to 320 values of which the last
// run's excess is dropped; a file that ends shows the rows it reached, the row it ended in
// as far as it got.
void reference(const uint8_t* data, size_t size)
{
    std::memset(want, 0, sizeof want);
    if (size < 128)
        return;
    size_t at = 128;
    for (int y = 0; y < 480; ++y) {
        uint8_t line[320] = {};
        int n = 0;
        bool ended = false;
        while (n < 320) {
            if (at >= size) {
                ended = true;
                break;
            }
            const uint8_t b = data[at++];
            if (b < 192) {
                line[n++] = b;
                continue;
            }
            if (at >= size) {
                ended = true;
                break;
            }
            const uint8_t v = data[at++];
            for (int k = 0; k < b - 192 && n < 320; ++k)
                line[n++] = v;
        }
        for (int p = 0; p < 4; ++p)
            std::memcpy(&want[p][y * 80], &line[80 * p], 80);
        if (ended)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::enterworkfolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writebytes("f.pcx", data, size);
    scriptreset();
    pcsetmode(0x12);
    std::memset(pcxname, 0, sizeof pcxname);
    std::strcpy(pcxname, "f.pcx");
    viewpcx12h();

    reference(data, size);
    for (int p = 0; p < 4; ++p) {
        const uint8_t* plane = scriptplane(p);
        if (!plane)
            fuzz::fail("pcx640: no plane in mode 12h", p);
        for (int i = 0; i < planebytes; ++i)
            if (plane[i] != want[p][i])
                fuzz::fail("pcx640: video memory differs (plane, offset)", p, i);
    }
    if (size >= 128) {
        const uint8_t* dac = scriptdac();
        for (int i = 0; i < 16; ++i) {
            for (int c = 0; c < 3; ++c)
                if (dac[3 * i + c] != data[16 + 3 * i + c] >> 2)
                    fuzz::fail("pcx640: colour differs (register, component)", i, c);
            if (scriptpalreg(i) != i)
                fuzz::fail("pcx640: palette register not set to itself", i, scriptpalreg(i));
        }
    }
    return 0;
}
