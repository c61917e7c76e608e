// toolbar.cpp: the strip of buttons over the bottom 20 rows of every frame.
#include "mapview/toolbar.h"

#include "mapview/mapview.h"
#include "model/state.h"
#include "screen/text.h"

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
