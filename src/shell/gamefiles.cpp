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

// The pair a save writes: the log beside path first, its last line the save of board as
// name, then the game file by writegame (1 written, 0 its name taken, -1 not written). A save
// stopped between the two leaves the game file as it was and a log that goes on past that
// file's board by the steps of this one save, which a load cuts back to the file's
// (readlogofgame); a game file not written puts the log back as it was. The game file's
// answer; logged the log's (writegamelog's), log the board's log with the save's line.
int savepair(const std::string& path, const std::string& name, int (*writegame)(const char*), gamelog& log,
             int& logged)
{
    static piecestable board;
    takeboard(board);
    log = boardlog;
    logpoint(log, logkind::saved, name, board);
    std::string before;
    const int hadlog = logthere(path, before);
    logged = writegamelog(path.c_str(), log);
    const int written = writegame(path.c_str());
    if (written != 1 && logged == 1) {
        const std::string logname = gamelogname(path);
        if (hadlog == 1)
            writefilesafely(logname.c_str(), before.data(), before.size());
        else if (hadlog == 0)
            std::remove(logname.c_str());
    }
    return written;
}

// A save's game file, over the one of its name if any.
int replacegamefile(const char* path)
{
    return writegamefile(path) ? 1 : -1;
}

} // namespace

// The save goes into the board's game log, and the log beside the file, the log first
// (savepair). A log that cannot go there is said in the notice bar once the message is
// closed; the game itself is saved.
void savegame()
{
    const std::string name = typedname(), path = writepath(name);
    gamelog log;
    int logged = 0;
    const bool saved = savepair(path, name, replacegamefile, log, logged) == 1;
    if (saved) {
        boardlog = std::move(log);
        keepboard(name);
        showtitle();
    }
    messagebox(saved ? "Game has been saved." : "Game could not be saved.");
    if (!saved)
        return;
    if (logged == 1)
        return;
    shownotice(logged == 0 ? "No game log written: " + gamelogname(name) + " is another file."
                           : "The game log " + gamelogname(name) + " could not be written.");
}

int savenewgame(const std::string& path, const std::string& name)
{
    gamelog log;
    int logged = 0;
    const int written = savepair(path, name, writenewgamefile, log, logged);
    if (written == 1)
        boardlog = std::move(log);
    return written;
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

void takekeptgamelog(const std::string& path, const std::string& name)
{
    static piecestable board;
    takeboard(board);
    gamelog beside;
    if (readlogofgame(path, boardcheck(board), beside) && !beside.lines.empty()) {
        const logline& last = beside.lines.back();
        if (last.kind == logkind::saved && last.check == boardcheck(board) &&
            iskeptboardname(lastcomponent(last.name))) {
            beside.lines.pop_back();
            boardlog = std::move(beside);
            return;
        }
    }
    takegamelog(path, name);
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
