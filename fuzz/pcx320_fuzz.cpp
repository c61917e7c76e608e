// pcx320_fuzz.cpp: any bytes as a 320x200 picture, from memory and through viewpcx from a
// file; both must agree with a plain decoding and never store past the 64,000th pixel.
#include <cstdio>
#include <cstring>

#include "fuzzsupport.h"
#include "screen/pcx.h"
#include "screen/screen.h"

namespace {

// The run-length rules written out once more, as plainly as they can be.
int reference(const uint8_t* data, size_t size, uint8_t* out)
{
    std::memset(out, 0, screenbytes);
    size_t at = 128;
    int n = 0;
    if (size < 128)
        return 0;
    while (n < screenbytes && at < size) {
        const uint8_t b = data[at++];
        if (b < 192) {
            out[n++] = b;
        } else {
            if (at >= size)
                break;
            const uint8_t v = data[at++];
            for (int k = 0; k < b - 192 && n < screenbytes; ++k)
                out[n++] = v;
        }
    }
    return n;
}

uint8_t want[screenbytes];
uint8_t got[screenbytes + 64]; // a margin the decoder must never write
constexpr uint8_t guard = 0xA5;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::enterworkfolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int wantcount = reference(data, size, want);
    std::memset(got, guard, sizeof got);
    const int count = decodepcx320(data, size, got);
    if (count != wantcount)
        fuzz::fail("pcx320: pixel count differs", count, wantcount);
    if (std::memcmp(got, want, screenbytes) != 0)
        fuzz::fail("pcx320: pixels differ");
    for (size_t i = screenbytes; i < sizeof got; ++i)
        if (got[i] != guard)
            fuzz::fail("pcx320: stored past the picture", long(i));

    fuzz::writebytes("f.pcx", data, size);
    std::memset(pcxname, 0, sizeof pcxname);
    std::strcpy(pcxname, "f.pcx");
    std::memset(screensafe, guard, screenbytes);
    viewpcx();
    if (std::memcmp(screensafe, want, screenbytes) != 0)
        fuzz::fail("pcx320: viewpcx differs from the decoding in memory");
    return 0;
}
