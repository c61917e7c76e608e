// commandline.h: the desktop program's command line and the players' folder it works in.
//   kxboard [--home] [--folder DIR] [GAME]    kxboard -h | --help    kxboard --version
#pragma once

#include <string>

// What the command line asked for (reset by resetcommandline).
extern std::string startgame;    // GAME as an absolute path, loaded in place of the opening; "" none
extern bool useplayersfolder;    // --home or --folder: work in the players' folder
extern std::string folderoption; // the DIR of --folder; "" for the usual players' folder
extern const char* startmessage; // a message box start-up shows after the title; null none

// Reads the options. Returns -1 when the board is to start; otherwise the program ends with
// the status returned: 0 after -h, --help or --version (printed on standard output), 2 after
// one line on standard error for an unknown option or a missing or extra argument.
int readcommandline(int argc, char** argv);

// The user's home folder: $HOME, else the one the system's user table gives, else ".".
std::string homefolder();

// The players' folder: DIR of --folder; else kxboard in the documents folder (documents.h)
// when that is a folder other than home; but ~/kxboard when that is a folder and the
// documents folder has no kxboard yet (the folder of earlier starts), and when there is no
// documents folder.
std::string playersfolder();

// Makes the players' folder when it is missing (that folder alone, never the folders it lies
// in) and makes it the current folder. When that cannot be done (a file in the way, a folder
// above it missing, no right to make or write it), one line on standard error, startmessage
// set, and the board stays in the current folder; nothing is made or changed then. Does
// nothing without --home or --folder.
void enterplayersfolder();

void resetcommandline(); // everything above back to its initial value (for tests)
