// mapview.h: the sprite table, the map view, the toolbar and the mouse cursor.
#pragma once

#include <cstdint>

// ---- Sprite table ---------------------------------------------------------------------------
// 100 sprites of 16x16 cells: -1 transparent, any other value a colour (low 8 bits).
// Sprite numbers are piece types 1..57, cursors 0 and 58, toolbar icons, numerals 68..79.
constexpr int spritecount = 100;
extern int16_t spritetable[spritecount][16][16];
extern int16_t spritesizex[1000]; // drawn width of each sprite (0..99 used), 0..16
extern int16_t spritesizey[1000]; // drawn height

void loadspritetable();                // "spvurn.spt", the zero rule, the sizes
void drawasprite(int x, int y, int sprite); // top-left block, unscaled, clipped; 0..99 only
// The top-left w x h cells of a 16x16 block at screen (x, y), -1 transparent, clipped to the
// screen: the one drawer of sprites, numerals and the cursor.
void drawcells(int x, int y, const int16_t (*cells)[16], int w, int h);

// ---- Map view --------------------------------------------------------------------------------
void createmap();   // rebuilds bigmap from map, the origin and the magnification
void drawmap();     // bigmap into the back buffer
void drawsprites(); // the pieces into the back buffer
void drawvalue();   // the area values into the back buffer
void draw();        // a whole frame: map, pieces, values, toolbar, to the screen, cursor
void zoomin();
void zoomout();
void switchmaps();  // the other world picture

// ---- Ownership pictures ----------------------------------------------------------------------
void drawtotalmoney(); // the income box "IPCs on the board"
void drawcontrolmap(); // the world painted by controlling nation, straight to the screen

// ---- Toolbar ---------------------------------------------------------------------------------
void drawtoolbar();

// ---- Mouse cursor ----------------------------------------------------------------------------
extern int mousebutton;          // the driver's button word at the last refresh
extern long leftpresses;         // presses of the left button the refreshes have seen
extern int oldmousex, oldmousey; // where the cursor was last drawn
extern int firstmouse;           // 1: the back buffer holds the cursor over background
extern uint8_t background[16][16]; // the back-buffer pixels under the cursor

// The steps of a cursor refresh. updatemouse() runs them all; a pass of the mouse command
// runs cursorrefresh() at its start and cursorremember() at its end.
void cursorrefresh();  // read the mouse, restore, save, draw, name bar, copy to the screen
void cursorremember(); // oldmousex/y = mousex/y, firstmouse = 1
void updatemouse();
void mouseoff();       // takes the cursor out of the back buffer
void drawname();       // the area-name bar

// Puts the sprite table, the view buffers' owner state and the cursor back (for tests).
void resetmapview();
