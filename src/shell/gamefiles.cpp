// gamefiles.cpp: loading and saving the game under the typed file name, with their messages.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/gamefile.h"
#include "model/state.h"
#include "screen/datafile.h"
#include "screen/datasetfiles.h"
#include "shell/commands.h"
#include "shell/shell.h"

void savegame()
{
    const bool saved = writegamefile(typedname().c_str());
    if (saved)
        keepboard();
    messagebox(saved ? "Game has been saved." : "Game could not be saved.");
}

std::string typedgamefile()
{
    const std::string typed = typedname();
    return typed == openingfile ? datafilepath(openingfile) : typed;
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
    if (count > 0)
        keepboard();
    if (drawreply == 1)
        messagebox(count > 0 ? "Game has been loaded." : "Not a game file.");
}

void saveonend()
{
    // A carried piece belongs where it was picked up, as a save during the carry keeps it.
    if (indragmode == 1 && carriedslot >= 0 && carriedslot < maxnoofsprites)
        spriteon[carriedslot] = 1;
    if (!boardchanged())
        return;
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    for (int n = 0; n < 1000; ++n) {
        const std::string name = n == 0 ? "unsaved.gmf" : "unsaved" + std::to_string(n) + ".gmf";
        const int written = writenewgamefile(name.c_str());
        if (written < 0)
            break;
        if (written == 1) {
            std::fprintf(stderr, "%s: asked to end: the board's changes are saved in %s\n",
                         programname().c_str(), (here / name).string().c_str());
            return;
        }
    }
    std::fprintf(stderr, "%s: asked to end: the board's changes could not be saved in %s\n",
                 programname().c_str(), here.string().c_str());
}
