// palette_fuzz.cpp: any bytes as the palette file; the board must read exactly what the
// integer rules say and leave the entries the file does not supply as they were.
#include <cstring>

#include "fuzzsupport.h"
#include "screen/screen.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::enterworkfolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writebytes("f.pal", data, size);
    for (int i = 0; i < 768; ++i)
        palette[i] = uint8_t(i * 7 + 3);
    const int count = readpalette("f.pal");
    const std::vector<int32_t> want = fuzz::referenceintegers(data, size, 768);
    if (count != int(want.size()))
        fuzz::fail("palette: count differs from the integer rules", count, long(want.size()));
    for (int i = 0; i < 768; ++i) {
        const uint8_t expected = i < count ? uint8_t(want[i]) : uint8_t(i * 7 + 3);
        if (palette[i] != expected)
            fuzz::fail("palette: entry differs", i, palette[i]);
    }
    return 0;
}
