// linkopen.h: a link's files put into the player's folder, the same way for the board and for
// kxturn: read and made first, then compared with the folder and asked about, then written
// all together or not at all, a file they replace kept under a name of its own.
#pragma once

#include <string>
#include <vector>

#include "model/boardlink.h"

struct linkfolders {
    std::string write;             // where the files go ("." the current folder)
    std::vector<std::string> read; // where the earlier game and the folder's games are found
};

// A link read and its files made, against the folder as it stands. Nothing is written.
struct linkopening {
    linkedturn turn;               // the link's files, made (the report made as F5 makes it)
    std::vector<std::string> said; // why it is refused, in the board's lines; empty when taken
    std::string problem;           // the same in one sentence, for kxturn
    std::string inplace;           // refused for a file of the folder the link's may not replace
    std::vector<linkedfile> files; // game, log, report: each to be in the folder
    std::vector<bool> same;        // each there already with the same bytes
    std::vector<std::string> kept; // each there with other bytes: the name it is kept under
    std::string older;             // a game of the folder whose log follows from the link's
    std::string followed;          // a turn link: the earlier game file it was made beside
    bool ownreport = false;        // the folder's turn report stays, the link's is not written
};

// Reads the link in text, makes its files and finds what the folder holds of them. A link
// that is no board's, or that needs a game the folder has not, is refused with what the
// board says (said, problem): the link's files must each be what a board writes.
linkopening planlink(const std::string& text, const linkfolders& where);

// What the board asks before it writes (the box's lines, ending in the question), or nothing
// when there is nothing to ask: a file of the folder the link's would replace (kept then), or
// a game of the folder newer than the link's.
std::vector<std::string> linkquestion(const linkopening& plan);

// Is the turn report the one file of the folder the link's would replace, with no newer game
// to say? Then the question is about the report alone: No keeps the player's and the game
// opens all the same (keepownreport).
bool asksreportonly(const linkopening& plan);

// The plan with the folder's turn report left as it is: the link's is not written.
void keepownreport(linkopening& plan);

// Writes the plan's files into the folder: each there with other bytes first kept under its
// kept name, then the link's written; on a failure all is put back as it was. "" or the
// board's sentence for what failed.
std::string putlink(const linkopening& plan, const linkfolders& where);

// The lines that say a link was opened: the game that came, the files kept aside.
std::vector<std::string> linkopenedlines(const linkopening& plan);
