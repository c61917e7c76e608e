// toolbar.cpp: the strip of buttons over the bottom 20 rows of every frame.
#include "mapview/mapview.h"
#include "model/state.h"
#include "screen/text.h"

namespace {

struct icon {
    int x, y;
    int sprite; // the sprite shown for the first nation
    int step;   // added per nation: 8 for a unit, 1 for a marker, 0 for a fixed icon
};

// In drawing order: later icons cover earlier ones where they overlap. The button hit
// areas of the mouse commands start at these same top-left corners.
const icon icons[29] = {
    {2, 182, 64, 0},   // delete mode
    {20, 182, 65, 0},  // move mode
    {40, 182, 68, 0},  // values
    {50, 182, 80, 0},  // control map
    {40, 190, 81, 0},  // income
    {50, 190, 82, 0},  // names
    {60, 182, 83, 0},  // turn report
    {80, 182, 61, 0},  // next nation
    {80, 190, 60, 0},  // previous nation
    {90, 181, 1, 8},   // infantry
    {100, 181, 2, 8},  // armor
    {110, 181, 3, 8},  // fighter
    {130, 181, 4, 8},  // bomber
    {150, 181, 41, 1}, // control marker
    {90, 190, 5, 8},   // sub
    {110, 190, 6, 8},  // transport
    {130, 190, 7, 8},  // battleship
    {150, 190, 8, 8},  // aircraft carrier
    {170, 181, 46, 0}, // plain marker
    {170, 190, 47, 0}, // plain marker
    {190, 181, 48, 1}, // five-infantry marker
    {190, 190, 53, 1}, // five-armor marker
    {220, 182, 84, 0}, // credits
    {240, 182, 67, 0}, // help
    {260, 182, 63, 0}, // load
    {280, 182, 62, 0}, // save
    {300, 182, 66, 0}, // quit
    {205, 182, 61, 0}, // zoom in
    {205, 190, 60, 0}, // zoom out
};

} // namespace

// The strip shows the selected nation's pieces and nothing else of the board's state: not
// the pointer mode, the selection or the magnification.
void drawtoolbar()
{
    printbox(0, 180, 320, 200);
    // The big icons are whole 16x16 squares whatever margins the sprite file gave them.
    for (int s = 62; s <= 67; ++s)
        spritesizex[s] = spritesizey[s] = 16;
    for (const icon& i : icons)
        drawasprite(i.x, i.y, i.sprite + countryup * i.step);
}
