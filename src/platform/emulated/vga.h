// vga.h: the emulated VGA both back ends share: video memory of both graphics modes, the DAC,
// the palette registers and the map mask, behind the video services of pc.h.
#pragma once

#include <array>
#include <cstdint>

// ---- The adapter ---------------------------------------------------------------------------
// At power-on (and after vgareset) the BIOS is in text mode 3 with that mode's colours.
extern uint8_t vgaframe[64000];           // mode 13h video memory, pixel (x, y) at y*320 + x
extern uint8_t vgaplanes[4][38400];       // mode 12h planes 0..3, 80 bytes a row, bit 7 leftmost
extern std::array<uint8_t, 768> vgadac;   // DAC registers 0..255: red, green, blue, 6 bits each
extern std::array<uint8_t, 16> vgapalreg; // palette registers of the 16-colour mode: DAC register
extern int vgamode;                       // low byte of the last mode set (3 at power-on)
extern int vgamask;                       // sequencer map mask, bits 0..3

// Back to the power-on state: text mode 3, video memory cleared, the mode's colours and
// palette registers, map mask 15.
void vgareset();

// A back end that must see palette changes as they come (a window that shows each step of a
// quick palette sequence) sets these; null, nobody is told.
extern void (*vgablockhook)(); // pcsetdacblock: a block that changes the DAC is about to land
extern void (*vgamodehook)();  // pcsetmode: the new mode and its default colours are in

// ---- What the screen shows ----------------------------------------------------------------
// The screen size of the current mode: 320x200, 640x480, or 0x0 in a text mode, where
// nothing the board draws shows.
int vgawidth();
int vgaheight();

// The screen as DAC registers, vgawidth() * vgaheight() of them row by row: in mode 13h video
// memory itself; in mode 12h each pixel's colour index (one bit from each plane, plane 0 the
// lowest) put through its palette register. Valid until the next call or write to video memory.
const uint8_t* vgascreen();

// The intensity 0..255 that a DAC value shows: its low 6 bits, (v * 255 + 31) / 63, 63 giving 255.
int vgaintensity(int value);
