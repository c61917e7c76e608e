// mouse.cpp: one pass of the mouse: the toolbar buttons, the map press of each pointer mode, the hit test.
#include "mapview/mapview.h"
#include "model/rules.h"
#include "model/state.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "shell/shell.h"

namespace {

void pointerpoint()
{
    truex = (mousex / 2) / magnification + mapx;
    truey = mousey / magnification + mapy;
}

void waitforrelease()
{
    do
        updatemouse();
    while (mbutton1 != 0);
}

// ---- Toolbar ------------------------------------------------------------------------------

void movebutton()
{
    pointerup = 1;
    mouseshape = 0;
    updatemouse();
}

void deletebutton()
{
    pointerup = 2;
    mouseshape = 58;
    updatemouse();
}

void stepnation(int step)
{
    countryup = (countryup + step + 5) % 5;
    mouseshape = selectedpiece();
    updatemouse();
    pointerup = 3;
    draw();
}

void piecebutton(int piece)
{
    unitup = piece;
    mouseshape = selectedpiece();
    pointerup = 3;
}

struct toolbararea {
    int left, right, top, bottom; // screen pixels, inclusive
    void (*action)();
};

// In the order they are tested. Row 190 lies in both nation buttons and in both zoom buttons,
// so a release there steps forward and back (or zooms in and out): that is meant.
const toolbararea toolbarareas[] = {
    {20, 36, 182, 198, movebutton},
    {2, 18, 182, 198, deletebutton},
    {40, 47, 182, 189, togglevalues},
    {50, 57, 182, 189, showcontrolmap},
    {40, 47, 190, 197, showincome},
    {50, 57, 190, 197, togglenames},
    {60, 76, 182, 198, outputturn},
    {80, 88, 182, 190, [] { stepnation(1); }},
    {80, 88, 190, 198, [] { stepnation(-1); }},
    {90, 98, 181, 189, [] { piecebutton(1); }},
    {100, 108, 181, 189, [] { piecebutton(2); }},
    {110, 126, 181, 189, [] { piecebutton(3); }},
    {130, 146, 181, 189, [] { piecebutton(4); }},
    {150, 166, 181, 189, [] { piecebutton(9); }},
    {90, 106, 190, 198, [] { piecebutton(5); }},
    {110, 126, 190, 198, [] { piecebutton(6); }},
    {130, 146, 190, 198, [] { piecebutton(7); }},
    {150, 166, 190, 198, [] { piecebutton(8); }},
    {170, 186, 181, 189, [] { piecebutton(10); }},
    {170, 186, 190, 198, [] { piecebutton(11); }},
    {190, 202, 181, 189, [] { piecebutton(12); }},
    {190, 202, 190, 198, [] { piecebutton(13); }},
    {220, 236, 182, 198, showcredits},
    {240, 256, 182, 198, showhelp},
    {260, 276, 182, 198, [] { loadprompt(); input = 0; }},
    {280, 296, 182, 198, [] { saveprompt(); input = 0; }},
    // Only asks for the quit: the main loop sees the 1 and confirms as for Esc.
    {300, 316, 182, 198, [] { input = 1; }},
    {205, 213, 182, 190, zoomin},
    {205, 213, 190, 198, zoomout},
};

// Acts at the release point. Every area is tested, and each test reads the pointer afresh,
// because an action that waits or redraws reads the mouse again.
void toolbarclick()
{
    waitforrelease();
    for (const toolbararea& a : toolbarareas) {
        int x = mousex / 2, y = mousey;
        if (x >= a.left && x <= a.right && y >= a.top && y <= a.bottom)
            a.action();
    }
}

// ---- Map press --------------------------------------------------------------------------------

int pieceunderpointer()
{
    pointerpoint();
    spriteclickedon = -1;
    checkifonsprite();
    return spriteclickedon;
}

void pickup()
{
    if (indragmode != 0)
        return;
    const int s = pieceunderpointer();
    if (s < 0)
        return; // the button is still down: the next poll tries again
    indragmode = 1;
    carriedslot = s;
    mouseshape = object[s];
    spriteon[s] = 0;
    draw();
    mbutton1 = 1; // the main loop carries the piece even if the button went up during draw
}

// Paced by the timer: see deletedelay. A new press, or a piece under the pointer other than
// the one the held button last left there, is taken at once.
void deletepiece()
{
    const int s = pieceunderpointer();
    const long now = pctimerticks();
    const bool fresh = leftpresses != deletepress || s != deleteunder;
    if (fresh)
        deleteunder = s;
    if (s >= 0 && (fresh || now - deletedue >= 0)) {
        spritex[s] = spritey[s] = spriteon[s] = object[s] = 0;
        deletedue = now + (fresh ? deletedelay : deleterepeat);
        deleteunder = pieceunderpointer(); // the piece below, if the pointer stays
        spriteclickedon = s;
    }
    deletepress = leftpresses;
    draw();
}

void placepiece()
{
    waitforrelease();
    pointerpoint();
    // A point one past the picture's right or bottom edge counts as a border line.
    if (areaat(truex, truey) == 128) {
        flash();
        draw();
        return;
    }
    int s = 1;
    while (s < maxnoofsprites && object[s] != 0)
        ++s;
    if (s == maxnoofsprites) {
        messagebox("The board is full.");
        // The press that closed the box would otherwise be taken as the next placement.
        draw();
        while (mbutton1 != 0)
            updatemouse();
        return;
    }
    spritex[s] = truex;
    spritey[s] = truey;
    spriteon[s] = 1;
    object[s] = mouseshape;
    draw();
}

void mappress()
{
    switch (pointerup) {
    case 1: pickup(); break;
    case 2: deletepiece(); break;
    case 3: placepiece(); break;
    }
}

} // namespace

void mouse()
{
    cursorrefresh();
    if (mbutton1 == 1) {
        // The waits for the release refresh the cursor again, and a refresh takes the cursor
        // out where it was last remembered: that must be here, or a pointer that moved since
        // the last poll leaves a stale cursor on the screen.
        cursorremember();
        if (mousey > 180)
            toolbarclick();
        else
            mappress();
    }
    cursorremember();
}

void checkifonsprite()
{
    for (int i = 0; i < maxnoofsprites; ++i) {
        int type = object[i];
        // A type that is no sprite (a game file can bring any) has no size: only its anchor
        // point hits, so such a piece can still be found and deleted.
        int w = type >= 0 && type < spritecount ? spritesizex[type] : 0;
        int h = type >= 0 && type < spritecount ? spritesizey[type] : 0;
        if (spritey[i] <= truey && truey <= spritey[i] + h / magnification &&
            spritex[i] <= truex && truex <= spritex[i] + w / magnification && spriteon[i] != 0)
            spriteclickedon = i;
    }
}
