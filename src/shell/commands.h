// commands.h: the commands that a key and a toolbar button share, and the state of the presses.
#pragma once

#include <string>

// Set by the quit confirmation when the answer was Y, Esc or Q; the main loop then ends.
// Kept apart from input, which a toolbar pass inside a command can set to 1 unasked.
extern bool quitanswered;

// A press in delete mode removes the top piece under the pointer at once. While the button
// stays down the next one goes only after a key's repeat delay, then at its repeat rate, so a
// click removes one piece and a hold empties a stack at a pace the player can see and stop;
// a piece that comes under the held pointer (a sweep) goes at once.
constexpr long deletedelay = 7;  // timer ticks before the second removal: about 0.4 s
constexpr long deleterepeat = 2; // timer ticks between the later ones: about 9 a second
extern long deletepress;         // the press (leftpresses) that last acted in delete mode
extern int deleteunder;          // the piece it left under the pointer, -1 none
extern long deletedue;           // the tick from which the held button takes that piece

// The press (leftpresses) whose carry Ctrl+Z took back: held on, it does nothing on the map.
extern long spentpress;

void resetcommands(); // everything above as at start (for tests)

// The cursor that goes with the pointer mode: the arrow, the delete cursor or the selected piece.
int pointershape();

// The board holds changes since it was last loaded or saved (a carried piece counts where
// it was picked up).
bool unsavedchanges();

// Those changes as a game file's text (the carried piece where it was picked up), nullptr
// when there are none: what a PC that can be left without asking the board keeps (pconleave).
const char* unsavedboard();
// And the game log it keeps beside them: the board's log as a save of them as unsaved.gmf
// would write it.
const char* unsavedlog();

void togglevalues();   // F1 and the values button
void togglenames();    // F2 and the names button
void showcontrolmap(); // F3 and the control-map button
void showincome();     // F4 and the income button
void loadprompt();     // L and the load button: prompt, load, view rebuilt and redrawn
void saveprompt();     // S and the save button: prompt, save, view rebuilt and redrawn
// W: the marks of what changed since an earlier game file, after its prompt; W again turns
// them off, Shift+W (again true) asks for another file instead.
void changesprompt(bool again);
// W without its prompt: the marks of what changed since the game file name (up to 12
// characters, as typed).
void changessince(const std::string& name);
// Ctrl+Z, Ctrl+Y: the last step taken back (redo false) or done again, and said in the
// name bar's place until the pointer moves or a key is pressed (dropnotice). During a carry
// Ctrl+Z puts the carried piece back where it was picked up and does nothing else; Ctrl+Y
// does nothing.
void takeback(bool redo);
void shownotice(const std::string& line); // the notice from the next frame on, until the pointer moves
void dropnotice();
// , and . (< and >): the marks of one step through the saves the board's game log records,
// back (direction -1) or forth (1), named in the notice: the first press goes back from the
// last step, or forth from the step after the file W compares with (else the first).
void stepthroughlog(int direction);
extern int stepshown; // the step shown, 1 the first; 0 none (the marks, if on, are W's)
void resetchanges();  // no step shown (for tests)
