// font.h: the 8x8 character bitmaps, read from their text source (data/font.txt).
#pragma once
#include <cstdint>
#include <string>

// glyphs[code][row], bit 7 the leftmost pixel; codes without a drawing are blank.
struct fontbitmaps {
    uint8_t glyphs[128][8];
};

// Reads the text source: a line "code N" (N decimal, 32..126) followed by 8 rows of 8
// characters, '#' set and '.' clear. Blank lines and lines starting with ';' are skipped.
// Prints the line of the first fault and returns false on a malformed source.
bool readfont(const std::string& path, fontbitmaps& font);

// Writes the bitmaps as the C++ definition of pcfont.
bool writefontcpp(const std::string& source, const std::string& out);
