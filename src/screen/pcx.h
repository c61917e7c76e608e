// pcx.h: the two PCX readers, the 320x200 pictures and the 640x480 pages.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- 320x200 pictures -------------------------------------------------------------------
void viewpcx();        // decodes pcxname into screensafe; never past 64,000 bytes or the file
void loadbackground(); // the world picture into map
void loadborders();    // the area-index picture into borders

// Decodes a 320x200 picture held in memory (a file's bytes) into out (64,000 bytes): the
// 128-byte header skipped, runs carried across rows, nothing stored past the last pixel and
// nothing read past the end. Returns the number of pixels stored.
int decodepcx320(const uint8_t* data, std::size_t size, uint8_t* out);

// ---- 640x480 pages ----------------------------------------------------------------------
void viewpcx12h(); // shows the page pcxname in mode 12h with its own 16 colours
