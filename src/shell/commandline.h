// commandline.h: the desktop program's command line and the players' folder it works in.
//   kxboard [--home] [--folder DIR] [GAME]    kxboard -h | --help    kxboard --version
#pragma once

#include <string>

// What the command line asked for (reset by resetcommandline).
extern std::string startgame;    // GAME as an absolute path, loaded in place of the opening; "" none
extern std::string startlink;    // LINK, a board's link opened after the title page; "" none
extern bool useplayersfolder;    // --home or --folder: work in the players' folder
extern std::string folderoption; // the DIR of --folder; "" for the usual players' folder
extern std::string startmessage; // what start-up says over the map after the title; "" nothing
// Where saves go when the players' folder cannot be written ("": the folder worked in).
extern std::string savefolder;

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
// above it missing, no right to make or enter it), one line on standard error, startmessage
// set ("Folder cannot be used."), and the board stays in the current folder; nothing is made
// or changed then. A players' folder that can be entered but not written is entered all the
// same, its games read from it, and savefolder set to the first that can be written of the
// folder started in, the home folder, the state folder and the temporary folder; standard
// error and startmessage name it. Does nothing without --home or --folder.
void enterplayersfolder();

// The file a typed name names: to write, in savefolder when there is one (a path from the
// root as it is); to read, that one when it is there, else the name in the folder worked in.
std::string writepath(const std::string& typed);
std::string readpath(const std::string& typed);
// The file's own name in a path: what follows the last '/' (all of a name without one), as
// the board names a game to the player.
std::string lastcomponent(const std::string& path);

void resetcommandline(); // everything above back to its initial value (for tests)
