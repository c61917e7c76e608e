// undo.h: the user's changes to the pieces table as steps that can be taken back and done again.
//
// A step is what one action of the user changed: a placement, a drop, every piece one press
// removes in delete mode while the button is held, a game loaded with L. An action that
// changes nothing (a refused drop, a press on empty map, a failed load) is no step. Only the
// slots a step changed are kept, as they were before it and after. Nothing here touches a
// file, and the history is not part of the game file.
#pragma once

#include <string>

constexpr int undolimit = 1000; // steps kept; the oldest goes when a new one would pass it

enum class stepkind { none, placed, moved, deleted, loaded };

// The board as it is now is what the user's next action starts from. A step already open
// (a press in delete mode still held) is closed first.
void beginstep(stepkind kind, const char* file = nullptr);
// The action is done: what it changed becomes a step (and the steps undone so far go).
void endstep();
stepkind openstep(); // the kind of the step begun and not yet ended, none when none

// Take back the last step, or do again the last one taken back: the pieces table as it was,
// and what was done in words ("UK infantry placed"). False when there is none.
bool undostep(std::string& what);
bool redostep(std::string& what);

void resetundo(); // no history: as at start-up
