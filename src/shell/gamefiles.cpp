// gamefiles.cpp: loading and saving the game under the typed file name, with their messages.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/datafile.h"
#include "screen/datasetfiles.h"
#include "screen/plainfile.h"
#include "shell/commandline.h"
#include "shell/commands.h"
#include "shell/sendturn.h"
#include "shell/shell.h"

namespace {

// What the file of the log beside path holds now, to put back should the save fail: 1 its
// bytes, 0 there is none, -1 there is one that cannot be read (and so is left as the save
// leaves it).
int logthere(const std::string& path, std::string& bytes)
{
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(gamelogname(path), ec)))
        return 0;
    return readplainfile(gamelogname(path).c_str(), gamelogbytes, bytes) ? 1 : -1;
}

} // namespace

// The save goes into the board's game log, and the log beside the file. The log is written
// first, its last line the save: a save stopped before its game file is written leaves the
// file as it was and a log that goes on past that file's board by the steps of this one save,
// which a load cuts back to the file's (readlogofgame); a save that fails puts the log back.
// A log that cannot go there is said in the notice bar once the message is closed; the game
// itself is saved.
void savegame()
{
    const std::string name = typedname(), path = writepath(name);
    static piecestable board;
    takeboard(board);
    gamelog log = boardlog;
    logpoint(log, logkind::saved, name, board);
    std::string before;
    const int hadlog = logthere(path, before);
    const int logged = writegamelog(path.c_str(), log);
    const bool saved = writegamefile(path.c_str());
    if (saved) {
        boardlog = std::move(log);
        keepboard(name);
        showtitle();
    } else if (logged == 1) {
        const std::string logname = gamelogname(path);
        if (hadlog == 1)
            writefilesafely(logname.c_str(), before.data(), before.size());
        else if (hadlog == 0)
            std::remove(logname.c_str());
    }
    messagebox(saved ? "Game has been saved." : "Game could not be saved.");
    if (!saved)
        return;
    if (logged == 1)
        return;
    shownotice(logged == 0 ? "No game log written: " + gamelogname(name) + " is another file."
                           : "The game log " + gamelogname(name) + " could not be written.");
}

int logsave(const std::string& path, const std::string& name)
{
    static piecestable board;
    takeboard(board);
    logpoint(boardlog, logkind::saved, name, board);
    return writegamelog(path.c_str(), boardlog);
}

void takegamelog(const std::string& path, const std::string& name)
{
    static piecestable board;
    takeboard(board);
    gamelog beside;
    if (!readlogofgame(path, boardcheck(board), beside))
        beside = gamelog{};
    boardlog = std::move(beside);
    logpoint(boardlog, logkind::loaded, name, board);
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
    const std::string path = typedgamefile();
    const int count = readgamefile(path.c_str());
    if (count < 0) {
        messagebox("File not found.");
        return;
    }
    if (count > 0) {
        keepboard(typedname());
        showtitle();
        takegamelog(path, typedname());
        lastreport.clear(); // a report written before was of another board
    }
    if (drawreply == 1)
        messagebox(count > 0 ? "Game has been loaded." : "Not a game file.");
}
