// commands.cpp: the keyboard commands, dispatched by scan code, and the quit confirmation.
#include <cstring>

#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/rules.h"
#include "model/state.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/commands.h"
#include "shell/shell.h"

int carriedslot = -1;
bool quitanswered = false;
long deletepress = -1;
int deleteunder = -1;
long deletedue = 0;

int pointershape()
{
    switch (pointerup) {
    case 2: return 58;
    case 3: return selectedpiece();
    }
    return 0;
}

void endcarry()
{
    if (indragmode == 1 && carriedslot >= 0 && carriedslot < maxnoofsprites)
        spriteon[carriedslot] = 1;
    indragmode = 0;
    carriedslot = -1;
    mouseshape = pointershape();
}

void togglevalues()
{
    printvalue = printvalue == 1 ? 0 : 1;
    draw();
}

void togglenames()
{
    printname = printname == 1 ? 0 : 1;
    draw();
}

void showcontrolmap()
{
    drawcontrolmap();
    click();
    draw();
}

void showincome()
{
    mouseoff();
    calculatemoney();
    drawtotalmoney();
    click();
    draw();
    input = 0;
}

bool unsavedchanges()
{
    // A carried piece is still where it was picked up, as far as any file is concerned.
    const int s = indragmode == 1 ? carriedslot : -1;
    const bool carried = s >= 0 && s < maxnoofsprites && spriteon[s] == 0;
    if (carried)
        spriteon[s] = 1;
    const bool changed = boardchanged();
    if (carried)
        spriteon[s] = 0;
    return changed;
}

void loadprompt()
{
    const char* note = unsavedchanges() ? unsavednote : nullptr;
    if (filenameprompt(60, 80, 210, 30, "Enter load game filename.", nullptr, note)) {
        // The loaded board replaces the one the carried piece belongs to: the piece goes back
        // first, so the drop cannot land on a slot of the new board.
        if (indragmode == 1)
            endcarry();
        loadgame();
    }
    createmap();
    draw();
}

void saveprompt()
{
    if (filenameprompt(60, 80, 210, 30, "Enter save game filename.", nullptr)) {
        // A carried piece is saved where it stands on the board, not as a hidden piece that
        // the loaded game could neither show nor pick up.
        int s = indragmode == 1 ? carriedslot : -1;
        bool carried = s >= 0 && s < maxnoofsprites;
        if (carried)
            spriteon[s] = 1;
        savegame();
        if (carried)
            spriteon[s] = 0;
    }
    createmap();
    draw();
}

namespace {

void scroll(int dy, int dx)
{
    if (dy < 0)
        mapy = mapy - move < 0 ? 0 : mapy - move;
    if (dy > 0)
        mapy = mapy + move > mapylimit ? mapylimit : mapy + move;
    if (dx < 0)
        mapx = mapx - move < 0 ? 0 : mapx - move;
    if (dx > 0)
        mapx = mapx + move > mapxlimit ? mapxlimit : mapx + move;
    createmap();
    draw();
}

void setpointermode(int newmode)
{
    pointerup = newmode;
    mouseshape = pointershape();
    mouse();
}

void nextnation()
{
    if (pointerup == 3) {
        countryup = countryup >= 4 ? 0 : countryup + 1;
        mouseshape = selectedpiece();
        mouse();
    }
    draw();
}

// The key steps through the pieces up to plain marker 47 and back to infantry; the five-unit
// markers come only from the toolbar. After the five-armor marker it goes on with infantry.
void nextpiece()
{
    if (pointerup != 3)
        return;
    ++unitup;
    if (unitup == 12 || unitup > 13)
        unitup = 1;
    mouseshape = selectedpiece();
    mouse();
}

} // namespace

void quitconfirm()
{
    if (unsavedchanges())
        notebox(70, 40, unsavednote);
    else
        drawbox(60, 80, 210, 30);
    std::strcpy(text, "Are you sure (y/n)?");
    printstring(70, 90, 15);
    transfer();
    input = 0;
    while (input == 0)
        scankey();
    if (input == 0x15)
        input = 1;
    quitanswered = input == 1 || input == 16;
    draw();
}

void processinput()
{
    switch (input) {
    case 0x01: quitconfirm(); break;
    case 0x0C: zoomout(); break;
    case 0x0D: zoomin(); break;
    case 0x10: quitconfirm(); break;
    case 0x16: nextpiece(); break;
    case 0x19: setpointermode(1); break;
    case 0x1F: saveprompt(); break;
    case 0x20: setpointermode(3); break;
    case 0x23: showhelp(); break;
    case 0x25: setpointermode(2); break;
    case 0x26: loadprompt(); break;
    case 0x2E: nextnation(); break;
    case 0x32: switchmaps(); break;
    case 0x3B: togglevalues(); break;
    case 0x3C: togglenames(); break;
    case 0x3D: showcontrolmap(); break;
    case 0x3E: showincome(); break;
    case 0x3F: outputturn(); break;
    case 0x47: scroll(-1, -1); break;
    case 0x48: scroll(-1, 0); break;
    case 0x49: scroll(-1, 1); break;
    case 0x4B: scroll(0, -1); break;
    case 0x4D: scroll(0, 1); break;
    case 0x4F: scroll(1, -1); break;
    case 0x50: scroll(1, 0); break;
    case 0x51: scroll(1, 1); break;
    }
}
