// gamelog.h: the game log: the steps that brought a board to where it stands, kept beside each
// game file (NAME.log), read back with it, and asked which piece is which between two boards.
//
// The log is a text file of lines a player reads, each step with a bracket at its end for the
// board (README: "The game log"):
//
//   kxboard game log, form 1: the steps behind turn5.gmf, oldest first
//   Loaded atstart.gmf, 170 pieces [check 0e3c4f21]
//     Germany infantry deleted from West Europe [slot 43, type 9, at 80,45]
//     Germany infantry placed in Germany [slot 43, type 9, at 95,46]
//     Germany armor moved from Germany to East Europe [slot 36, type 10, from 96,42 to 110,45]
//     Undone: UK fighter placed in UK [slot 171, type 3, at 71,30]
//   Saved turn5.gmf, 171 pieces [check 5b1d09a7]
//
// A save or a load is a line of its own with a check of the board's content (the CRC-32 of the
// game file the board writes for it); a step is one line for each slot it changed. A log
// belongs to a game file when its last line is a save with that file's check. These are plain
// functions over a gamelog value: they show nothing, wait for nothing, and touch no file but the
// one they are given.
//
// How the form grows: every line but the header and the note of steps left out ends in a
// bracket whose first word names the line's kind ("[check" a save or load, "[slot" a step).
// A later board may add kinds under new words; a board that does not know a kind passes over
// its lines (keeps them as they stand, follows nothing by them, shows none of them), so a new
// kind must never be needed to follow the board from one save to the next. The kinds a board
// knows are those of its table in gamelog.cpp, each switched on there by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/state.h"

enum class logkind {
    loaded,   // a game file loaded: the board is then the one its check names
    saved,    // the board saved to a game file
    unloaded, // a load undone: the log is again the one of the board before the load
    reloaded, // a load undone and done again
    edit,     // one slot changed by a step
    other,    // a line of a kind this board does not know, kept as it stands (text)
};
enum class logturn { done, undone, redone }; // an edit: a step, a step undone, one done again

struct logline {
    logkind kind = logkind::edit;
    std::string text; // the line in the board's words, without its indent and line end (other:
                      // as the file has it, indent and all)
    // loaded, saved, unloaded, reloaded:
    std::string name;   // the game file, as it was named
    uint32_t check = 0; // boardcheck of the board after the line
    int pieces = 0;     // how many pieces that board holds
    // edit: the step's change of the slot (for one undone, what it took back: the board went
    // from after to before).
    logturn turn = logturn::done;
    int slot = 0;
    slotfields before, after;
};

// Lines a log keeps, of every kind (30 rounds of five turns of 100 steps are 15,151); the
// oldest saves' lines go first.
constexpr int gameloglimit = 20000;
constexpr std::size_t gamelogbytes =
    16u << 20; // a larger file is no log the board reads (20,000 steps are some 2 MB)
constexpr std::size_t gameloglinebytes = 4352;      // a longer line is none the board writes
constexpr long long gamelogleftoutmost = 1LL << 40; // more steps left out than a log could ever count

struct gamelog {
    std::vector<logline> lines; // oldest first
    long steps = 0;             // how many of the lines are steps
    long long leftout = 0;      // step lines left out at its front to keep within gameloglimit,
                                // at most gamelogleftoutmost
    long generation = 0;        // changes with every change of the lines
};

// The log of the board as it stands: what brought the pieces table to where it is since the
// game file it was loaded from, that file's own log first when it had one.
extern gamelog boardlog;
void resetgamelog(); // boardlog empty, as before start-up

// Is the line a save or a load (kind loaded, saved, unloaded or reloaded)?
bool ispoint(const logline& line);

// ---- The board's content ------------------------------------------------------------------
uint32_t boardcheck(const piecestable& b);    // CRC-32 of the game file text of b
uint32_t textcheck(const std::string& bytes); // the same CRC-32 of any bytes
int piececount(const piecestable& b);         // slots whose object is not 0

// ---- Writing lines ------------------------------------------------------------------------
// A save or load line (kind loaded, saved, unloaded or reloaded) for the board b, named name.
void logpoint(gamelog& log, logkind kind, const std::string& name, const piecestable& b);
// The lines of one slot's change by a step (turn done), by its undo (undone: before and after
// as the step had them) or by its redo: one line, or two (deleted, placed) where the slot's
// piece changed its type. Nothing when before and after are equal. The oldest saves' steps
// are left out when the log passes gameloglimit.
void logedit(gamelog& log, logturn turn, int slot, const slotfields& before, const slotfields& after);

