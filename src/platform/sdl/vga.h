// vga.h: the emulated VGA behind the window: video memory of both modes, the DAC, the palette
// registers, and what the window last showed of them.
#pragma once

#include <cstdint>

// ---- The adapter ---------------------------------------------------------------------------
extern uint8_t vgaframe[64000];        // mode 13h video memory, pixel (x, y) at y*320 + x
extern uint8_t vgaplanes[4][38400];    // mode 12h planes 0..3, 80 bytes per row, bit 7 leftmost
extern uint8_t vgadac[768];            // DAC registers 0..255: red, green, blue, 6 bits each
extern uint8_t vgapalreg[16];          // palette registers of the 16-colour mode: DAC register
extern int vgamode;                    // current mode, low byte of the last mode set (3 at start)
extern int vgamask;                    // sequencer map mask, bits 0..3

// Called by pcsetdacblock when a new palette arrives while the one before it has not yet been
// on screen: the window shows the pending one first and holds it for one refresh, so quick
// palette sequences (the flash on a refused drop) are seen step by step. May be null.
extern void (*vgaholdhook)();

// ---- Showing it ----------------------------------------------------------------------------
// The screen size of the current mode: 320x200, 640x480, or 0x0 for the text mode (shown black).
int vgawidth();
int vgaheight();

// The intensity 0..255 that a DAC value shows (its low 6 bits, 63 giving 255).
int vgaintensity(int value);

// The current picture as 0xAARRGGBB pixels, vgawidth()*vgaheight() of them, row by row.
void vgarender(uint32_t* out);

// Does the picture differ from the one last marked shown (video memory, DAC, palette
// registers, mode), or has the window asked for it again (vgatouch)?
bool vgachanged();

// The picture as it is now has reached the screen.
void vgamarkshown();

// The window lost or gained its contents (exposed, resized): show the picture again.
void vgatouch();
