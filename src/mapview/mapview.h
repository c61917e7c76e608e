// mapview.h: the sprite table, the map view, the toolbar and the mouse cursor. Each part names
// the file that defines it.
#pragma once

#include <cstdint>

#include "model/changes.h"
#include "model/state.h"

// ---- Sprite table (sprites.cpp) -------------------------------------------------------------
// 100 sprites of 16x16 cells: -1 transparent, any other value a colour (low 8 bits).
// Sprite numbers 1..57 are the piece types (model/pieces.h); the others are named here.
constexpr int spritecount = 100;
constexpr int arrowcursor = 0;   // the pointer of move mode
constexpr int deletecursor = 58; // the pointer of delete mode
constexpr int previousicon = 60; // previous nation, zoom out
constexpr int nexticon = 61;     // next nation, zoom in
constexpr int saveicon = 62;
constexpr int loadicon = 63;
constexpr int deleteicon = 64;
constexpr int moveicon = 65;
constexpr int quiticon = 66;
constexpr int helpicon = 67;
constexpr int numeralbase = 67;             // the numeral of income value v (1..12) is numeralbase + v
constexpr int valuesicon = numeralbase + 1; // the area-values button shows the numeral 1
constexpr int controlmapicon = 80;
constexpr int incomeicon = 81;
constexpr int namesicon = 82;
constexpr int turnreporticon = 83;
constexpr int creditsicon = 84;
extern int16_t spritetable[spritecount][16][16];
extern int16_t spritesizex[1000]; // drawn width of each sprite (0..99 used), 0..16
extern int16_t spritesizey[1000]; // drawn height
void resetsprites();

// The size a sprite is drawn with, which the hit test and the marks of what changed take as
// well: none for a number that is no sprite (a game file may bring any piece type), else its
// derived size held to the 16x16 block, since it bounds loops over the block's cells.
struct spritesize {
    int w, h;
};
spritesize drawnsize(int sprite);

void loadspritetable();                     // spritefile, the zero rule, the sizes
void drawasprite(int x, int y, int sprite); // top-left block, unscaled, clipped; 0..99 only
// The top-left w x h cells of a 16x16 block at screen (x, y), -1 transparent, clipped to the
// screen: the one drawer of sprites, numerals and the cursor.
void drawcells(int x, int y, const int16_t (*cells)[16], int w, int h);

// ---- Map view (view.cpp; the pan pan.cpp) ----------------------------------------------------
// The magnification, held to 1..10 here, where it is set, so that every reader can divide by
// it; with it the scroll limits (mapxlimit, mapylimit) and the origin kept within them.
void setmagnification(int m);
// The world-picture point shown at screen pixel (sx, sy), the pointer's screen pixel being
// (mousex / 2, mousey). It can lie one past the picture at 3, 6, 7 and 9, where the blocks
// do not fill the screen; areaat answers 128 there.
struct picturepoint {
    int x, y;
};
picturepoint picturepointat(int sx, int sy);
void pointerpoint(); // truex, truey: the picture point under the pointer
// The piece window: the picture points at magnification m whose pieces and values are drawn.
bool inpiecewindow(int px, int py, int m);
void createmap();   // rebuilds bigmap from map, the origin and the magnification
void drawmap();     // bigmap into the back buffer
void drawsprites(); // the pieces into the back buffer
void drawvalue();   // the area values into the back buffer
void draw();        // a whole frame: map, pieces, values, toolbar, to the screen, cursor
void zoomin();
void zoomout();
void zoomat(int notches, int sx, int sy); // the wheel: zoom keeping (sx, sy) on its point
// pan.cpp
// Two fingers drag the view by (dx, dy) mouse-driver units: the picture under them follows,
// scrolled within the limits as the scroll keys scroll it; less than a picture point waits
// in panrestx, panresty for the next pan.
void panmap(int dx, int dy);
extern int panrestx, panresty;
void resetpan();
// view.cpp
void switchmaps(); // the other world picture

