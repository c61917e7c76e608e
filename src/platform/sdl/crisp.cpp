// crisp.cpp: whole-number nearest enlargement then bilinear scaling, row-incremental, on the CPU.
#include "platform/sdl/crisp.h"

#include <algorithm>
#include <cstring>
#include <vector>

static int srcw, srch, dstw, dsth;
static std::vector<int> colat, rowat;        // the screen column / row each output one starts at
static std::vector<uint32_t> colmix, rowmix; // weight 0..256 of the next column / row
static std::vector<uint32_t> across;         // each screen row scaled across: srch x dstw
static std::vector<uint32_t> last;           // the screen of the last call
static bool fresh;                           // nothing scaled yet at this size

// One axis: sample the enlarged line (src*k pixels) at the centres of dst pixels, with the
// texel-centre convention of bilinear filtering and the edges clamped. Within one screen
// pixel the enlarged pixels are equal, so only samples that straddle two screen pixels mix.
static void axis(int src, int dst, std::vector<int>& at, std::vector<uint32_t>& mix)
{
    int64_t k = std::max<int64_t>(1, (dst + src - 1) / src), big = src * k;
    at.assign(dst, 0);
    mix.assign(dst, 0);
    for (int x = 0; x < dst; x++) {
        int64_t u2 = (2 * x + 1) * big - dst; // sample position * 2*dst, in enlarged pixels
        int64_t i0 = u2 < 0 ? 0 : u2 / (2 * dst);
        int64_t frac = u2 < 0 ? 0 : ((u2 % (2 * dst)) * 256 + dst) / (2 * dst);
        int64_t i1 = std::min(i0 + 1, big - 1);
        at[x] = int(i0 / k);
        mix[x] = i1 / k != i0 / k ? uint32_t(frac) : 0;
    }
}

void crispsetup(int sw, int sh, int dw, int dh)
{
    srcw = sw, srch = sh, dstw = dw, dsth = dh;
    axis(sw, dw, colat, colmix);
    axis(sh, dh, rowat, rowmix);
    across.assign(size_t(sh) * dw, 0);
    last.assign(size_t(sw) * sh, 0);
    fresh = true;
}

static uint32_t blend(uint32_t a, uint32_t b, uint32_t w)
{
    // Red and blue side by side in one word, green alone; rounded to the nearest.
    uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w + 0x800080) >> 8 & 0xFF00FF;
    uint32_t g = ((a & 0xFF00) * (256 - w) + (b & 0xFF00) * w + 0x8000) >> 8 & 0xFF00;
    return 0xFF000000u | rb | g;
}

bool crispscale(const uint32_t* src, uint32_t* dst, int* y0, int* y1)
{
    *y0 = *y1 = 0;
    if (srcw <= 0 || srch <= 0 || dstw <= 0 || dsth <= 0)
        return false;
    std::vector<char> changed(srch);
    for (int t = 0; t < srch; t++) {
        const uint32_t* row = src + size_t(t) * srcw;
        uint32_t* keep = last.data() + size_t(t) * srcw;
        if (!fresh && memcmp(row, keep, srcw * sizeof *row) == 0)
            continue;
        changed[t] = 1;
        memcpy(keep, row, srcw * sizeof *row);
        uint32_t* out = across.data() + size_t(t) * dstw;
        for (int x = 0; x < dstw; x++) {
            uint32_t a = row[colat[x]];
            out[x] = colmix[x] ? blend(a, row[colat[x] + 1], colmix[x]) : a;
        }
    }
    fresh = false;
    int first = -1, end = 0;
    for (int y = 0; y < dsth; y++) {
        int t = rowat[y];
        uint32_t w = rowmix[y];
        if (!changed[t] && !(w && changed[t + 1]))
            continue;
        const uint32_t* a = across.data() + size_t(t) * dstw;
        uint32_t* out = dst + size_t(y) * dstw;
        if (w == 0) {
            memcpy(out, a, dstw * sizeof *out);
        } else {
            const uint32_t* b = a + dstw;
            for (int x = 0; x < dstw; x++)
                out[x] = blend(a[x], b[x], w);
        }
        if (first < 0)
            first = y;
        end = y + 1;
    }
    if (first < 0)
        return false;
    *y0 = first;
    *y1 = end;
    return true;
}