// ---- The file -----------------------------------------------------------------------------
// The log's file name for game file gamename, in the game's folder, one no other game file's
// log has: NAME.gmf keeps its log in NAME.log; any other name has .gmf.log added (game:
// game.gmf.log; turn5.bak: turn5.bak.gmf.log; turn5.gmf.gmf: turn5.gmf.gmf.gmf.log).
std::string gamelogname(const std::string& gamename);
// The name earlier boards gave the log of a game file of another name (its extension
// replaced by .log, or .log added: game.log, turn5.log), which another game file can share:
// read for that file only when it is that file's very board's, never written.
std::string earliergamelogname(const std::string& gamename);
// The file's text: the header naming gamename, then the lines, CR LF each, a blank line after
// each save.
std::string gamelogtext(const gamelog& log, const std::string& gamename);
// The log for a reader, grouped by its saves and loads: each such line, and under it, when
// there were any, the steps that led to it ("Saved turn5.gmf, 171 pieces, after 2 steps:"),
// without the brackets. Lines end with a line feed.
std::string gameloglisting(const gamelog& log);
// Reads a log's text (LF or CR LF). False when it is no game log of this form or a line of it
// cannot be read (a slot, a type or a number out of the board's, a control character, a line
// longer than any the board writes): a log is taken whole or not at all. Each line's words are
// the board's, made again from its bracket; boardswords, when given, gets whether every line
// had them as the board writes them (and the header and notes as the board writes those).
bool readgamelog(const std::string& text, gamelog& log, bool* boardswords = nullptr);
// The same over a file; false also when it cannot be read.
bool readgamelogfile(const char* name, gamelog& log);

// The log of the board whose check is check from the file beside game file gamepath, as a
// load takes it: the log whose last line is a save or load of that board; or, where the log
// goes on past that board (a save stopped after its log was written and before its game file
// was; another file's save that shared the log in a folder of before), the log up to the last
// line of that board, the lines after it left out. Its file: gamelogname, else (for a file
// whose log earlier boards named otherwise) the earlier name when that is this board's. The
// name read into from, when given; false when there is no such log, log then untouched.
bool readlogofgame(const std::string& gamepath, uint32_t check, gamelog& log, std::string* from = nullptr);
// The log written beside game file gamename (gamelogname), safely, its header naming the
// game file without its folder: 1 written; 0 the name holds a file that is no game log, left
// as it was; -1 it could not be written.
int writegamelog(const char* gamename, const gamelog& log);
// Does text begin as a game log of the board's does (the only file writegamelog replaces)?
bool isgamelogtext(const std::string& text);

// ---- Reading the board's history ---------------------------------------------------------
// Whether the log's last line is a save or load of the board whose check is check.
bool logbelongs(const gamelog& log, uint32_t check);

// The last save or load line of the log whose check is check; npos when there is none.
std::size_t lastpointof(const gamelog& log, uint32_t check);

// Which piece is which between start, the board after line from of the log (a save or load),
// and the board after line to: same[s] is 1 where the piece in slot s after line to is the one
// start has there, 0 where it is another or none. Each step line on the way is checked against
// the board it changes and each check against the board; false (same untouched) when they do
// not hold together. end, when given, gets the board after line to.
bool followlog(const gamelog& log, std::size_t from, std::size_t to, const piecestable& start,
               uint8_t same[maxnoofsprites], piecestable* end = nullptr);

// The same from the last save or load of earlier's board to the log's last line: false also
// when the log does not reach back to earlier.
bool followlogfrom(const gamelog& log, const piecestable& earlier, uint8_t same[maxnoofsprites],
                   piecestable* end = nullptr);

// A save or load the log records, with the board after it, as worked back from the board at
// the log's end.
struct logpointboard {
    std::size_t line;  // its line in log.lines
    piecestable board; // the board after it
};
// Every save and load line of the log, oldest first, with its board, worked back from now
// (the board after the log's last line): as far back as the lines fit the boards and the
// checks the boards; the points before a line that does not fit are not given. A run of
// such lines with no step between them is one board, given once, by the run's first line.
std::vector<logpointboard> logpoints(const gamelog& log, const piecestable& now);
