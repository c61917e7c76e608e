// screen.cpp: the picture buffers, mode switching, the palette and its flash, the frame copy.
#include "screen/datasetfiles.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "screen/atload.h"
#include "screen/datafile.h"
#include "screen/intreader.h"
#include "screen/pc.h"
#include "screen/text.h"

uint8_t screensafe[screenbytes];
int8_t map[screenbytes];
uint8_t borders[screenbytes];
uint8_t bigmap[screenbytes];

uint8_t* screen;
int mode;
int oldmode;
uint8_t palette[768];
const uint8_t* regs;

char pcxname[17];
char worldpicturename[20];
char worldbordername[20];

void set2gmode()
{
    pcsetmode(mode & 0xFF);
}

void set2palette()
{
    pcsetdacblock(regs);
}

int readpalette(const char* name)
{
    int32_t values[768];
    int count = readintegerfile(datafilepath(name).c_str(), values, 768);
    for (int i = 0; i < count; ++i)
        palette[i] = uint8_t(values[i]);
    return count < 0 ? 0 : count;
}

// A missing or short palette file leaves the entries it does not supply as they were. A
// board that never had a palette would draw everything black, though: then it keeps the
// mode's default colours, so that "File not found." and the toolbar can be read.
void setpalette()
{
    bool black = std::all_of(std::begin(palette), std::end(palette), [](uint8_t v) { return v == 0; });
    if (readpalette(palettefile) == 0 && black)
        pcgetdacblock(palette);
    regs = palette;
    set2palette();
}

void transfer()
{
    std::memcpy(screen, screensafe, screenbytes);
}

// Two doublings then two halvings: the colours jump and come back, and every entry ends as
// its low 6 bits, which is what the display showed all along.
void flash()
{
    for (int step = 0; step < 4; ++step) {
        for (uint8_t& v : palette)
            v = step < 2 ? uint8_t(v << 1) : uint8_t(v >> 1);
        regs = palette;
        set2palette();
    }
}

void resetscreen()
{
    std::memset(screensafe, 0, sizeof screensafe);
    std::memset(map, 0, sizeof map);
    std::memset(borders, 0, sizeof borders);
    std::memset(bigmap, 0, sizeof bigmap);
    screen = pcvideo13;
    mode = 0;
    std::memset(palette, 0, sizeof palette);
    regs = palette;
    std::memset(pcxname, 0, sizeof pcxname);
    std::memset(worldpicturename, 0, sizeof worldpicturename);
    std::memset(worldbordername, 0, sizeof worldbordername);
    std::strcpy(worldpicturename, softworldfile);
    std::strcpy(worldbordername, borderpicturefile);
    resettext();
}

namespace {
const atload initialscreen(resetscreen);
} // namespace
