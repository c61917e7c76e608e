// gamefiles.cpp: loading and saving the game under the typed file name, with their messages.
#include "model/gamefile.h"
#include "model/state.h"
#include "screen/datafile.h"
#include "screen/datasetfiles.h"
#include "shell/commandline.h"
#include "shell/commands.h"
#include "shell/shell.h"

void savegame()
{
    const bool saved = writegamefile(writepath(typedname()).c_str());
    if (saved) {
        keepboard(typedname());
        showtitle();
    }
    messagebox(saved ? "Game has been saved." : "Game could not be saved.");
}

std::string typedgamefile()
{
    const std::string typed = typedname();
    const std::string path = readpath(typed);
    return path == typed && typed == openingfile ? datafilepath(openingfile) : path;
}

// A file from which not one number can be read (empty, a picture, text) is no game: the
// board is left as it was and says so, where it would otherwise claim to have loaded it.
// At start-up the start file loads silently either way.
void loadgame()
{
    const int count = readgamefile(typedgamefile().c_str());
    if (count < 0) {
        messagebox("File not found.");
        return;
    }
    if (count > 0) {
        keepboard(typedname());
        showtitle();
    }
    if (drawreply == 1)
        messagebox(count > 0 ? "Game has been loaded." : "Not a game file.");
}
