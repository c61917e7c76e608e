// gamefiles.cpp: loading and saving the game under the typed file name, with their messages.
#include <string>

#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/state.h"
#include "screen/datafile.h"
#include "screen/datasetfiles.h"
#include "shell/commandline.h"
#include "shell/commands.h"
#include "shell/sendturn.h"
#include "shell/shell.h"

// The save goes into the board's game log, and the log beside the file. A log that cannot go
// there is said in the notice bar once the message is closed; the game itself is saved.
void savegame()
{
    const std::string name = typedname(), path = writepath(name);
    const bool saved = writegamefile(path.c_str());
    int logged = 1;
    if (saved) {
        keepboard(name);
        showtitle();
        logged = logsave(path, name);
    }
    messagebox(saved ? "Game has been saved." : "Game could not be saved.");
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
    if (!readgamelogfile(gamelogname(path).c_str(), beside) || !logbelongs(beside, boardcheck(board)))
        beside = gamelog{};
    boardlog = std::move(beside);
    logpoint(boardlog, logkind::loaded, name, board);
}

namespace {

// What READ leaves over an empty pieces table, into board; the table shown is put back.
template <typename Read>
int readaside(piecestable& board, Read read)
{
    static piecestable shown;
    takeboard(shown);
    emptyboard();
    const int fields = read();
    takeboard(board);
    putboard(shown);
    return fields;
}

} // namespace

int readboard(const std::string& contents, piecestable& board)
{
    return readaside(board, [&] {
        return readgamedata(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    });
}

int readboardfile(const std::string& path, piecestable& board)
{
    return readaside(board, [&] { return readgamefile(path.c_str()); });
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
