// startup.cpp: the board's start-up, its main loop, and the reset for tests.
#include <cstdio>
#include <cstring>
#include <vector>

#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/datafile.h"
#include "screen/datasetfiles.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "shell/boardview.h"
#include "shell/carry.h"
#include "shell/commandline.h"
#include "shell/commands.h"
#include "shell/openlink.h"
#include "shell/sendturn.h"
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
            takegamelog(startgame, startgame);
            return said;
        }
        std::fprintf(
            stderr, "%s: %s; the board starts with the opening position\n", programname().c_str(),
            (count < 0 ? "cannot read the game file " + startgame : startgame + " is not a game file")
                .c_str());
        said.push_back(count < 0 ? "File not found." : "Not a game file.");
    }
    const std::string opening = datafilepath(filename);
    const int count = readgamefile(opening.c_str());
    if (count < 0)
        said.push_back("File not found.");
    if (count > 0) {
        keepboard();
        takegamelog(opening, openingfile);
    }
    return said;
}

void boardmain()
{
    pconend(saveonend);
    pconleave(unsavedboard, unsavedlog);
    giveboardview();
    notefolder();
    removesaveleftovers(".");
    if (!savefolder.empty())
        removesaveleftovers(savefolder.c_str());
    pcmousereset();
    int x = 0, y = 0, buttons = 0;
    pcmousestate(&x, &y, &buttons);
    mousex = oldmousex = x;
    mousey = oldmousey = y;

    mode = 0x13;
    set2gmode();
    setpalette();

    emptyboard();

    // A turn that came in a link is said at once, though it opens once the map shows.
    const std::string link = startlink.empty() ? pcopenedlink() : startlink;
    loadtitle(link.empty() ? "" : "A turn came in a link: it opens after this page.");
    loadbackground();
    loadborders();
    loadspritetable();

    const std::vector<const char*> said = loadstartgame();
    drawreply = 1;

    createmap();
    draw();
    // What start-up has to tell shows over the map, not over the pictures just loaded.
    if (startmessage.size() > messageboxcolumns)
        messagelines(wraplines(startmessage));
    else if (!startmessage.empty())
        messagebox(startmessage.c_str());
    for (const char* message : said)
        messagebox(message);
    if (!startmessage.empty() || !said.empty())
        draw();
    // A link the board was opened from is what the player came for; a kept board waits.
    if (!openlinkatstart(link))
        offerkeptboard();
    firstmouse = 1;
    mouse();
    mouseoff();

    maininput();

    mode = oldmode;
    set2gmode();
}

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
    resetcarry();
    resetcommands();
    resetundo();
    resetgamelog();
    resetchanges();
    resetsend();
}
