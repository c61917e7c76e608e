// state.h: the game state, the board's one set of global tables and variables. Each is
// defined once, with its initial value, in state.cpp; resetstate() puts them all back.
#pragma once

#include <cstdint>
#include <string>

// ---- Nations and unit kinds ---------------------------------------------------------------
// Nations 1..5 are UK, Germany, Japan, Russia, US; 0 is no nation. 1, 4, 5 form one side,
// 2 and 3 the other.
extern char playername[6][20]; // nation names for the income box and the turn report
extern int nationalcolor[6];   // control-map colour of each nation; [0] no nation
extern int money[6];           // income of each nation; [0] areas of no nation, never shown
extern char unitname[10][20];  // kinds 1..8, "infantry" .. "aircraft carrier"; 0, 9 empty

// ---- The pieces table: the board ----------------------------------------------------------
// What each piece type is: model/pieces.h. An empty slot is all zeros. A game file may bring
// any 16-bit values in: readers must check before they index.
constexpr int maxnoofsprites = 1000;
extern int16_t object[maxnoofsprites];  // piece type; 0 = empty slot
extern int16_t spritex[maxnoofsprites]; // world-picture point of the piece's top-left
extern int16_t spritey[maxnoofsprites];
extern int16_t spriteon[maxnoofsprites]; // 1 drawn on the board; 0 empty or being carried

// The pieces table as one value: what a game file holds, an undo step starts from and a
// comparison of two boards reads.
struct piecestable {
    int16_t object[maxnoofsprites];
    int16_t spritex[maxnoofsprites];
    int16_t spritey[maxnoofsprites];
    int16_t spriteon[maxnoofsprites];
};
// One slot's four fields: what the pieces table holds in it, what a step of undo found or left
// there, what a line of the game log says of it.
struct slotfields {
    int16_t object = 0, x = 0, y = 0, on = 0;
    bool operator==(const slotfields&) const = default;
};
slotfields slotof(const piecestable& b, int s);           // slot s of b
void setslot(piecestable& b, int s, const slotfields& f); // f into slot s of b
slotfields tableslot(int s);                              // slot s of the pieces table
void settableslot(int s, const slotfields& f);            // f into slot s of the pieces table

void emptyboard();                                          // every slot of the pieces table all zeros
void takeboard(piecestable& to);                            // the pieces table as it stands, into to
void putboard(const piecestable& from);                     // from becomes the pieces table
bool sameboard(const piecestable& a, const piecestable& b); // every field of every slot equal

// The board as it was last loaded from or saved to a game file (empty at start), so the
// board can say whether it holds changes that no file has, and that file as it was named
// ("" for the opening position and at start), so the window's title can name it.
extern piecestable keptboard;
extern std::string keptname;
void keepboard(const std::string& file = ""); // the pieces table as it stands is the one file now holds
bool boardchanged();                          // the pieces table differs from keptboard

// ---- Areas --------------------------------------------------------------------------------
// The area of a map point is the byte of borders at y*320 + x: land 16..86, sea 144..200,
// borderline (128) the border lines and points of no area.
constexpr int borderline = 128;
// Their starting values come from the table of areas (model/areas.h, made from data/areas.txt).
extern char areaname[201][20];     // names of areas 0..200; empty where none
extern int value[100];             // income value of land areas, 0..12; 0 = none
extern int flagx[100], flagy[100]; // world-picture point of the drawn value's top-left
extern int ownership[100];         // controlling nation, rebuilt by evaluateownership
extern int conflict[201];          // 1 when the area is in combat (census)

// ---- Buffers of the game rules ------------------------------------------------------------
// The turn report table, sized for the largest report that 1000 pieces can give (a name line
// for each of 201 areas, a nation line and a unit line for each piece, 100 controlled areas
// and the fixed lines), so no report is ever cut.
constexpr int turnlines = 2400;
extern int areain;                   // area the census examines, 0..200
extern int nationup;                 // nation the census counts and the report is for, 1..5
extern int unitsinarea[7];           // [1..5] pieces of each nation in areain
extern int unitcount[10];            // [1..8] units of each kind of nationup in areain
extern int nationtotal;              // sum of unitcount
extern char turntext[turnlines][40]; // the report, 39 characters and a line feed per line

// ---- View and interaction state -------------------------------------------------------------
// The pointer modes, the values of pointerup.
constexpr int pointermove = 1;   // press on a piece, drag it, release where it goes
constexpr int pointerdelete = 2; // a press removes the top piece under the pointer
constexpr int pointerplace = 3;  // a click puts down the selected piece
extern int input;                // scan code of the last key read, 0 when none
extern int inputasci;            // character code of the last key read (kept when none is read)
extern int shift;                // shift keys at the last poll: bit 0 right, bit 1 left
extern int move;                 // scroll step: 50 with a shift key down, else 10
extern int mousex;               // pointer x as the driver gives it, 0..639 (column = mousex/2)
extern int mousey;               // pointer y, 0..199
extern int mbutton1;             // 1 while the left button is down
extern int pointerup;            // pointer mode: pointermove, pointerdelete or pointerplace
extern int countryup;            // selected nation minus one, 0..4
extern int unitup;               // selected toolbar piece, 1..13
extern int mouseshape;           // sprite drawn as the cursor; the type place mode puts down
extern int indragmode;           // 1 while a piece is carried
extern int spriteclickedon;      // slot found by the last hit test, -1 for none; the carried slot
extern int truex, truey;         // world-picture point under the pointer at the last use
extern int mapx, mapy;           // view origin, 0..mapxlimit and 0..mapylimit
extern int magnification;        // zoom factor 1..10
extern int mapxlimit, mapylimit; // 320 - 320/magnification, 200 - 200/magnification
extern int printname;            // 1: the area name under the pointer is shown
extern int printvalue;           // 1: the area values are drawn
extern int mapup;                // world picture in map: 0 the soft one, 1 the clean one
extern int maxmaps;              // highest mapup
extern int outvalue;             // how the last text entry ended: 1 Enter, 2 Esc
extern int drawreply;            // 0 during start-up: a game load is then not confirmed
extern char filename[16];        // the game or report file to read or write

// Puts every table and variable above back to its initial value.
void resetstate();

// The area number at a world-picture point; 128 (a border line) for a point outside the
// picture, so a piece a game file put off the map stands in no area and reads no memory
// outside borders.
int areaat(int x, int y);

// filename as a string, which ends at the field's end even when the field is full.
std::string typedname();

// The piece type that the toolbar selection (countryup, unitup) puts down.
int selectedpiece();
// The piece type of a selection: nation 0..4 as countryup, unit 1..13 as unitup; 0 for none.
int pieceofunit(int nation, int unit);
