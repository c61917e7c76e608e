// pictures.h: writing the picture formats the board reads, and PNG previews.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A 320x200 256-colour PCX: 128-byte header, run-length rows of 320 bytes, and the
// 256-colour palette block (rgb: 768 bytes of 0..63, scaled to 0..255 in the file).
bool writepcx320(const std::string& path, const uint8_t* pixels, const uint8_t* rgb);

// A 640x480 16-colour PCX: header with the 16 colours (rgb16: 48 bytes of 0..255), then
// 480 rows of four 80-byte planes, each row coded on its own.
bool writepcx640(const std::string& path, const uint8_t* indices, const uint8_t* rgb16);

// An indexed PNG of w x h pixels for looking at; rgb is 3 bytes per colour of 0..255,
// colours entries, and scale repeats each pixel scale x scale times.
bool writepngpreview(const std::string& path, const uint8_t* indices, int w, int h, const uint8_t* rgb,
                     int colours, int scale);

// A PNG of w x h pixels of red, green, blue and alpha, row by row (the icons).
bool writepngrgba(const std::string& path, const uint8_t* rgba, int w, int h);

// Reads a PNG of any kind as w x h pixels of red, green and blue (any alpha dropped).
// False when it cannot be read or is larger than 8192 x 8192.
bool readpngrgb(const std::string& path, std::vector<uint8_t>& rgb, int& w, int& h);
