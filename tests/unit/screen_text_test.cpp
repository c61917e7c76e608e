// The text and box primitives: transparency, shadows, the number field, boxes and clipping.
#include <gtest/gtest.h>

#include <cstring>

#include "model/state.h"
#include "screen/pc.h"
#include "screen/screen.h"
#include "screen/text.h"

namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetstate();
        resetscreen();
        std::memset(screensafe, 7, sizeof screensafe);
    }
    static int at(int x, int y) { return screensafe[y * 320 + x]; }
    static void settext(const char* s)
    {
        std::memset(text, 0, sizeof text);
        std::strcpy(text, s);
    }
    // Pixels of the back buffer that are not the background colour 7.
    static int changed()
    {
        int n = 0;
        for (uint8_t v : screensafe)
            n += v != 7;
        return n;
    }
};

int glyphbits(char c)
{
    int n = 0;
    for (int r = 0; r < 8; ++r)
        n += __builtin_popcount(pcfont[int(c)][r]);
    return n;
}

TEST_F(TextTest, CharacterIsTransparentAndMatchesItsGlyph)
{
    printchar(10, 20, 'A', 15);
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k) {
            bool set = pcfont[int('A')][r] & (0x80 >> k);
            EXPECT_EQ(at(10 + k, 20 + r), set ? 15 : 7) << r << "," << k;
        }
    EXPECT_EQ(changed(), glyphbits('A'));
}

TEST_F(TextTest, EmptyTextAndSpaceDrawNothing)
{
    settext("");
    printstring(0, 0, 15);
    shadowprint(5, 5, 15);
    printchar(40, 40, ' ', 15);
    EXPECT_EQ(changed(), 0);
}

TEST_F(TextTest, ShadowLiesBelowLeftOfTheFace)
{
    settext("I");
    shadowprint(50, 50, 15);
    // Every face pixel is the glyph moved one right and one up; what the face does not cover
    // of the shadow stays 128.
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k)
            if (pcfont[int('I')][r] & (0x80 >> k)) {
                EXPECT_EQ(at(51 + k, 49 + r), 15);
            }
    EXPECT_GT(changed(), glyphbits('I'));
}

TEST_F(TextTest, BigNumberLeavesBlankCellsUntouched)
{
    const signed char digits[8] = {-1, -1, -1, -1, 1, 2, 3, 32};
    std::memcpy(numbers, digits, 8);
    printbignumber(100, 50);
    for (int y = 40; y < 60; ++y)
        for (int x = 90; x < 132; ++x)
            EXPECT_EQ(at(x, y), 7);
    int drawn = 0;
    for (int y = 40; y < 60; ++y)
        for (int x = 132; x < 160; ++x)
            drawn += at(x, y) != 7;
    EXPECT_GT(drawn, 0);
}

TEST_F(TextTest, DrawBoxFramesAndHandlesDegenerateSizes)
{
    drawbox(10, 10, 5, 4);
    EXPECT_EQ(at(10, 10), 15);
    EXPECT_EQ(at(14, 13), 15);
    EXPECT_EQ(at(11, 11), 128);
    EXPECT_EQ(at(13, 12), 128);
    EXPECT_EQ(at(15, 10), 7);
    EXPECT_EQ(changed(), 20);

    std::memset(screensafe, 7, sizeof screensafe);
    drawbox(30, 30, 2, 6); // two columns of frame, no inside
    EXPECT_EQ(changed(), 12);
    EXPECT_EQ(at(31, 33), 15);

    std::memset(screensafe, 7, sizeof screensafe);
    drawbox(30, 30, 0, 6);
    drawbox(30, 30, 6, -1);
    EXPECT_EQ(changed(), 0);
}

TEST_F(TextTest, PrintBoxIsARaisedPanel)
{
    printbox(0, 180, 320, 200);
    EXPECT_EQ(at(0, 180), 21);
    EXPECT_EQ(at(318, 180), 21);
    EXPECT_EQ(at(319, 180), 25);
    EXPECT_EQ(at(0, 198), 21);
    EXPECT_EQ(at(0, 199), 25);
    EXPECT_EQ(at(319, 199), 25);
    EXPECT_EQ(at(160, 190), 23);
    EXPECT_EQ(at(0, 179), 7);
}

TEST_F(TextTest, NothingIsWrittenOutsideThePicture)
{
    // Boxes and text reaching past every edge: the buffer's neighbours stay as they were
    // (the sanitizer build would also catch a stray write).
    drawbox(-20, -20, 400, 300);
    printbox(300, 190, 400, 260);
    settext("edges");
    printstring(300, 195, 15);
    shadowprint(-4, 0, 15);
    printchar(316, -3, 'W', 15);
    // The clipped parts are simply not drawn: the frame lies outside, the inside fills the
    // picture; the panel's far edges lie outside too, so its corner shows the face.
    EXPECT_EQ(at(0, 0), 128);
    EXPECT_EQ(at(100, 100), 128);
    EXPECT_EQ(at(300, 190), 21);
    EXPECT_EQ(at(319, 199), 23);
}

} // namespace
