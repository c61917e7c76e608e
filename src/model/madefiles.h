// madefiles.h: whether files that came from outside (a link, an upload) are each a file the
// board itself writes, so that nothing else ever becomes a file of the player's folder.
//
// A game file must be one the board reads as a whole game: its 4000 numbers, written as the
// board writes numbers, and nothing but blanks between them. A game log must be one the board
// reads whole, in the board's own words, and, beside a game, that game's log (its last line a
// save or load of that very board). A report must be the turn report the board writes for a
// nation on a game that came with it. These are plain functions: they write nothing, show
// nothing, and leave every table of the board as they found it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/state.h"

enum class madekind { game, log, report };

struct arrivedfile {
    madekind kind = madekind::game;
    std::string name; // as it would be named in the folder, no folder in it
    std::string contents;
};

// Why a file is not the board's.
enum class madefault {
    none,
    nogame,    // no game file the board reads as a whole game
    nolog,     // no game log the board reads, in the board's words
    notitslog, // a game log, but not the log of the game beside it
    noreport,  // not the report the board writes for any nation on a game that came with it
};

struct madeverdict {
    madefault fault = madefault::none;
    std::size_t file = 0; // the first file that is not the board's (files[file])
    explicit operator bool() const { return fault == madefault::none; }
};

// Every file of files checked, all before any is written: none (true) when each is the
// board's. A log named as a game's log (gamelogname) must be that game's; a report is checked
// against each game of files (the area-index picture must have been loaded, as for F5).
madeverdict checkboardfiles(const std::vector<arrivedfile>& files);

// What the verdict says to the player, as one sentence naming the file ("" for none).
std::string madefaulttext(const madeverdict& verdict, const std::vector<arrivedfile>& files);

// Is contents a game file the board reads as a whole game? Its board into board when it is.
bool isboardgame(const std::string& contents, piecestable& board);
