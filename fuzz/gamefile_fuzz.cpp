// gamefile_fuzz.cpp: any bytes as a game file, from memory and from a file; the fields read
// must be those of the integer rules, the rest untouched, and what the board then writes
// must read back to the same table.
#include <cstring>
#include <string>

#include "fuzzsupport.h"
#include "model/gamefile.h"
#include "model/state.h"

namespace {

int16_t& field(int n)
{
    int16_t* const columns[4] = {object, spritex, spritey, spriteon};
    return columns[n % 4][n / 4];
}

void mark()
{
    for (int n = 0; n < 4 * maxnoofsprites; ++n)
        field(n) = int16_t(n * 13 - 7000);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::enterworkfolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fields = 4 * maxnoofsprites;
    const std::vector<int32_t> want = fuzz::referenceintegers(data, size, fields);

    mark();
    const int count = readgamedata(data, size);
    if (count != int(want.size()))
        fuzz::fail("game data: count differs from the integer rules", count, long(want.size()));
    for (int n = 0; n < fields; ++n) {
        const int16_t expected = n < count ? int16_t(uint16_t(uint32_t(want[n]))) : int16_t(n * 13 - 7000);
        if (field(n) != expected)
            fuzz::fail("game data: field differs", n, field(n));
    }

    // The same bytes through a file give the same table.
    static int16_t frommemory[4 * maxnoofsprites];
    for (int n = 0; n < fields; ++n)
        frommemory[n] = field(n);
    fuzz::writebytes("f.gmf", data, size);
    mark();
    const int filecount = readgamefile("f.gmf");
    if (filecount != count)
        fuzz::fail("game file: count differs from the bytes in memory", filecount, count);
    for (int n = 0; n < fields; ++n)
        if (field(n) != frommemory[n])
            fuzz::fail("game file: field differs from the bytes in memory", n, field(n));

    // Whatever was loaded, the board's own file of it reads back to the same table. (Writing
    // the 4000 numbers costs more than the reading under test, so only some inputs do it.)
    if (size % 8 != 0)
        return 0;
    const std::string saved = gamefiletext();
    mark();
    if (readgamedata(reinterpret_cast<const uint8_t*>(saved.data()), saved.size()) != fields)
        fuzz::fail("game file: the board's own file does not read back whole");
    for (int n = 0; n < fields; ++n)
        if (field(n) != frommemory[n])
            fuzz::fail("game file: the board's own file reads back differently", n, field(n));
    return 0;
}
