// palette.h: the colour plan (data/palette.txt) and the palette file made from it.
#pragma once
#include <cstdint>
#include <string>

// Reads the colour plan into pal (768 intensities 0..63, red, green, blue per colour).
// Prints the line of the first fault and returns false when an entry is missing, given
// twice, or out of range.
bool readcolourplan(const std::string& path, uint8_t pal[768]);

// Writes the palette as the board reads it: 768 integers, one colour a line, CR LF.
bool writepalettefile(const std::string& path, const uint8_t pal[768]);

// The same colours at 8 bits (0..255) for previews and 640x480 pages.
void palettergb8(const uint8_t pal[768], uint8_t rgb8[768]);
