// pages.h: the 640x480 16-colour pages (title, keys, toolbar and mouse, credits).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "font.h"
#include "sprites.h"
#include "world.h"

struct pagepicture {
    std::string file;            // the page file of the data set, "title1.pcx", ...
    std::vector<uint8_t> pixels; // 640x480 colour indices 0..15
    uint8_t rgb16[48];           // its own 16 colours, 0..255
};

// What a page may draw besides its own colours: the font, the board's palette (0..63), the
// sprites and the world pictures.
struct pagesources {
    const fontbitmaps* font;
    const uint8_t* palette;
    const spritesheet* sheet;
    const worldpictures* world;
};

// The data set a page is made for: the board's on the desktop, or the web page's, which
// says what is other on the page (full screen, where the files are kept, the fingers). A line
// of a description that starts "@web " is drawn in the page's data set only, one that starts
// "@desktop " in the desktop's only.
enum class dataset { desktop, web };

// Lays out every page described in dir (title1.txt, kxhelp2.txt, kxhelp3.txt, kxcreda.txt) for
// the data set. Prints the line of the first fault and returns false.
bool buildpages(const std::string& dir, const pagesources& src, dataset set, std::vector<pagepicture>& pages);
