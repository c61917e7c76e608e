// The palette file of the data set: its form, and the colours the board's fixed indices mean.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art_files.h"
#include "screen/intreader.h"

namespace {

struct rgb {
    int r, g, b;
    int light() const { return 30 * r + 59 * g + 11 * b; } // 0..6300, perceived lightness
};

int distance2(const rgb& a, const rgb& b)
{
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

class PaletteFile : public ::testing::Test {
protected:
    std::vector<int32_t> values = std::vector<int32_t>(800, -1000);
    int count = 0;
    void SetUp() override
    {
        count = readintegerfile(art::datafile("blur1.pal").c_str(), values.data(), 769);
        ASSERT_EQ(count, 768) << "blur1.pal holds 768 numbers, no more and no fewer";
    }
    rgb colour(int i) const { return {values[3 * i], values[3 * i + 1], values[3 * i + 2]}; }
};

TEST_F(PaletteFile, HoldsSixBitIntensitiesAsDosText)
{
    for (int i = 0; i < 768; ++i) {
        EXPECT_GE(values[i], 0) << "entry " << i;
        EXPECT_LE(values[i], 63) << "entry " << i;
    }
    EXPECT_EQ(art::dostextfault(art::readbytes(art::datafile("blur1.pal"))), "");
}

TEST_F(PaletteFile, FixedColoursMeanWhatTheBoardDrawsWithThem)
{
    const rgb white = colour(15), dark = colour(128);
    EXPECT_GE(std::min({white.r, white.g, white.b}), 56) << "15 is the text white";
    EXPECT_LE(std::max({dark.r, dark.g, dark.b}), 12) << "128 is the dark of lines and shadows";

    // The raised grey panel: light edge, face, dark edge, each clearly darker than the last,
    // and grey.
    const rgb edge = colour(21), face = colour(23), shade = colour(25);
    EXPECT_GT(edge.light(), face.light() + 300);
    EXPECT_GT(face.light(), shade.light() + 300);
    for (const rgb& c : {edge, face, shade})
        EXPECT_LE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 6) << "a grey panel";

    // Text on the panel: white with dark shadows (income box), dark (name bar).
    EXPECT_GT(white.light() - face.light(), 1500);
    EXPECT_GT(face.light() - dark.light(), 1500);
}

TEST_F(PaletteFile, ControlMapColoursTellNationsApart)
{
    struct named {
        const char* what;
        int index;
    };
    const named colours[] = {{"no nation", 200}, {"UK", 212}, {"Germany", 23}, {"Japan", 70},
                             {"Russia", 40},     {"US", 107}, {"sea", 134}};
    for (const named& a : colours) {
        EXPECT_GT(distance2(colour(a.index), colour(128)), 1000) << a.what << " against the border lines";
        for (const named& b : colours) {
            if (&a < &b) {
                EXPECT_GT(distance2(colour(a.index), colour(b.index)), 300) << a.what << " and " << b.what;
            }
        }
    }
}

} // namespace
