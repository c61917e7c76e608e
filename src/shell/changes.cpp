// changes.cpp: W, the marks of what changed since an earlier game file, and what W found, said
// in the notice bar; the steps of the marks through the saves of the board's game log.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mapview/mapview.h"
#include "model/changes.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/state.h"
#include "screen/atload.h"
#include "shell/carry.h"
#include "shell/commandline.h"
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
    shownotice(line);
}

// The earlier board for the marks: the file read over an empty table, as kxturn reads one,
// and the board shown put back whatever the file held.
void readearlier()
{
    static piecestable earlier;
    const int count = readboardfile(typedgamefile(), earlier);
    if (count <= 0) {
        draw(); // the box goes over the map, not over what is left of the prompt
        messagebox(count < 0 ? "File not found." : "Not a game file.");
        return;
    }
    earlierboard = earlier;
    marksfollowboard = 1;
    showchanges = 1;
    followmarks();
    sayfound(typedname());
}

// The boards to step to: the saves and loads the board's game log records, or the board as it
// stands when it differs from the last of them. Each is the board after line of the log,
// named as the game file, or "" for the board as it stands.
struct steppoint {
    std::size_t line;
    const std::string& name;
    const piecestable& board;
};

// The boards the log's saves and loads hold, worked back from the board as it stands, each
// differing from the one before (a load of the file just saved is no step), then the board
// as it stands: the boards of logpoints themselves, never a copy of each (a long log has
// thousands).
class steppoints {
public:
    steppoints()
    {
        takeboardatrest(now);
        points = logpoints(boardlog, now);
        points.erase(std::unique(points.begin(), points.end(),
                                 [](const logpointboard& a, const logpointboard& b) {
                                     return sameboard(a.board, b.board);
                                 }),
                     points.end());
        added = !points.empty() && !sameboard(points.back().board, now);
        if (added)
            points.push_back({boardlog.lines.size() - 1, now});
    }
    std::size_t size() const { return points.size(); }
    steppoint operator[](std::size_t k) const
    {
        static const std::string asitstands;
        const bool last = k + 1 == points.size() && added;
        return {points[k].line, last ? asitstands : boardlog.lines[points[k].line].name, points[k].board};
    }

private:
    static inline piecestable now;
    std::vector<logpointboard> points;
    bool added = false; // the last is the board as it stands
};

// Step k: the marks from points[k - 1] to points[k], held while the board goes on, and said.
void showstep(const steppoints& points, int k)
{
    const steppoint from = points[k - 1], to = points[k];
    earlierboard = from.board;
    markedboard = to.board;
    marksfollowboard = 0;
    marksbylog = followlog(boardlog, from.line, to.line, from.board, sameslot) ? 1 : 0;
    showchanges = 1;
    stepshown = k;
    static slotchange change[maxnoofsprites];
    compareboards(earlierboard, markedboard, change, marksbylog == 1 ? sameslot : nullptr);
    const changetotals t = totalchanges(earlierboard, markedboard, change);
    // The nation whose turn it was, where the log tells which piece is which and one nation
    // moved or brought pieces. The files by their own names, as the title names them: a log's
    // line can have a whole path (a board kept in the state folder), which would push the
    // counts off the notice.
    const int nation = marksbylog == 1 ? turnofchanges(earlierboard, markedboard, sameslot) : 0;
    const std::string whose = nation > 0 ? std::string(playername[nation]) + "'s turn, " : "";
    shownotice("Step " + std::to_string(k) + " of " + std::to_string(points.size() - 1) + ", " + whose +
               lastcomponent(from.name) + " to " + (to.name.empty() ? "the board" : lastcomponent(to.name)) +
               ": " + std::to_string(t.moved) + " moved, " + std::to_string(t.added) + " new, " +
               std::to_string(t.gone) + " gone.");
}

} // namespace

int stepshown;

void resetchanges()
{
    stepshown = 0;
}

namespace {
const atload initialchanges(resetchanges);
} // namespace

void stepthroughlog(int direction)
{
    const steppoints points;
    const int steps = int(points.size()) - 1;
    if (steps < 1) {
        shownotice("The game log holds no saves to step through.");
        draw();
        return;
    }
    int k = 1;
    if (stepshown > 0 && showchanges == 1 && marksfollowboard == 0)
        k = std::clamp(stepshown + direction, 1, steps); // at either end, the same step said again
    else if (direction < 0)
        k = steps;
    else if (showchanges == 1)
        for (int p = 0; p < steps; ++p)
            if (sameboard(points[p].board, earlierboard))
                k = p + 1; // on from the file W compares with
    showstep(points, k);
    draw();
}

void changesprompt(bool again)
{
    stepshown = 0;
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

void changessince(const std::string& name)
{
    std::snprintf(filename, sizeof filename, "%s", name.c_str());
    readearlier();
    createmap();
    draw();
}
