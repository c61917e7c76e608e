// shell.h: start-up and the main loop, keyboard reading and text entry, the page sequences, the
// file commands with their messages, the commands. Each part names the file that defines it.
#pragma once

#include <string>
#include <vector>

#include "screen/pc.h"

struct piecestable;

// ---- Start-up and main loop (startup.cpp) ------------------------------------------------------
void staticinit(); // before the board starts: oldmode and the scroll limits
void boardmain();  // start-up, the main loop, the video mode put back
// The game of the command line, else the opening position; gives back the messages to show.
std::vector<const char*> loadstartgame();
void maininput();  // polls and dispatches until the user confirms quitting
void resetboard(); // every table of every part back to its initial value (for tests)

// ---- Keyboard reading and text entry (keyboard.cpp) ---------------------------------------------
void scankey(); // one poll of the keyboard: input, inputasci, shift, move
void click();   // waits for a key or the left button
// The wheel's notches and the two-finger pan since the last read, read and forgotten: what
// is turned or dragged over a box that waits for a key is no zoom or scroll once it closes.
void forgetwheel();
void gettext(); // a line of pc.h's pctextline into text; outvalue 1 Enter, 2 Esc

// The message box: message in a framed box, shown, then a wait for a key or button. It holds
// a line of up to messageboxcolumns characters.
constexpr std::size_t messageboxcolumns = 24;
void messagebox(const char* message);

// A message of several lines, each of up to linesboxwidth / 8 - 2 characters (36), in a box
// across the map above the toolbar, for what does not fit the message box: linesbox draws it
// into the back buffer, messagelines also shows it and waits for a key or button.
constexpr int linesboxleft = 8, linesboxwidth = 304, linesboxcolumns = 36;
void linesbox(const std::vector<std::string>& lines);
void messagelines(const std::vector<std::string>& lines);
// Words into lines of at most width characters; a word longer than that (a path) is cut,
// after a '/' where it can be.
std::vector<std::string> wraplines(const std::string& words, std::size_t width = linesboxcolumns);

// The file-name prompt: a box of (left, top, width, height) with one or two prompt lines at
// (64, top + 4) and (64, top + 14), then the text entry; the typed name goes to filename.
// Returns true when the entry ended with Enter (the caller then runs the file operation).
// A note (a line of up to 32 characters) goes above the prompt lines, in a box made wider
// and one line taller for it; the prompt lines and the entry stay where they are. The PC is
// told what the line will name (pctextentry) while it is typed.
bool filenameprompt(int left, int top, int width, int height, const char* line1, const char* line2,
                    const char* note = nullptr, pctextline names = pctextline::filetowrite);

// A box with a note line at its top: from column 28, 264 wide (the note's 32 characters
// and a margin), with the note at (32, top + 4). The quit question and the load prompt draw
// theirs so when the board holds changes that no game file has, and keep their own lines
// where they are, ten rows below the box's top.
constexpr int noteboxleft = 28, noteboxwidth = 264;
constexpr const char* unsavednote = "The board has changes not saved.";
// Said beside the flash when a drop or a placement lands on a border line.
constexpr const char* borderlinenote = "A piece cannot stand on a border line.";
void notebox(int top, int height, const char* note);

// ---- Pages (pages.cpp), files (gamefiles.cpp) and the report (turnreport.cpp) ------------------
void loadtitle(const std::string& note = ""); // the title page of start-up, a note said over it
void showhelp();                              // the two help pages
void showcredits();                           // the credits page
// gamefiles.cpp
// The file a game name typed at L or W reads: the name itself, except that the data set's
// opening (atstart.gmf) is read from the installed data set when the folder has none.
std::string typedgamefile();
void savegame(); // writes the pieces table to filename, then says how it went
void loadgame(); // reads filename into the pieces table; "File not found.", "Not a game file."
// The board's game log after a game was loaded from path (named name): the log beside the file
// when it is the log of this very board, else a new one, and then the load's own line.
void takegamelog(const std::string& path, const std::string& name);
// The same for a board kept when the board was ended (unsaved.gmf), taken up again: its log
// goes on as if the board had never ended, the kept board's own save at its end taken out
// and no load of it added, so no player ever sees a kept board's name as a step. A log that
// does not end in that save is taken as takegamelog takes it.
void takekeptgamelog(const std::string& path, const std::string& name);
// The board saved to path (named name), a name not taken yet, never over another file, with
// its game log beside it written first as a save writes them: 1 saved (its line in the
// board's game log), 0 path is taken, -1 not written. Either way but 1 the log beside is left
// as it was.
int savenewgame(const std::string& path, const std::string& name);
// turnreport.cpp
void saveturn();   // writes turntext to filename, then says how it went
void outputturn(); // the turn-report dialog (F5, the turn-report button)

// ---- The board kept when the system ends it, offered at the next start (keptboard.cpp) ---------
// The board asked by the system to end (pconend): when it has changes that no game file
// holds, they go to unsaved.gmf in its folder (or unsaved1.gmf, unsaved2.gmf ..., never over
// another file), named in one line on standard error. A folder that takes no file (one that
// may not be written, or is gone) passes them on to the board's state folder, then the home
// folder, then the temporary folder: the first that takes them.
void saveonend();
void notefolder();              // at the start: the board's folder, named by saveonend even once it is gone
extern std::string boardfolder; // the folder noted so; "" before
// Once start-up has drawn the map: the newest board kept so in the board's folder or its
// state folder and not offered before is offered, once: Y loads it, any other key or the
// button leaves it where it is. Not when the command line named a game: that one is shown.
void offerkeptboard();
// The names a board is kept under, in the order they are taken: unsaved.gmf, then
// unsaved1.gmf .. unsaved999.gmf for n from 1; "" past the last (keptboard.cpp).
std::string keptboardname(int n);
// The game log of a kept board (game, a game file's text) as written for that board saved
// under name, from log, its game log as written for any kept name: "" when log is no game
// log the board reads, or not that board's (keptboard.cpp).
std::string keptlogfor(const std::string& game, const std::string& log, const std::string& name);
// A key, or the left button pressed and released: true for Y (a dialog's "(y/n)?").
bool answeryes();
// The board's state folder: $XDG_STATE_HOME/kxboard, else ~/.local/state/kxboard.
std::string statefolder();

// ---- The window's title (title.cpp) ------------------------------------------------------------
// "kxboard — turn3.gmf": the board and the last component of the game file it was last loaded
// from or saved to (keptname; the board alone for the opening), made valid UTF-8 with no
// control characters; a "*" before it all while the board has changes no file has.
std::string boardtitle();
void showtitle();  // gives the PC the title when it is not the one given last
void resettitle(); // nothing given yet (for tests)

// ---- Commands (commands.cpp), the mouse (mouse.cpp) --------------------------------------------
void processinput(); // the command of the key in input
void quitconfirm();  // "Are you sure (y/n)?"
// mouse.cpp
void mouse();           // one pass of the mouse: cursor, toolbar click or map press
void checkifonsprite(); // the top piece at truex, truey into spriteclickedon
