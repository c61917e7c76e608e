// vision.h: how a colour of the screen looks with normal colour vision and with each of the
// three dichromacies, and how far apart two colours look (CIEDE2000).
#pragma once
#include <array>
#include <cstdint>

namespace vision {

enum kind { normal, protanopia, deuteranopia, tritanopia };
constexpr int kinds = 4;
const char* name(kind k);

// CIE L*a*b* (D65).
struct lab {
    double l, a, b;
};

// An 8-bit sRGB colour as seen: simulated in linear RGB (the dichromacies after Machado,
// Oliveira and Fernandes 2009, severity 1), then in CIE L*a*b*.
lab seen(const uint8_t rgb8[3], kind k);

// The same colour as an 8-bit sRGB colour that shows it to normal vision, for previews.
std::array<uint8_t, 3> shown(const uint8_t rgb8[3], kind k);

// The CIEDE2000 colour difference (kL = kC = kH = 1), after Sharma, Wu and Dalal (2005),
// "The CIEDE2000 color-difference formula: implementation notes, supplementary test data,
// and mathematical observations", Color Research and Application 30(1), 21-30.
double ciede2000(const lab& x, const lab& y);

// How far apart two 8-bit sRGB colours look in the vision given.
double apart(const uint8_t a[3], const uint8_t b[3], kind k);

} // namespace vision
