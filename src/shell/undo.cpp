// undo.cpp: the history of the user's steps over the pieces table, each kept as the slots it
// changed, before and after.
#include "shell/undo.h"

#include <deque>
#include <memory>
#include <vector>

#include "model/changes.h"
#include "model/gamelog.h"
#include "model/pieces.h"
#include "model/state.h"

namespace {

struct slotedit {
    int slot;
    slotfields before, after;
};

struct step {
    std::string what;            // "UK infantry placed", "3 pieces deleted", "ge3.gmf loaded"
    std::vector<slotedit> edits; // in slot order
    // A load: the file, and the game log of the board on the side of the load that is not in
    // the board (before it while the load is done, after it while it is undone).
    std::string file;
    std::shared_ptr<const gamelog> otherlog;
};

std::deque<step> history; // the oldest first
std::size_t done = 0;     // steps history[0..done-1] are in the board; the rest were undone

stepkind openkind = stepkind::none;
std::string openfile;                   // the file of a load
piecestable openboard;                  // the board as the open step found it
std::shared_ptr<const gamelog> openlog; // a load's: the board's game log before it

// What a step did, in words: the piece when one piece was placed, moved or deleted, else the
// number of pieces.
std::string describe(stepkind kind, const std::vector<slotedit>& edits)
{
    if (kind == stepkind::loaded)
        return openfile + " loaded";
    const char* verb = kind == stepkind::placed ? " placed" : kind == stepkind::moved ? " moved" : " deleted";
    if (edits.size() == 1) {
        const slotedit& e = edits[0];
        return piecename(kind == stepkind::deleted ? e.before.object : e.after.object) + verb;
    }
    return std::to_string(edits.size()) + " pieces" + verb;
}

void logslot(logturn turn, const slotedit& e)
{
    logedit(boardlog, turn, e.slot, e.before, e.after);
}

// What an undo or redo tells the game log. A load undone brings back the log of the board
// before it, and one done again the log it brought, each with a line that says so.
void takeback(step& s, logturn turn)
{
    if (!s.otherlog) {
        for (const slotedit& e : s.edits)
            logslot(turn, e);
        return;
    }
    auto now = std::make_shared<const gamelog>(boardlog);
    boardlog = *s.otherlog;
    s.otherlog = std::move(now);
    static piecestable board;
    takeboard(board);
    logpoint(boardlog, turn == logturn::undone ? logkind::unloaded : logkind::reloaded, s.file, board);
}

} // namespace

void beginstep(stepkind kind, const char* file)
{
    endstep();
    openkind = kind;
    openfile = file ? file : "";
    takeboard(openboard);
    openlog = kind == stepkind::loaded ? std::make_shared<const gamelog>(boardlog) : nullptr;
}

void endstep()
{
    if (openkind == stepkind::none)
        return;
    static piecestable now;
    takeboard(now);
    step s;
    for (int i = 0; i < maxnoofsprites; ++i) {
        const slotedit e{i, slotof(openboard, i), slotof(now, i)};
        if (e.before != e.after)
            s.edits.push_back(e);
    }
    const stepkind kind = openkind;
    openkind = stepkind::none;
    if (s.edits.empty())
        return; // nothing changed: no step, and what could be redone stays
    s.what = describe(kind, s.edits);
    // The game log has each slot the step changed; a load has made the board's log its own.
    if (kind == stepkind::loaded) {
        s.file = openfile;
        s.otherlog = std::move(openlog);
    } else {
        for (const slotedit& e : s.edits)
            logslot(logturn::done, e);
    }
    history.erase(history.begin() + std::ptrdiff_t(done), history.end());
    history.push_back(std::move(s));
    if (history.size() > std::size_t(undolimit))
        history.pop_front();
    done = history.size();
}

stepkind openstep()
{
    return openkind;
}

bool undostep(std::string& what)
{
    endstep();
    if (done == 0)
        return false;
    step& s = history[--done];
    for (const slotedit& e : s.edits)
        settableslot(e.slot, e.before);
    takeback(s, logturn::undone);
    what = s.what;
    return true;
}

bool redostep(std::string& what)
{
    endstep();
    if (done == history.size())
        return false;
    step& s = history[done++];
    for (const slotedit& e : s.edits)
        settableslot(e.slot, e.after);
    takeback(s, logturn::redone);
    what = s.what;
    return true;
}

void resetundo()
{
    history.clear();
    done = 0;
    openkind = stepkind::none;
    openfile.clear();
    openlog.reset();
}
