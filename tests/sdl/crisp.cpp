// crisp.cpp: the processor's crisp enlargement against a plain reference, and its row updates.
#include "platform/sdl/crisp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

std::vector<uint32_t> randomscreen(int w, int h, unsigned seed)
{
    // A fixed seed gives the same screen on every run, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::vector<uint32_t> s(size_t(w) * h);
    for (auto& p : s)
        p = 0xFF000000u | (rng() & 0xFFFFFF);
    return s;
}

// The card's way, spelt out: enlarge by whole numbers (nearest), then sample bilinearly at
// the pixel centres of the target with the edges clamped.
double channel(const std::vector<uint32_t>& s, int w, int h, int dw, int dh, int x, int y, int shift)
{
    // Rounded up, so the enlarged picture is never smaller than the target: 320 to 500 gives kx =
    // 2 and bw = 640.
    int kx = (dw + w - 1) / w, ky = (dh + h - 1) / h;
    int bw = w * kx, bh = h * ky;
    auto sample = [&](int i, int j) { return double((s[size_t(j / ky) * w + i / kx] >> shift) & 255); };
    // With 320 to 500, x = 1 gives u = 1.5 * 640 / 500 - 0.5 = 1.42. Enlarged columns 1 and 2 come
    // from source columns 0 and 1, so the pixel is 58% of the first and 42% of the second.
    double u = std::max(0.0, (x + 0.5) * bw / dw - 0.5), v = std::max(0.0, (y + 0.5) * bh / dh - 0.5);
    // At a whole multiple the last pixel has i0 = bw - 1; the clamp keeps i1 inside the picture,
    // where its weight is 0.
    int i0 = int(u), j0 = int(v), i1 = std::min(i0 + 1, bw - 1), j1 = std::min(j0 + 1, bh - 1);
    double fu = u - i0, fv = v - j0;
    double top = sample(i0, j0) * (1 - fu) + sample(i1, j0) * fu;
    double bottom = sample(i0, j1) * (1 - fu) + sample(i1, j1) * fu;
    return top * (1 - fv) + bottom * fv;
}

std::vector<uint32_t> scaled(const std::vector<uint32_t>& s, int w, int h, int dw, int dh)
{
    std::vector<uint32_t> out(size_t(dw) * dh, 0);
    // Setup has to make the next call redo every row, even for a size and screen already scaled,
    // since the whole range is expected below.
    crispsetup(w, h, dw, dh);
    int y0, y1;
    EXPECT_TRUE(crispscale(s.data(), out.data(), &y0, &y1));
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, dh);
    return out;
}

TEST(Crisp, WholeMultiplesAreExactBlocks)
{
    auto s = randomscreen(320, 200, 1);
    auto out = scaled(s, 320, 200, 960, 600);
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 960; x++)
            ASSERT_EQ(out[size_t(y) * 960 + x], s[size_t(y / 3) * 320 + x / 3]) << x << "," << y;
}

TEST(Crisp, MatchesNearestEnlargementThenBilinear)
{
    // 3 by 3.6, 1.5 both ways, 4.5 by 5.4, 1.5625 by 1.875, and one reduction, where kx and ky are
    // 1.
    struct {
        int w, h, dw, dh;
    } cases[] = {{320, 200, 960, 720},
                 {640, 480, 960, 720},
                 {320, 200, 1440, 1080},
                 {320, 200, 500, 375},
                 {640, 480, 333, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " to " << c.dw << "x" << c.dh);
        auto s = randomscreen(c.w, c.h, 2);
        auto out = scaled(s, c.w, c.h, c.dw, c.dh);
        int worst = 0;
        for (int y = 0; y < c.dh; y++)
            for (int x = 0; x < c.dw; x++) {
                uint32_t p = out[size_t(y) * c.dw + x];
                ASSERT_EQ(p >> 24, 0xFFu);
                for (int shift : {0, 8, 16}) {
                    double want = channel(s, c.w, c.h, c.dw, c.dh, x, y, shift);
                    worst = std::max(worst, int(std::lround(std::fabs(((p >> shift) & 255) - want))));
                }
            }
        // Two steps out of 255 are allowed for rounding, as the reference works in doubles.
        EXPECT_LE(worst, 2);
    }
}

TEST(Crisp, OnlyChangedRowsAreRedoneAndTheResultIsTheSame)
{
    const int w = 320, h = 200, dw = 960, dh = 720;
    auto s = randomscreen(w, h, 3);
    std::vector<uint32_t> out(size_t(dw) * dh);
    crispsetup(w, h, dw, dh);
    int y0, y1;
    ASSERT_TRUE(crispscale(s.data(), out.data(), &y0, &y1));
    EXPECT_FALSE(crispscale(s.data(), out.data(), &y0, &y1)); // nothing changed

    // A 16x16 pointer moves: only the rows around it are written.
    for (int r = 100; r < 116; r++)
        for (int c = 50; c < 66; c++)
            s[size_t(r) * w + c] ^= 0x00FFFFFF;
    // out still holds the previous frame, and rows outside y0 to y1 rely on that.
    ASSERT_TRUE(crispscale(s.data(), out.data(), &y0, &y1));
    // Source rows 100 to 115 fall on target rows 360 to 417 at 3.6 to one. Blending may reach into
    // a neighbouring source row, so y0 may be 356 to 360 and y1, which is exclusive, 417 to 422.
    EXPECT_LE(y0, 100 * dh / h);
    EXPECT_GE(y1, 116 * dh / h);
    EXPECT_GE(y0, 99 * dh / h);
    EXPECT_LE(y1, 117 * dh / h + 1);
    s[0] = 0xFF123456u; // and the corners
    s[size_t(h) * w - 1] = 0xFF654321u;
    ASSERT_TRUE(crispscale(s.data(), out.data(), &y0, &y1));
    // The changes are reported as one span, so two far corners cover the full height.
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, dh);
    // The picture built up by partial updates must equal one scaled afresh from the same screen.
    EXPECT_EQ(out, scaled(s, w, h, dw, dh));
}

} // namespace
