// vision.cpp: the dichromacies simulated in linear RGB, CIE L*a*b* and CIEDE2000.
#include "vision.h"

#include <algorithm>
#include <cmath>

namespace vision {

namespace {

// The simulation matrices of severity 1 for linear RGB: Machado, Oliveira and Fernandes
// (2009), "A physiologically-based model for simulation of color vision deficiency", IEEE
// Transactions on Visualization and Computer Graphics 15(6), 1291-1298, as published with the
// paper's supplement. Each row sums to 1, so greys stay grey.
constexpr double matrices[kinds][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
};

// The sRGB transfer curve (IEC 61966-2-1) both ways.
double tolinear(uint8_t v)
{
    // The curve is a straight line near black and a power above it: 10 / 255 is 0.0392 and takes
    // the line, 11 / 255 is 0.0431 and takes the power.
    double u = v / 255.0;
    return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
}
double fromlinear(double u)
{
    return u <= 0.0031308 ? 12.92 * u : 1.055 * std::pow(u, 1 / 2.4) - 0.055;
}

// The matrices have negative entries, so strong colours can leave 0..1 and are clamped: pure red
// under tritanopia gives 1.256 and -0.078 in the first two channels, which become 1 and 0.
std::array<double, 3> simulated(const uint8_t rgb8[3], kind k)
{
    double in[3] = {tolinear(rgb8[0]), tolinear(rgb8[1]), tolinear(rgb8[2])};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[size_t(i)] = std::clamp(
            matrices[k][i][0] * in[0] + matrices[k][i][1] * in[1] + matrices[k][i][2] * in[2], 0.0, 1.0);
    return out;
}

constexpr double pi = 3.14159265358979323846;
double degrees(double r)
{
    return r * 180 / pi;
}
double radians(double d)
{
    return d * pi / 180;
}

} // namespace

const char* name(kind k)
{
    // In the order of the enum, which is the index.
    static const char* const names[kinds] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
    return names[k];
}

lab seen(const uint8_t rgb8[3], kind k)
{
    const std::array<double, 3> c = simulated(rgb8, k);
    // Linear sRGB to CIE XYZ and on to L*a*b*, both with the D65 white of sRGB.
    const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / 0.95047;
    // Not divided, as the white's Y is 1.
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / 1.08883;
    // The two branches meet at epsilon: the cube root is 6/29 there, and kappa * t is 8, giving
    // 24/116, the same value.
    auto f = [](double t) {
        constexpr double epsilon = 216.0 / 24389, kappa = 24389.0 / 27;
        return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The simulated colour stays in RGB and goes back through the transfer curve, without passing
// through L*a*b*.
std::array<uint8_t, 3> shown(const uint8_t rgb8[3], kind k)
{
    const std::array<double, 3> c = simulated(rgb8, k);
    std::array<uint8_t, 3> out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = uint8_t(std::lround(std::clamp(fromlinear(c[i]), 0.0, 1.0) * 255));
    return out;
}

double ciede2000(const lab& x, const lab& y)
{
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cbar7 = std::pow((c1 + c2) / 2, 7);
    // g stretches the a axis for dull colours: it is 0.5 for greys, making a 1.5 times as large,
    // and nears 0 as chroma grows.
    const double g = 0.5 * (1 - std::sqrt(cbar7 / (cbar7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    // Hue angles in degrees 0..360; a neutral colour's hue is 0.
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        double h = degrees(std::atan2(b, a));
        // atan2 gives -180..180; -90 becomes 270.
        return h < 0 ? h + 360 : h;
    };
    const double hp1 = hue(x.b, a1), hp2 = hue(y.b, a2);

    const double dl = y.l - x.l, dc = cp2 - cp1;
    double dh = 0;
    // The hue step goes the short way round: from 350 to 10 is -340, corrected to 20. A neutral
    // colour has no hue, so the step stays 0.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    // Turns the angle into a length, so the same angle counts for more between strong colours.
    const double dbigh = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));

    const double lbar = (x.l + y.l) / 2, cbarp = (cp1 + cp2) / 2;
    double hbar = hp1 + hp2;
    // Hues 350 and 20 average to 5, not 185, as they lie more than 180 apart. If one colour is
    // neutral, its hue is 0 and the plain sum is already the other's hue.
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180)
            hbar /= 2;
        else
            hbar = hbar < 360 ? (hbar + 360) / 2 : (hbar - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hbar - 30)) + 0.24 * std::cos(radians(2 * hbar)) +
                     0.32 * std::cos(radians(3 * hbar + 6)) - 0.20 * std::cos(radians(4 * hbar - 63));
    // A bell around hue 275, in the blues, at most 30 degrees high. It makes rt negative there,
    // and rt ties the chroma and hue differences together in the last line.
    const double dtheta = 30 * std::exp(-((hbar - 275) / 25) * ((hbar - 275) / 25));
    const double cbarp7 = std::pow(cbarp, 7);
    const double rc = 2 * std::sqrt(cbarp7 / (cbarp7 + std::pow(25.0, 7)));
    // Lightness differences count most around lbar 50, where sl is 1.
    const double sl = 1 + 0.015 * (lbar - 50) * (lbar - 50) / std::sqrt(20 + (lbar - 50) * (lbar - 50));
    const double sc = 1 + 0.045 * cbarp, sh = 1 + 0.015 * cbarp * t;
    const double rt = -std::sin(radians(2 * dtheta)) * rc;
    const double tl = dl / sl, tc = dc / sc, th = dbigh / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double apart(const uint8_t a[3], const uint8_t b[3], kind k)
{
    return ciede2000(seen(a, k), seen(b, k));
}

} // namespace vision
