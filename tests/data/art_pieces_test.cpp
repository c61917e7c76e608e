// The pieces against what they stand on: every piece's body and outline told apart from every
// colour of the land and the sea in both world pictures and from the toolbar panel, the
// nations' bodies from each other, and each symbol from its body.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "art_files.h"
#include "mapview/mapview.h"
#include "screen/intreader.h"
#include "screen/pcx.h"

namespace {

namespace fs = std::filesystem;

// How different two colours look: the distance in CIE L*a*b* of the display's sRGB colours
// (a difference of about 2 is just seen; colours 20 apart are told apart at a glance).
class looks {
public:
    explicit looks(const std::vector<int32_t>& palette)
    {
        for (int i = 0; i < 256; ++i)
            lab[size_t(i)] =
                tolab(palette[size_t(3 * i)], palette[size_t(3 * i + 1)], palette[size_t(3 * i + 2)]);
    }
    double apart(int a, int b) const
    {
        double d = 0;
        for (int k = 0; k < 3; ++k)
            d += (lab[size_t(a)][size_t(k)] - lab[size_t(b)][size_t(k)]) *
                 (lab[size_t(a)][size_t(k)] - lab[size_t(b)][size_t(k)]);
        return std::sqrt(d);
    }

private:
    std::array<std::array<double, 3>, 256> lab{};
    static std::array<double, 3> tolab(int r, int g, int b)
    {
        auto linear = [](int v) {
            double u = ((v & 63) * 255 + 31) / 63 / 255.0;
            return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
        };
        double lr = linear(r), lg = linear(g), lb = linear(b);
        double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
        double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
        double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    }
};

std::vector<uint8_t> picture(const std::string& name)
{
    std::vector<uint8_t> bytes = art::readbytes(art::datafile(name)), out(64000, 0);
    EXPECT_EQ(decodepcx320(bytes.data(), bytes.size(), out.data()), 64000) << name;
    return out;
}

class Pieces : public ::testing::Test {
protected:
    std::vector<int32_t> palette = std::vector<int32_t>(768, 0);
    std::map<int, std::string> grounds; // colour -> what it is the colour of

    void SetUp() override
    {
        ASSERT_EQ(readintegerfile(art::datafile("blur1.pal").c_str(), palette.data(), 768), 768);
        fs::path home = fs::current_path();
        fs::current_path(KX_DATA_DIR);
        resetmapview();
        loadspritetable();
        fs::current_path(home);
        // Every colour a piece can stand on: the world pictures wherever they are not a line
        // of 128, and the face and edges of the toolbar panel behind the piece buttons.
        std::vector<uint8_t> b = picture("kxbord2.pcx");
        for (const char* name : {"kxblur1.pcx", "kxclear1.pcx"}) {
            std::vector<uint8_t> w = picture(name);
            for (int p = 0; p < 64000; ++p)
                if (w[p] != 128)
                    grounds.emplace(w[p], std::string(name) + " over area " + std::to_string(b[p]));
        }
        grounds[21] = grounds[23] = grounds[25] = "the toolbar panel";
    }
    void TearDown() override { resetmapview(); }

    // Every piece is a counter: an outline around a body that carries the symbol, so the
    // cell just inside the outline's top-left corner is of the body.
    static int body(int s) { return spritetable[s][1][1] & 255; }
};

TEST_F(Pieces, BodyAndOutlineStandOutOnEveryGround)
{
    looks eye(palette);
    for (int s = 1; s <= 57; ++s) {
        SCOPED_TRACE("piece " + std::to_string(s));
        int outline = spritetable[s][0][0] & 255, inside = body(s);
        for (auto& [ground, what] : grounds) {
            EXPECT_GE(eye.apart(outline, ground), 25)
                << "outline " << outline << " on " << ground << ", " << what;
            // The plain markers belong to no nation: white and dark, seen by their rings.
            if (s != 46 && s != 47) {
                EXPECT_GE(eye.apart(inside, ground), 20)
                    << "body " << inside << " on " << ground << ", " << what;
            }
        }
    }
}

TEST_F(Pieces, NationsHaveTheirOwnBodiesAndSymbolsReadOnThem)
{
    looks eye(palette);
    for (int kind = 1; kind <= 8; ++kind)
        for (int n = 1; n <= 5; ++n) {
            int s = (n - 1) * 8 + kind, inside = body(s);
            SCOPED_TRACE("piece " + std::to_string(s));
            for (int m = n + 1; m <= 5; ++m)
                EXPECT_GE(eye.apart(inside, body((m - 1) * 8 + kind)), 30) << "nations " << n << " and " << m;
            // Every other colour inside the outline is the symbol or its accent.
            for (int r = 1; r + 1 < spritesizey[s]; ++r)
                for (int c = 1; c + 1 < spritesizex[s]; ++c) {
                    int v = spritetable[s][r][c];
                    if (v != -1 && (v & 255) != inside) {
                        EXPECT_GE(eye.apart(v & 255, inside), 40)
                            << "symbol " << v << " at row " << r << ", column " << c;
                    }
                }
        }
}

} // namespace
