// changes.cpp: W, the marks of what changed since an earlier game file, and what W found, said
// in the notice bar.
#include <cstring>
#include <string>

#include "mapview/mapview.h"
#include "model/changes.h"
#include "model/gamefile.h"
#include "model/state.h"
#include "shell/carry.h"
#include "shell/commands.h"
#include "shell/shell.h"

namespace {

// The board at rest: a carried piece counts where it was picked up, as for a save.
void takeboardatrest(piecestable& to)
{
    const int s = showcarried();
    takeboard(to);
    hidecarried(s);
}

void setnotice(const std::string& line)
{
    std::memset(notice, 0, sizeof notice);
    std::strncpy(notice, line.c_str(), sizeof notice - 1);
    noticex = mousex;
    noticey = mousey;
}

// What W found, in one notice: the counts since the file, or that nothing changed; told by
// slot, the limit of that, and when most pieces differ, that the file is of another game.
void sayfound(const std::string& since)
{
    static piecestable now;
    static slotchange change[maxnoofsprites];
    takeboardatrest(now);
    compareboards(earlierboard, now, change, marksbylog == 1 ? sameslot : nullptr);
    const changetotals t = totalchanges(earlierboard, now, change);
    const bool unchanged = t.moved + t.added + t.gone == 0;
    std::string line = "Since " + since + ": ";
    if (unchanged)
        line += "nothing changed.";
    else
        line += std::to_string(t.moved) + " moved, " + std::to_string(t.added) + " new, " +
                std::to_string(t.gone) + " gone.";
    if (!unchanged && marksbylog != 1)
        line += mostlydifferent(t) ? " Most pieces differ: probably another game (no log reaches back)."
                                   : " By slot, as no log reaches back: a piece lost and one placed in its "
                                     "slot show as a move.";
    setnotice(line);
}

// The earlier board for the marks: the file read over an empty table, as kxturn reads one,
// and the board shown put back whatever the file held.
void readearlier()
{
    static piecestable shown, earlier;
    takeboard(shown);
    emptyboard();
    const int count = readgamefile(typedgamefile().c_str());
    takeboard(earlier);
    putboard(shown);
    if (count <= 0) {
        draw(); // the box goes over the map, not over what is left of the prompt
        messagebox(count < 0 ? "File not found." : "Not a game file.");
        return;
    }
    earlierboard = earlier;
    marksbylog = 0;
    marksfollowboard = 1;
    showchanges = 1;
    sayfound(typedname());
}

} // namespace

void changesprompt(bool again)
{
    if (showchanges == 1 && !again) {
        showchanges = 0;
        draw();
        return;
    }
    // The box is as wide as its line: 28 characters from column 64, and a margin.
    if (filenameprompt(60, 80, 232, 30, "Enter earlier game filename.", nullptr, nullptr,
                       pctextline::filetoread))
        readearlier();
    createmap();
    draw();
}
