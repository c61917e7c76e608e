// screen.h: the picture buffers, the video modes and the palette.
#pragma once

#include <cstdint>

// ---- Picture buffers: 320x200, pixel (x, y) at y*320 + x, 64,000 bytes each ------------------
constexpr int screenbytes = 64000;
extern uint8_t screensafe[screenbytes]; // the back buffer; also where 320x200 pictures decode
extern int8_t map[screenbytes];         // the world picture as loaded
extern uint8_t borders[screenbytes];    // the area-index picture: area numbers, 128 borders
extern uint8_t bigmap[screenbytes];     // the zoomed view

// ---- Video modes and palette -------------------------------------------------------------
extern uint8_t* screen;      // the 320x200 frame in video memory
extern int mode;             // the mode set2gmode sets; callers assign it first
extern int oldmode;          // the mode found before start-up, put back at the end
extern uint8_t palette[768]; // red, green, blue of DAC registers 0..255, 6-bit intensities
extern const uint8_t* regs;  // what set2palette sends; callers point it at palette

// ---- Picture file names -------------------------------------------------------------------
extern char pcxname[17];          // the picture or page file the readers open
extern char worldpicturename[20]; // softworldfile at the start
extern char worldbordername[20];  // borderpicturefile

void set2gmode();   // sets video mode `mode`
void set2palette(); // sends the 768 bytes at regs to the DAC
void setpalette();  // reads palettefile into palette and sends it
void transfer();    // copies the whole back buffer to the screen
void flash();       // the palette flash that refuses a drop or placement on a border line

// Reads a palette file into palette: 768 integers, each kept as its low 8 bits. Entries the
// file does not supply (missing, short or non-numeric file) are left as they were. Returns
// the number of entries read.
int readpalette(const char* name);

// Puts the buffers, the modes, the palette and the text lines back to their power-on values (for tests).
void resetscreen();
