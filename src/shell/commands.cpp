// commands.cpp: the keyboard commands, dispatched by scan code, and the quit confirmation.
#include <cstring>
#include <string>

#include "mapview/mapview.h"
#include "model/changes.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/pieces.h"
#include "model/rules.h"
#include "model/state.h"
#include "screen/atload.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/boardview.h"
#include "shell/carry.h"
#include "shell/commands.h"
#include "shell/openlink.h"
#include "shell/scancodes.h"
#include "shell/sendturn.h"
#include "shell/shell.h"
#include "shell/undo.h"

bool quitanswered;
long deletepress;
int deleteunder;
long deletedue;
long spentpress;

void resetcommands()
{
    quitanswered = false;
    deletepress = -1;
    deleteunder = -1;
    deletedue = 0;
    spentpress = -1;
}

namespace {
const atload initialcommands(resetcommands);
} // namespace

int pointershape()
{
    switch (pointerup) {
    case pointerdelete: return deletecursor;
    case pointerplace: return selectedpiece();
    }
    return arrowcursor;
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

namespace {

// A carried piece is still where it was picked up, as far as any file is concerned: it is on
// the board while one of these lives.
struct carriedpieceshown {
    const int slot = showcarried();
    carriedpieceshown() = default;
    carriedpieceshown(const carriedpieceshown&) = delete;
    carriedpieceshown& operator=(const carriedpieceshown&) = delete;
    ~carriedpieceshown() { hidecarried(slot); }
};

} // namespace

bool unsavedchanges()
{
    const carriedpieceshown shown;
    return boardchanged();
}

const char* unsavedboard()
{
    static std::string board;
    const carriedpieceshown shown;
    if (!boardchanged())
        return nullptr;
    board = gamefiletext();
    return board.c_str();
}

const char* unsavedlog()
{
    static std::string logtext;
    static piecestable board;
    {
        const carriedpieceshown shown;
        takeboard(board);
    }
    gamelog kept = boardlog;
    logpoint(kept, logkind::saved, "unsaved.gmf", board);
    logtext = gamelogtext(kept, "unsaved.gmf");
    return logtext.c_str();
}

void loadprompt()
{
    const char* note = unsavedchanges() ? unsavednote : nullptr;
    if (filenameprompt(60, 80, 210, 30, "Enter load game filename.", nullptr, note, pctextline::filetoread)) {
        // The loaded board replaces the one the carried piece belongs to: the piece goes back
        // first, so the drop cannot land on a slot of the new board.
        if (indragmode == 1)
            endcarry();
        beginstep(stepkind::loaded, typedname().c_str());
        loadgame();
        endstep();
    }
    createmap();
    draw();
}

void shownotice(const std::string& line)
{
    std::memset(notice, 0, sizeof notice);
    std::strncpy(notice, line.c_str(), sizeof notice - 1);
    noticex = mousex;
    noticey = mousey;
}

void dropnotice()
{
    if (notice[0] == 0)
        return;
    notice[0] = 0;
    draw();
}

void takeback(bool redo)
{
    std::string line;
    if (indragmode == 1) {
        // What a carry undoes is the carry: the piece goes back where it was picked up, and the
        // press still held does nothing more on the map. Nothing else is taken back, and redo
        // waits for the piece to be dropped.
        if (redo)
            return;
        const int s = carriedslot;
        endcarry();
        endstep(); // the board is as the pick-up found it: no step
        spentpress = leftpresses;
        line = "Undone: " + piecename(s >= 0 && s < maxnoofsprites ? object[s] : 0) + " picked up";
    } else {
        std::string what;
        const bool done = redo ? redostep(what) : undostep(what);
        line =
            done ? (redo ? "Redone: " : "Undone: ") + what : (redo ? "Nothing to redo." : "Nothing to undo.");
    }
    shownotice(line);
    draw();
}

void saveprompt()
{
    if (filenameprompt(60, 80, 210, 30, "Enter save game filename.", nullptr)) {
        // A carried piece is saved where it stands on the board, not as a hidden piece that
        // the loaded game could neither show nor pick up.
        const int s = showcarried();
        savegame();
        hidecarried(s);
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
    if (pointerup == pointerplace) {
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
    if (pointerup != pointerplace)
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
    pcwantkeys("y n");
    input = 0;
    while (input == 0) {
        scankey();
        forgetwheel();
    }
    pcwantkeys("");
    if (input == scany)
        input = scanesc;
    quitanswered = input == scanesc || input == scanq;
    draw();
}

void processinput()
{
    if (input != 0)
        dropnotice(); // a key ends the notice of an undo or redo
    switch (input) {
    case scanesc: quitconfirm(); break;
    case scanminus: zoomout(); break;
    case scanequals: zoomin(); break;
    case scanq: quitconfirm(); break;
    case scanw: changesprompt(shift != 0 || inputasci == 'W'); break;
    // Ctrl+Y and Ctrl+Z (Ctrl+Shift+Z redoes): the keys' control characters, so that Y and Z
    // alone stay keys that do nothing.
    case scany:
        if (inputasci == ctrly)
            takeback(true);
        break;
    case scanz:
        if (inputasci == ctrlz)
            takeback(shift != 0);
        break;
    case scant: sendturn(); break;
    case scanv:
        if (inputasci == ctrlv)
            pastelink();
        else
            showchangelist();
        break;
    case scanu: nextpiece(); break;
    case scanp: setpointermode(pointermove); break;
    case scans: saveprompt(); break;
    case scand: setpointermode(pointerplace); break;
    case scanh: showhelp(); break;
    case scank: setpointermode(pointerdelete); break;
    case scanl: loadprompt(); break;
    case scanc: nextnation(); break;
    case scanm: switchmaps(); break;
    case scancomma: stepthroughlog(-1); break;
    case scanperiod: stepthroughlog(1); break;
    case scanf1: togglevalues(); break;
    case scanf2: togglenames(); break;
    case scanf3: showcontrolmap(); break;
    case scanf4: showincome(); break;
    case scanf5: outputturn(); break;
    case scanhome: scroll(-1, -1); break;
    case scanup: scroll(-1, 0); break;
    case scanpgup: scroll(-1, 1); break;
    case scanleft: scroll(0, -1); break;
    case scanright: scroll(0, 1); break;
    case scanend: scroll(1, -1); break;
    case scandown: scroll(1, 0); break;
    case scanpgdn: scroll(1, 1); break;
    }
}
