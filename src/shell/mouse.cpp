// mouse.cpp: one pass of the mouse: the toolbar buttons, the map press of each pointer mode, the hit test.
#include "mapview/mapview.h"
#include "mapview/toolbar.h"
#include "model/rules.h"
#include "model/state.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "shell/boardview.h"
#include "shell/carry.h"
#include "shell/commands.h"
#include "shell/scancodes.h"
#include "shell/shell.h"
#include "shell/undo.h"

namespace {

void waitforrelease()
{
    do
        updatemouse();
    while (mbutton1 != 0);
}

// ---- Toolbar ------------------------------------------------------------------------------

void movebutton()
{
    pointerup = pointermove;
    mouseshape = arrowcursor;
    updatemouse();
}

void deletebutton()
{
    pointerup = pointerdelete;
    mouseshape = deletecursor;
    updatemouse();
}

void stepnation(int step)
{
    countryup = (countryup + step + 5) % 5;
    mouseshape = selectedpiece();
    updatemouse();
    pointerup = pointerplace;
    draw();
}

void piecebutton(int piece)
{
    unitup = piece;
    mouseshape = selectedpiece();
    pointerup = pointerplace;
}

void press(const toolbarbutton& b)
{
    switch (b.action) {
    case toolbaraction::movemode: movebutton(); break;
    case toolbaraction::deletemode: deletebutton(); break;
    case toolbaraction::values: togglevalues(); break;
    case toolbaraction::controlmap: showcontrolmap(); break;
    case toolbaraction::income: showincome(); break;
    case toolbaraction::names: togglenames(); break;
    case toolbaraction::turnreport: outputturn(); break;
    case toolbaraction::nextnation: stepnation(1); break;
    case toolbaraction::previousnation: stepnation(-1); break;
    case toolbaraction::piece: piecebutton(b.unit); break;
    case toolbaraction::credits: showcredits(); break;
    case toolbaraction::help: showhelp(); break;
    case toolbaraction::load:
        loadprompt();
        input = 0;
        break;
    case toolbaraction::save:
        saveprompt();
        input = 0;
        break;
    // Only asks for the quit: the main loop sees the Esc and confirms as for the key.
    case toolbaraction::quit: input = scanesc; break;
    case toolbaraction::zoomin: zoomin(); break;
    case toolbaraction::zoomout: zoomout(); break;
    }
}

// Acts at the release point. Every button is tested, and each test reads the pointer afresh,
// because an action that waits or redraws reads the mouse again.
void toolbarclick()
{
    waitforrelease();
    for (const toolbarbutton& b : toolbarbuttons) {
        int x = mousex / 2, y = mousey;
        if (x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height)
            press(b);
    }
}

// ---- Map press --------------------------------------------------------------------------------

int pieceunderpointer()
{
    pointerpoint();
    spriteclickedon = -1;
    checkifonsprite();
    if (const int chosen = chosenunderpointer(); chosen >= 0)
        spriteclickedon = chosen; // the piece the player chose among those under a finger
    return spriteclickedon;
}

void pickup()
{
    if (indragmode != 0)
        return;
    const int s = pieceunderpointer();
    if (s < 0)
        return;                 // the button is still down: the next poll tries again
    beginstep(stepkind::moved); // ended by the drop; a refused drop changes nothing
    startcarry(s);
    draw();
    mbutton1 = 1; // the main loop carries the piece even if the button went up during draw
}

// Paced by the timer: see deletedelay. A new press, or a piece under the pointer other than
// the one the held button last left there, is taken at once.
void deletepiece()
{
    // Every piece one press removes is one step, taken back at once; a press during a carry
    // belongs to the carry's step.
    if (indragmode == 0 && (openstep() != stepkind::deleted || deletepress != leftpresses))
        beginstep(stepkind::deleted);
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
    if (areaat(truex, truey) == borderline) {
        flash();
        shownotice(borderlinenote);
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
    beginstep(stepkind::placed);
    spritex[s] = truex;
    spritey[s] = truey;
    spriteon[s] = 1;
    object[s] = mouseshape;
    endstep();
    draw();
}

void mappress()
{
    if (leftpresses == spentpress)
        return; // the press of a carry taken back, still held
    switch (pointerup) {
    case pointermove: pickup(); break;
    case pointerdelete: deletepiece(); break;
    case pointerplace: placepiece(); break;
    }
}

} // namespace

void mouse()
{
    cursorrefresh();
    takechoices();
    if (openstep() == stepkind::deleted && (mbutton1 == 0 || pointerup != pointerdelete))
        endstep(); // the press in delete mode is over: what it removed is one step
    if (notice[0] != 0 && (mousex != noticex || mousey != noticey))
        dropnotice();
    // Over the toolbar the wheel does nothing: the notches are read and forgotten there.
    if (const int notches = pcmousewheel(); notches != 0 && mousey <= toolbartop)
        zoomat(notches, mousex / 2, mousey);
    int panx = 0, pany = 0;
    pcmousepan(&panx, &pany);
    if (panx != 0 || pany != 0)
        panmap(panx, pany);
    if (mbutton1 == 1) {
        // The waits for the release refresh the cursor again, and a refresh takes the cursor
        // out where it was last remembered: that must be here, or a pointer that moved since
        // the last poll leaves a stale cursor on the screen.
        cursorremember();
        if (mousey > toolbartop)
            toolbarclick();
        else
            mappress();
    }
    cursorremember();
}

void checkifonsprite()
{
    for (int i = 0; i < maxnoofsprites; ++i) {
        // A type that is no sprite (a game file can bring any) has no size: only its anchor
        // point hits, so such a piece can still be found and deleted.
        const auto [w, h] = drawnsize(object[i]);
        if (spritey[i] <= truey && truey <= spritey[i] + h / magnification && spritex[i] <= truex &&
            truex <= spritex[i] + w / magnification && spriteon[i] != 0)
            spriteclickedon = i;
    }
}
