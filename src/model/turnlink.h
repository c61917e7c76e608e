// turnlink.h: the link of a turn: made from the sender's game file, its log and report, and the
// same files made again from it by the receiver's board beside the game the turn followed.
//
// A turn link carries the steps of the log from the load the turn began at: each save and
// load by its kind and name, each slot's change by what it changes, as much as the board it
// changes does not tell already (docs/links.md). A link is a turn link only when the sender's
// own folder makes the sender's files from it byte for byte; else the game goes whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/boardlink.h"
#include "model/gamelog.h"
#include "model/state.h"

// The log a load of the game file at path takes with it, as the board takes it: the log
// beside it when it is this very board's (board), else none.
gamelog logtakenwith(const std::string& path, const piecestable& board);

// The check a turn link holds of the log the turn took with its earlier game.
uint32_t linklogcheck(const gamelog& log);

// The steps of log from its line from (a load of the board start) to its end, packed; false
// when a line is not one a turn link can carry (a load undone or redone, or a line that does
// not fit the board it changes).
bool packsteps(const gamelog& log, std::size_t from, const piecestable& start, std::string& steps);

// A turn link's game file and log (turn.game, turn.log), made from the earlier game's board
// and the log its load took: false when the steps do not hold together or do not end in a
// save of the board they make.
bool rebuildturn(linkedturn& turn, const piecestable& earlier, const gamelog& earlierlog);

// The report the link names (turn.report), made as F5 makes it for turn.nation on the board
// of turn.game. Needs the area-index picture (loadborders).
void rebuildreport(linkedturn& turn);

// A turn link's files, made from the earlier game found in folders: the game file there, of
// whatever name, whose board has the check turn.follows and whose log has followslog; the
// data set's opening for a turn that follows atstart.gmf, where no folder holds one. "" and the files in turn, or what the board
// says when it cannot, naming the file the turn follows. found gets the earlier game's path.
std::string rebuildfromfolders(linkedturn& turn, const std::vector<std::string>& folders,
                               std::string* found = nullptr);

// The link of the game file at path for the other players, with the report at reportpath
// ("" none): the turn link when the turn can go as one, unless whole; else the whole game.
// The game the turn followed is looked for beside path and in the current folder; a game
// saved over by this one (one name for the whole game) is taken from the log.
// "" and the link's content in turn (its fragment: linkfragment), or the problem in the
// words of kxturn (turn then has the game file and its own log as they are, when they could
// be read). Needs the area-index picture for a report.
std::string linkofgame(const std::string& path, const std::string& reportpath, bool whole, linkedturn& turn);
