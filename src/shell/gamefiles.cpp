// gamefiles.cpp: loading and saving the game under the typed file name, with their messages.
#include "model/gamefile.h"
#include "model/state.h"
#include "shell/shell.h"

void savegame()
{
    const bool saved = writegamefile(typedname().c_str());
    messagebox(saved ? "Game has been saved." : "Game could not be saved.");
}

void loadgame()
{
    if (readgamefile(typedname().c_str()) < 0)
        messagebox("File not found.");
    else if (drawreply == 1)
        messagebox("Game has been loaded.");
}
