// carry.cpp: carrying a piece in move mode, the drop at the release, and hiding the carried piece.
#include "shell/carry.h"

#include "mapview/mapview.h"
#include "model/state.h"
#include "screen/atload.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/undo.h"

int carriedslot;

void resetcarry()
{
    carriedslot = -1;
}

namespace {

const atload initialcarry(resetcarry);

bool carrying()
{
    return indragmode == 1 && carriedslot >= 0 && carriedslot < maxnoofsprites;
}

// The picture point under the pointer at the release; a border line refuses it, and so does
// a point one past the picture's edge (areaat gives 128 there).
void drop()
{
    const int s = carriedslot;
    if (s < 0 || s >= maxnoofsprites) {
        endcarry();
        return;
    }
    pointerpoint();
    if (areaat(truex, truey) != borderline) {
        spritex[s] = truex;
        spritey[s] = truey;
    } else {
        flash();
        shownotice(borderlinenote);
    }
    // Shown at its new point or where it was. The arrow in move mode; a key may have changed
    // the mode during the carry, and place mode must go on putting down its selected piece.
    endcarry();
    endstep();
    draw();
}

} // namespace

void startcarry(int slot)
{
    indragmode = 1;
    carriedslot = slot;
    mouseshape = object[slot];
    spriteon[slot] = 0;
}

void endcarry()
{
    if (carrying())
        spriteon[carriedslot] = 1;
    indragmode = 0;
    carriedslot = -1;
    mouseshape = pointershape();
}

int showcarried()
{
    if (!carrying() || spriteon[carriedslot] != 0)
        return -1;
    spriteon[carriedslot] = 1;
    return carriedslot;
}

void hidecarried(int slot)
{
    if (slot >= 0 && slot < maxnoofsprites)
        spriteon[slot] = 0;
}

// Carries the piece picked up until the button is released, with every key working
// meanwhile, then drops it. Each key read meanwhile is dispatched here, once; a quit
// confirmed during the carry ends it without a drop.
void carry()
{
    if (input != 0) // a key read in the same poll as the pick-up
        processinput();
    while (mbutton1 == 1 && indragmode == 1 && !quitanswered) {
        input = 0;
        mouse();
        int toolbar = input; // the quit button sets scanesc; the keyboard poll must not lose it
        scankey();
        if (input == 0)
            input = toolbar;
        processinput();
    }
    if (quitanswered)
        endcarry();
    if (indragmode == 1) // a load during the carry has already put the piece back
        drop();
}
