// toolbar.h: the toolbar's buttons, the one table that drawtoolbar draws and the mouse pass
// tests the release point against: icon, position, hit area and action of each.
#pragma once

#include "mapview/mapview.h"
#include "model/pieces.h"
#include "model/state.h"

// The strip of buttons over the bottom rows of every frame: a press below toolbartop is the
// toolbar's. Icons stand in three rows: the big buttons, the piece buttons, the lower row.
constexpr int toolbartop = 180;
constexpr int bigrow = 182;
constexpr int piecerow = 181;
constexpr int lowerrow = 190;

// The columns of the buttons, left to right (those of the pieces named for their top row).
constexpr int deletecolumn = 2;
constexpr int movecolumn = 20;
constexpr int smallleft = 40; // the block of four small buttons
constexpr int smallright = 50;
constexpr int turncolumn = 60;
constexpr int nationcolumn = 80;
constexpr int infantrycolumn = 90;
constexpr int armorcolumn = 100;
constexpr int fightercolumn = 110;
constexpr int bombercolumn = 130;
constexpr int controlcolumn = 150;
constexpr int plaincolumn = 170;
constexpr int fivecolumn = 190;
constexpr int zoomcolumn = 205;
constexpr int creditscolumn = 220;
constexpr int helpcolumn = 240;
constexpr int loadcolumn = 260;
constexpr int savecolumn = 280;
constexpr int quitcolumn = 300;

// What a button does; the shell runs it (piece: selects the button's unit, unitup 1..13).
enum class toolbaraction {
    movemode,
    deletemode,
    values,
    controlmap,
    income,
    names,
    turnreport,
    nextnation,
    previousnation,
    piece,
    credits,
    help,
    load,
    save,
    quit,
    zoomin,
    zoomout,
};

struct toolbarbutton {
    int x, y;          // the icon's top-left on the screen, where the hit area starts too
    int width, height; // the hit area: x..x+width, y..y+height, edges included
    int sprite;        // the icon shown for the first nation
    int step;          // added to sprite per nation: 8 a unit, 1 a marker, 0 a fixed icon
    toolbaraction action;
    int unit; // the unitup a piece button selects; 0 for the others
};

// In the order the hit test tries them. The icons are drawn in the same order, later ones
// over earlier ones where they overlap.
// Row 190 lies in both nation buttons and in both zoom buttons, so a release there steps
// forward and back (or zooms in and out): that is meant.
inline constexpr toolbarbutton toolbarbuttons[] = {
    {movecolumn, bigrow, 16, 16, moveicon, 0, toolbaraction::movemode, 0},
    {deletecolumn, bigrow, 16, 16, deleteicon, 0, toolbaraction::deletemode, 0},
    {smallleft, bigrow, 7, 7, valuesicon, 0, toolbaraction::values, 0},
    {smallright, bigrow, 7, 7, controlmapicon, 0, toolbaraction::controlmap, 0},
    {smallleft, lowerrow, 7, 7, incomeicon, 0, toolbaraction::income, 0},
    {smallright, lowerrow, 7, 7, namesicon, 0, toolbaraction::names, 0},
    {turncolumn, bigrow, 16, 16, turnreporticon, 0, toolbaraction::turnreport, 0},
    {nationcolumn, bigrow, 8, 8, nexticon, 0, toolbaraction::nextnation, 0},
    {nationcolumn, lowerrow, 8, 8, previousicon, 0, toolbaraction::previousnation, 0},
    {infantrycolumn, piecerow, 8, 8, 1, 8, toolbaraction::piece, 1},
    {armorcolumn, piecerow, 8, 8, 2, 8, toolbaraction::piece, 2},
    {fightercolumn, piecerow, 16, 8, 3, 8, toolbaraction::piece, 3},
    {bombercolumn, piecerow, 16, 8, 4, 8, toolbaraction::piece, 4},
    {controlcolumn, piecerow, 16, 8, firstcontrolmarker, 1, toolbaraction::piece, 9},
    {infantrycolumn, lowerrow, 16, 8, 5, 8, toolbaraction::piece, 5},
    {fightercolumn, lowerrow, 16, 8, 6, 8, toolbaraction::piece, 6},
    {bombercolumn, lowerrow, 16, 8, 7, 8, toolbaraction::piece, 7},
    {controlcolumn, lowerrow, 16, 8, 8, 8, toolbaraction::piece, 8},
    {plaincolumn, piecerow, 16, 8, firstplainmarker, 0, toolbaraction::piece, 10},
    {plaincolumn, lowerrow, 16, 8, firstplainmarker + 1, 0, toolbaraction::piece, 11},
    {fivecolumn, piecerow, 12, 8, firstfiveinfantry, 1, toolbaraction::piece, 12},
    {fivecolumn, lowerrow, 12, 8, firstfivearmor, 1, toolbaraction::piece, 13},
    {creditscolumn, bigrow, 16, 16, creditsicon, 0, toolbaraction::credits, 0},
    {helpcolumn, bigrow, 16, 16, helpicon, 0, toolbaraction::help, 0},
    {loadcolumn, bigrow, 16, 16, loadicon, 0, toolbaraction::load, 0},
    {savecolumn, bigrow, 16, 16, saveicon, 0, toolbaraction::save, 0},
    {quitcolumn, bigrow, 16, 16, quiticon, 0, toolbaraction::quit, 0},
    {zoomcolumn, bigrow, 8, 8, nexticon, 0, toolbaraction::zoomin, 0},
    {zoomcolumn, lowerrow, 8, 8, previousicon, 0, toolbaraction::zoomout, 0},
};
