// The 320x200 picture reader: runs, rows, the end of the picture, short and missing files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "model_fixture.h"
#include "screen/pcx.h"
#include "screen/screen.h"

using namespace modeltest;

namespace {

// A picture file: a 128-byte header of 0xCC (so a header byte taken as pixel data shows)
// followed by the coded stream.
std::vector<uint8_t> pcxfile(const std::vector<uint8_t>& stream)
{
    // 0xCC is 192 + 12, so a decoder that started inside the header would take it as a run of 12
    // pixels of value 204, a value the expected pixels never hold.
    std::vector<uint8_t> file(128 + stream.size(), 0xCC);
    std::copy(stream.begin(), stream.end(), file.begin() + 128);
    return file;
}

// A stream of n literal pixels of value v (v below 192).
void literals(std::vector<uint8_t>& s, int n, uint8_t v)
{
    s.insert(s.end(), n, v);
}

// A stream that codes the whole picture with runs of 63 pixels of value v.
void fillruns(std::vector<uint8_t>& s, int n, uint8_t v)
{
    while (n > 0) {
        // A run byte has room for a length up to 63, since 192 + 63 is 255. The whole picture of
        // 64,000 pixels becomes 1,015 full runs and a last one of 55, coded as 247.
        const int run = n < 63 ? n : 63;
        s.push_back(uint8_t(192 + run));
        s.push_back(v);
        n -= run;
    }
}

constexpr int canary = 0x5A;

// Decodes into a buffer with a guard zone after the 64,000 bytes and checks the guard.
std::vector<uint8_t> decode(const std::vector<uint8_t>& file, int* stored)
{
    // The picture part starts as the canary too, not as 0, so a 0 found there later was written by
    // the decoder and not left over from the allocation.
    std::vector<uint8_t> out(screenbytes + 64, canary);
    *stored = decodepcx320(file.data(), file.size(), out.data());
    // The 64 guard bytes are longer than the longest run, so even a 63-pixel run that starts on
    // the last pixel and isn't cut ends inside the guard.
    for (int i = screenbytes; i < screenbytes + 64; ++i)
        EXPECT_EQ(out[i], canary) << "stored past the picture at " << i;
    // Drops the guard so that callers who count over the whole vector see picture bytes only.
    out.resize(screenbytes);
    return out;
}

} // namespace

TEST(Pcx320, RunCases)
{
    struct runcase {
        const char* what;
        std::vector<uint8_t> stream;
        // The expected return value: pixels taken from the stream, not counting the rest that is
        // set to 0.
        int stored;
        std::vector<std::pair<int, int>> pixels; // index, expected value
    };
    std::vector<runcase> cases;
    {
        runcase c{"a run byte of 192 stores nothing and eats one byte", {}, screenbytes, {}};
        // The 99 belongs to the run of length 0 and is consumed with it, so 8 lands at index 1.
        // That makes two pixels, and the literals below supply the other screenbytes - 2.
        c.stream = {7, 192, 99, 8};
        literals(c.stream, screenbytes - 2, 9);
        c.pixels = {{0, 7}, {1, 8}, {2, 9}, {screenbytes - 1, 9}};
        cases.push_back(c);
    }
    {
        runcase c{"a run carries from the end of row 5 into row 6", {}, screenbytes, {}};
        // The literals end at index 1916. The run of 10 then covers 1917 to 1926: three pixels up
        // to the end of row 5 at 1919 and seven in row 6, so the first 2 is at column 7.
        literals(c.stream, 5 * 320 + 317, 1);
        c.stream.insert(c.stream.end(), {192 + 10, 44});
        literals(c.stream, screenbytes - (5 * 320 + 327), 2);
        c.pixels = {{5 * 320 + 316, 1}, {5 * 320 + 317, 44}, {5 * 320 + 319, 44},
                    {6 * 320 + 0, 44},  {6 * 320 + 6, 44},   {6 * 320 + 7, 2}};
        cases.push_back(c);
    }
    {
        runcase c{"pixel value 0 and run values of 192 and more", {}, screenbytes, {}};
        // A literal 0 is coded directly or as a run of one. 255 and 192 need the run byte 193
        // before them, because alone they would be read as run bytes. The seven bytes give four
        // pixels.
        c.stream = {0, 193, 0, 193, 255, 193, 192};
        literals(c.stream, screenbytes - 4, 3);
        c.pixels = {{0, 0}, {1, 0}, {2, 255}, {3, 192}, {4, 3}};
        cases.push_back(c);
    }
    {
        runcase c{"a run past the last pixel is cut there", {}, screenbytes, {}};
        literals(c.stream, screenbytes - 3, 5);
        // Three pixels are left, so 77 fills them and its other 60 are dropped. The second run
        // must neither replace them nor reach the guard.
        c.stream.insert(c.stream.end(), {192 + 63, 77, 192 + 63, 78});
        c.pixels = {{screenbytes - 4, 5}, {screenbytes - 3, 77}, {screenbytes - 1, 77}};
        cases.push_back(c);
    }
    {
        runcase c{"the bytes after the last pixel (the palette block) are ignored", {}, screenbytes, {}};
        fillruns(c.stream, screenbytes, 11);
        // These 769 bytes are all below 192, so a decoder that didn't stop at the last pixel would
        // store them as literals in the guard.
        c.stream.push_back(12);
        literals(c.stream, 768, 13);
        c.pixels = {{0, 11}, {screenbytes - 1, 11}};
        cases.push_back(c);
    }
    {
        runcase c{"a short stream leaves the rest 0", {}, 3, {}};
        c.stream = {4, 192 + 2, 6};
        c.pixels = {{0, 4}, {1, 6}, {2, 6}, {3, 0}, {screenbytes - 1, 0}};
        cases.push_back(c);
    }
    {
        runcase c{"a run byte that is the last byte of the file stores nothing", {}, 1, {}};
        // 197 announces five pixels but no value byte follows, so the count stays at 1 and index 1
        // is 0.
        c.stream = {4, 192 + 5};
        c.pixels = {{0, 4}, {1, 0}};
        cases.push_back(c);
    }

    for (const runcase& c : cases) {
        SCOPED_TRACE(c.what);
        int stored = -1;
        const std::vector<uint8_t> out = decode(pcxfile(c.stream), &stored);
        EXPECT_EQ(stored, c.stored);
        for (auto [index, v] : c.pixels)
            EXPECT_EQ(out[index], v) << "pixel " << index;
    }
}

