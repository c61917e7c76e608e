// startup.cpp: the board's start-up, its main loop with the carrying and dropping of a piece, and the reset for tests.
#include <cstdio>
#include <cstring>
#include <vector>

#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/datafile.h"
#include "screen/datasetfiles.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "shell/commandline.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/undo.h"

void staticinit()
{
    oldmode = pcgetmode();
    setmagnification(magnification);
}

// drawreply is still 0: the start position loads without a message. The game named on the
// command line comes in its place; when it cannot be read, or holds no game, the opening as
// usual, the reason named on standard error. The opening is found like the data set's files:
// here, or else the installed one. What the player must be told is given back, to be shown
// over the first frame.
std::vector<const char*> loadstartgame()
{
    std::vector<const char*> said;
    std::strcpy(filename, openingfile);
    if (!startgame.empty()) {
        const int count = readgamefile(startgame.c_str());
        if (count > 0) {
            keepboard(startgame); // the board is what a file holds: no changes yet
            showtitle();
            return said;
        }
        std::fprintf(
            stderr, "%s: %s; the board starts with the opening position\n", programname().c_str(),
            (count < 0 ? "cannot read the game file " + startgame : startgame + " is not a game file")
                .c_str());
        said.push_back(count < 0 ? "File not found." : "Not a game file.");
    }
    const int count = readgamefile(datafilepath(filename).c_str());
    if (count < 0)
        said.push_back("File not found.");
    if (count > 0)
        keepboard();
    return said;
}

void boardmain()
{
    pconend(saveonend);
    notefolder();
    removesaveleftovers(".");
    pcmousereset();
    int x = 0, y = 0, buttons = 0;
    pcmousestate(&x, &y, &buttons);
    mousex = oldmousex = x;
    mousey = oldmousey = y;

    mode = 0x13;
    set2gmode();
    setpalette();

    emptyboard();

    loadtitle();
    loadbackground();
    loadborders();
    loadspritetable();

    const std::vector<const char*> said = loadstartgame();
    drawreply = 1;

    createmap();
    draw();
    // What start-up has to tell shows over the map, not over the pictures just loaded.
    if (startmessage)
        messagebox(startmessage);
    for (const char* message : said)
        messagebox(message);
    if (startmessage || !said.empty())
        draw();
    offerkeptboard();
    firstmouse = 1;
    mouse();
    mouseoff();

    maininput();

    mode = oldmode;
    set2gmode();
}

namespace {

// The picture point under the pointer at the release; a border line refuses it, and so does
// a point one past the picture's edge (areaat gives 128 there).
void drop()
{
    int s = carriedslot;
    if (s < 0 || s >= maxnoofsprites) {
        endcarry();
        return;
    }
    pointerpoint();
    if (areaat(truex, truey) != borderline) {
        spritex[s] = truex;
        spritey[s] = truey;
        spriteon[s] = 1;
    } else {
        flash();
    }
    indragmode = 0;
    carriedslot = -1;
    // The arrow in move mode; a key may have changed the mode during the carry, and place
    // mode must go on putting down its selected piece, never type 0.
    mouseshape = pointershape();
    spriteon[s] = 1;
    endstep();
    draw();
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

} // namespace

void maininput()
{
    input = 0;
    quitanswered = false;
    while (!quitanswered) {
        input = 0;
        mbutton1 = 0;
        do {
            scankey();
            mouse();
            showtitle();
        } while (input == 0 && mbutton1 == 0);
        if (indragmode == 1)
            carry();
        else
            processinput();
    }
}

void resetboard()
{
    resetstate();
    resetscreen();
    resetmapview();
    resetcommandline();
    boardfolder.clear();
    resettitle();
    carriedslot = -1;
    quitanswered = false;
    deletepress = -1;
    resetundo();
    deleteunder = -1;
    deletedue = 0;
    spentpress = -1;
}
