// undo.cpp: the history of the user's steps over the pieces table, each kept as the slots it
// changed, before and after.
#include "shell/undo.h"

#include <cstring>
#include <deque>
#include <vector>

#include "model/changes.h"
#include "model/pieces.h"
#include "model/state.h"

namespace {

struct slotedit {
    int slot;
    int16_t before[4], after[4]; // object, spritex, spritey, spriteon
};

struct step {
    std::string what;            // "UK infantry placed", "3 pieces deleted", "ge3.gmf loaded"
    std::vector<slotedit> edits; // in slot order
};

std::deque<step> history; // the oldest first
std::size_t done = 0;     // steps history[0..done-1] are in the board; the rest were undone

stepkind openkind = stepkind::none;
std::string openfile;  // the file of a load
piecestable openboard; // the board as the open step found it

void fields(const piecestable& b, int i, int16_t out[4])
{
    out[0] = b.object[i];
    out[1] = b.spritex[i];
    out[2] = b.spritey[i];
    out[3] = b.spriteon[i];
}

void putfields(int i, const int16_t in[4])
{
    object[i] = in[0];
    spritex[i] = in[1];
    spritey[i] = in[2];
    spriteon[i] = in[3];
}

// What a step did, in words: the piece when one piece was placed, moved or deleted, else the
// number of pieces.
std::string describe(stepkind kind, const std::vector<slotedit>& edits)
{
    if (kind == stepkind::loaded)
        return openfile + " loaded";
    const char* verb = kind == stepkind::placed ? " placed" : kind == stepkind::moved ? " moved" : " deleted";
    if (edits.size() == 1) {
        const slotedit& e = edits[0];
        return piecename(kind == stepkind::deleted ? e.before[0] : e.after[0]) + verb;
    }
    return std::to_string(edits.size()) + " pieces" + verb;
}

} // namespace

void beginstep(stepkind kind, const char* file)
{
    endstep();
    openkind = kind;
    openfile = file ? file : "";
    takeboard(openboard);
}

void endstep()
{
    if (openkind == stepkind::none)
        return;
    static piecestable now;
    takeboard(now);
    step s;
    for (int i = 0; i < maxnoofsprites; ++i) {
        slotedit e{i, {}, {}};
        fields(openboard, i, e.before);
        fields(now, i, e.after);
        if (std::memcmp(e.before, e.after, sizeof e.before) != 0)
            s.edits.push_back(e);
    }
    const stepkind kind = openkind;
    openkind = stepkind::none;
    if (s.edits.empty())
        return; // nothing changed: no step, and what could be redone stays
    s.what = describe(kind, s.edits);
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
    const step& s = history[--done];
    for (const slotedit& e : s.edits)
        putfields(e.slot, e.before);
    what = s.what;
    return true;
}

bool redostep(std::string& what)
{
    endstep();
    if (done == history.size())
        return false;
    const step& s = history[done++];
    for (const slotedit& e : s.edits)
        putfields(e.slot, e.after);
    what = s.what;
    return true;
}

void resetundo()
{
    history.clear();
    done = 0;
    openkind = stepkind::none;
    openfile.clear();
}