TEST(Pcx320, HeaderOnlyOrShorterStoresNothing)
{
    for (std::size_t size : {0, 1, 127, 128}) {
        // 200 is also a run byte, for eight pixels, so header bytes decoded by mistake would leave
        // nonzero pixels. Size 128 is a full header with an empty stream.
        std::vector<uint8_t> file(size, 200); // exact size: reading past it trips the sanitizer
        int stored = -1;
        const std::vector<uint8_t> out = decode(file, &stored);
        EXPECT_EQ(stored, 0) << size;
        EXPECT_EQ(std::count(out.begin(), out.end(), 0), screenbytes) << size;
    }
}

class Pcx320File : public board {};

TEST_F(Pcx320File, LoadersCopyTheWholePictureIncludingZeros)
{
    scratchfolder here;
    std::vector<uint8_t> stream;
    // Values stay within 0 to 190, below the run bytes, so each byte codes one pixel and the
    // stream can be compared directly with the decoded picture.
    for (int i = 0; i < screenbytes; ++i)
        stream.push_back(uint8_t((i * 7) % 191)); // literal bytes, zeros among them
    const std::vector<uint8_t> file = pcxfile(stream);
    writefile("kxbord2.pcx", std::string(file.begin(), file.end()));
    writefile("kxblur1.pcx", std::string(file.begin(), file.end()));

    // With 99 underneath, a copy that skipped zero pixels would leave 99 where the stream has 0.
    std::memset(borders, 99, screenbytes);
    loadborders();
    EXPECT_STREQ(pcxname, "kxbord2.pcx");
    EXPECT_EQ(std::memcmp(borders, stream.data(), screenbytes), 0);
    EXPECT_EQ(std::memcmp(screensafe, stream.data(), screenbytes), 0) << "left in the back buffer";

    std::memset(map, 99, screenbytes);
    loadbackground();
    EXPECT_EQ(std::memcmp(map, stream.data(), screenbytes), 0);
}

TEST_F(Pcx320File, MissingOrShortFileEndsCleanlyWithTheRestBlack)
{
    scratchfolder here;
    std::memset(screensafe, 99, screenbytes);
    std::strcpy(pcxname, "nothere.pcx");
    viewpcx();
    EXPECT_EQ(std::count(screensafe, screensafe + screenbytes, 0), screenbytes);

    // The stream is two literals and then 0xC3, a run of three cut off before its value, so just
    // two pixels are stored.
    writefile("short.pcx", std::string(128, 'h') + "\x05\x06\xC3");
    std::memset(screensafe, 99, screenbytes);
    std::strcpy(pcxname, "short.pcx");
    viewpcx();
    EXPECT_EQ(screensafe[0], 5);
    EXPECT_EQ(screensafe[1], 6);
    EXPECT_EQ(std::count(screensafe + 2, screensafe + screenbytes, 0), screenbytes - 2);

    // A 16-character name uses the whole of pcxname.
    writefile("abcdefghijkl.pcx", std::string(128, 'h') + "\x09");
    // The terminating zero makes this a copy of 17 bytes.
    std::strcpy(pcxname, "abcdefghijkl.pcx");
    viewpcx();
    EXPECT_EQ(screensafe[0], 9);
}

TEST_F(Pcx320File, RealAreaIndexPictureHoldsOnlyAreaNumbers)
{
    if (!loaddataborders())
        GTEST_SKIP() << "no data set built";

    std::vector<int> seen(256, 0);
    for (int p = 0; p < screenbytes; ++p)
        ++seen[borders[p]];
    for (int a = 0; a < 256; ++a) {
        // 128 lies between the two ranges and is left out of both checks, since it marks border
        // lines and gets its own check after the loop.
        const bool area = (a >= 16 && a <= 86) || (a >= 144 && a <= 200);
        if (area) {
            EXPECT_GT(seen[a], 0) << "area " << a << " missing";
        } else if (a != 128) {
            EXPECT_EQ(seen[a], 0) << "number " << a << " is no area";
        }
    }
    EXPECT_GT(seen[128], 0) << "no border lines";
}
