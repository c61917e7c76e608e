// gamefile.h: the game file, the whole pieces table as 4000 integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/state.h"

// The file's text for the pieces table as it stands: 4000 numbers, each followed by a space.
std::string gamefiletext();
// The same for the board b.
std::string gamefiletext(const piecestable& b);

// Writes the pieces table to name without ever leaving a half-written file: a new file
// beside it, renamed over the old one only when every byte is written. False on failure,
// the old file then as it was.
bool writegamefile(const char* name);

// The same into a file name that is not there yet, never over another: 1 written, 0 the
// name is taken, -1 it could not be written.
int writenewgamefile(const char* name);

// Reads a game file's bytes into the pieces table by the reading rules; fields after the
// first number that cannot be read keep their values. Returns the number of fields read.
int readgamedata(const uint8_t* data, std::size_t size);

// The same over a file; returns -1 when the file cannot be opened or is no plain file (a
// folder, a FIFO, a device), as the board says of either: "File not found.".
int readgamefile(const char* name);

// A game file's board of its own, read into board over an empty table by the same rules, the
// pieces table left as it is: the fields read (4000 for a whole game); for the file at path
// -1 when it cannot be read, as readgamefile says.
int readboard(const std::string& contents, piecestable& board);
int readboardfile(const std::string& path, piecestable& board);

// Is name one the board keeps a board under when the system ends it (unsaved.gmf,
// unsaved1.gmf .. unsaved999.gmf), its number written as the board writes it?
bool iskeptboardname(const std::string& name);
