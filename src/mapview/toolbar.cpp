// toolbar.cpp: the strip of buttons over the bottom 20 rows of every frame.
#include "mapview/mapview.h"
#include "model/state.h"
#include "screen/text.h"

namespace {

// The columns of the buttons, left to right (those of the pieces named for their top row).
constexpr int deletecolumn = 2;
constexpr int movecolumn = 20;
constexpr int smallleft = 40;  // the block of four small buttons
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

using act = toolbaraction;

} // namespace

// Row 190 lies in both nation buttons and in both zoom buttons, so a release there steps
// forward and back (or zooms in and out): that is meant.
const toolbarbutton toolbarbuttons[toolbarbuttoncount] = {
    {movecolumn, bigrow, 16, 16, moveicon, 0, act::movemode, 0},
    {deletecolumn, bigrow, 16, 16, deleteicon, 0, act::deletemode, 0},
    {smallleft, bigrow, 7, 7, valuesicon, 0, act::values, 0},
    {smallright, bigrow, 7, 7, controlmapicon, 0, act::controlmap, 0},
    {smallleft, lowerrow, 7, 7, incomeicon, 0, act::income, 0},
    {smallright, lowerrow, 7, 7, namesicon, 0, act::names, 0},
    {turncolumn, bigrow, 16, 16, turnreporticon, 0, act::turnreport, 0},
    {nationcolumn, bigrow, 8, 8, nexticon, 0, act::nextnation, 0},
    {nationcolumn, lowerrow, 8, 8, previousicon, 0, act::previousnation, 0},
    {infantrycolumn, piecerow, 8, 8, 1, 8, act::piece, 1},
    {armorcolumn, piecerow, 8, 8, 2, 8, act::piece, 2},
    {fightercolumn, piecerow, 16, 8, 3, 8, act::piece, 3},
    {bombercolumn, piecerow, 16, 8, 4, 8, act::piece, 4},
    {controlcolumn, piecerow, 16, 8, firstcontrolmarker, 1, act::piece, 9},
    {infantrycolumn, lowerrow, 16, 8, 5, 8, act::piece, 5},
    {fightercolumn, lowerrow, 16, 8, 6, 8, act::piece, 6},
    {bombercolumn, lowerrow, 16, 8, 7, 8, act::piece, 7},
    {controlcolumn, lowerrow, 16, 8, 8, 8, act::piece, 8},
    {plaincolumn, piecerow, 16, 8, plainmarker, 0, act::piece, 10},
    {plaincolumn, lowerrow, 16, 8, plainmarker + 1, 0, act::piece, 11},
    {fivecolumn, piecerow, 12, 8, firstfiveinfantry, 1, act::piece, 12},
    {fivecolumn, lowerrow, 12, 8, firstfivearmor, 1, act::piece, 13},
    {creditscolumn, bigrow, 16, 16, creditsicon, 0, act::credits, 0},
    {helpcolumn, bigrow, 16, 16, helpicon, 0, act::help, 0},
    {loadcolumn, bigrow, 16, 16, loadicon, 0, act::load, 0},
    {savecolumn, bigrow, 16, 16, saveicon, 0, act::save, 0},
    {quitcolumn, bigrow, 16, 16, quiticon, 0, act::quit, 0},
    {zoomcolumn, bigrow, 8, 8, nexticon, 0, act::zoomin, 0},
    {zoomcolumn, lowerrow, 8, 8, previousicon, 0, act::zoomout, 0},
};

// The strip shows the selected nation's pieces and nothing else of the board's state: not
// the pointer mode, the selection or the magnification.
void drawtoolbar()
{
    printbox(0, toolbartop, 320, 200);
    // The big icons are whole 16x16 squares whatever margins the sprite file gave them.
    for (int s = saveicon; s <= helpicon; ++s)
        spritesizex[s] = spritesizey[s] = 16;
    for (const toolbarbutton& b : toolbarbuttons)
        drawasprite(b.x, b.y, b.sprite + countryup * b.step);
}
