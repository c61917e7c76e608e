// preview.h: PNG previews of the data set, for looking at.
#pragma once
#include <string>
#include <vector>

#include "font.h"
#include "pages.h"
#include "sprites.h"
#include "world.h"

struct datasetparts {
    fontbitmaps font;
    uint8_t palette[768]; // 0..63
    spritesheet sheet;
    worldpictures world;
    std::string opening;               // the start file's text
    std::vector<pagepicture> pages;    // the desktop's
    std::vector<pagepicture> webpages; // the web page's
};

// Writes into dir: the palette, every picture, the sprite sheet (all 100 sprites, whole and as
// drawn), the toolbar of each nation, the opening position on the map, the contact sheet of
// the pieces on every ground (contact1.png, and contact4.png four times as large; the same as
// each colour vision sees it in contact1visions.png and contact4visions.png), the four pages
// and, as NAME-web.png, those the web page has of its own.
bool writepreviews(const std::string& dir, const std::string& datadir, const datasetparts& parts);