// ---- What changed since an earlier board, W (marks.cpp) ------------------------------------
// While showchanges is 1 every frame compares a later board with earlierboard and marks what
// changed, over the map and under the pieces, so that no mark hides a piece: a line in the
// piece's colour from where a moved piece stood (that point marked with a square), a frame
// around a new piece (its white line over the pieces too), a see-through ghost of a piece that
// is gone. At magnification 1 the moves of one nation from one area to another are one arrow
// over the pieces. The name bar then also
// counts, for the area under the pointer, the pieces moved in, moved out, new and gone.
// The later board is the pieces table as it stands (marksfollowboard 1), or markedboard as
// it was set (0: a step through the saves of the game log). Which piece is which comes from
// sameslot when marksbylog is 1 (what the game log tells), else from the slot rule of
// compareboards. Following the board, the frames ask the board's game log again whenever it
// has changed (followmarks).
extern int showchanges;                         // 1: the marks are drawn
extern int marksfollowboard;                    // 1: each frame marks the pieces table as it stands
extern piecestable earlierboard;                // the board they compare with
extern piecestable markedboard;                 // the later board, as the last frame marked it
extern int marksbylog;                          // 1: sameslot says which piece is which
extern uint8_t sameslot[maxnoofsprites];        // 1: the slot holds the earlier board's piece
extern slotchange boardchanges[maxnoofsprites]; // the comparison the last frame drew
extern long markedgeneration;                   // the board's log as sameslot was made from it
void resetmarks();                              // no marks, no earlier board, no notice (below)
void followmarks();              // marksbylog and sameslot from the board's game log and earlierboard
void drawchanges();              // the marks into the back buffer, under the pieces (and the comparison made)
void drawchangesover();          // over the pieces: the frames' white lines, the moves at magnification 1
void drawnewpiecesover();        // the new pieces and their frames again, over the area values
void drawchangecounts(int area); // the counts row under the name bar, to the screen

// ---- Notices (marks.cpp) ----------------------------------------------------------------------
// A line shown in the name bar's place (over it, whether names are on or not) until the
// pointer next moves or a key is pressed: what an undo or redo did, what W found. Rows of 39
// characters, broken at spaces, at most four.
constexpr int noticesize = 160;
extern char notice[noticesize]; // the line; empty: none
extern int noticex, noticey;    // the pointer position it was shown at
void drawnotice();              // the notice into the back buffer and to the screen

// ---- Ownership pictures (ownershipviews.cpp) -------------------------------------------------
void drawtotalmoney(); // the income box "IPCs on the board"
void drawcontrolmap(); // the world painted by controlling nation, straight to the screen

// ---- Toolbar (toolbar.cpp) -------------------------------------------------------------------
// The buttons, their rows and columns: mapview/toolbar.h.
void drawtoolbar();

// ---- Mouse cursor (cursor.cpp) ---------------------------------------------------------------
extern int mousebutton;            // the driver's button word at the last refresh
extern long leftpresses;           // presses of the left button the refreshes have seen
extern int oldmousex, oldmousey;   // where the cursor was last drawn
extern int firstmouse;             // 1: the back buffer holds the cursor over background
extern uint8_t background[16][16]; // the back-buffer pixels under the cursor
void resetcursor();

// The steps of a cursor refresh. updatemouse() runs them all; a pass of the mouse command
// runs cursorrefresh() at its start and cursorremember() at its end.
void cursorrefresh();  // read the mouse, restore, save, draw, name bar, copy to the screen
void cursorremember(); // oldmousex/y = mousex/y, firstmouse = 1
void updatemouse();
void mouseoff(); // takes the cursor out of the back buffer
void drawname(); // the area-name bar

// Puts the sprite table, the cursor, the marks and the pan back (for tests): each file's reset
// (sprites.cpp).
void resetmapview();
