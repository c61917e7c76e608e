// handmadelink.h: links of form 1 made by hand, as boards made them before, for the tests of
// what the board takes and refuses: written out here apart from the board's own writer, so a
// fault there cannot hide in the links the tests open.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "screen/pc.h"

namespace handmade {

// One entry of a link's packed contents: its kind ('g' the game, 'l' its log, ...), the
// length of its name in a byte, the name, the length of the contents in four bytes (the
// highest first), the contents.
inline std::string entry(char kind, const std::string& name, const std::string& contents)
{
    std::string e{kind, char(name.size())};
    e += name;
    for (int shift = 24; shift >= 0; shift -= 8)
        e += char((contents.size() >> shift) & 0xFF);
    return e + contents;
}

// The entries packed and written in the link's 64 digits, after "#kx1.": the part of a link
// from its '#' on.
inline std::string packedlink(const std::string& entries)
{
    std::string packed;
    EXPECT_TRUE(pcpack(entries, packed));
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out = "#kx1.";
    unsigned bits = 0;
    int held = 0;
    for (unsigned char c : packed) {
        bits = bits << 8 | c;
        for (held += 8; held >= 6;)
            out += digits[(bits >> (held -= 6)) & 63];
    }
    if (held)
        out += digits[(bits << (6 - held)) & 63];
    return out;
}

} // namespace handmade
