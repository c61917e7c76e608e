// openlink.cpp: a turn that came in a link, put into the player's folder and loaded, with W
// offered against the player's own last save of that game.
#include "shell/openlink.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "mapview/mapview.h"
#include "model/boardlink.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/madefiles.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/screen.h"
#include "screen/pc.h"
#include "screen/plainfile.h"
#include "shell/commandline.h"
#include "shell/commands.h"
#include "shell/sendturn.h"
#include "shell/shell.h"
#include "shell/undo.h"

namespace {

void tell(const std::vector<std::string>& lines)
{
    messagelines(lines);
    draw();
}

// A game file's contents as a board, read over an empty table; false when it is no whole game.
bool boardof(const std::string& contents, piecestable& board)
{
    return readboard(contents, board) == 4000;
}

// What a file of the folder holds for the game (game true) or its log: nothing, the same
// bytes, other bytes of a file of that kind (a whole game file, a game log), or anything else
// (another of the player's files, one that cannot be read, no plain file), which no file of
// a link replaces.
enum class inplace { none, same, other, refused };

inplace whatisat(const std::string& path, const std::string& contents, bool game)
{
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return inplace::none;
    std::string there;
    if (!readplainfile(path.c_str(), linkedloglargest, there))
        return inplace::refused;
    if (there == contents)
        return inplace::same;
    static piecestable board;
    gamelog log;
    return (game ? boardof(there, board) : readgamelog(there, log)) ? inplace::other : inplace::refused;
}

// The files of the turn into the folder (where saves go): a file there that differs is
// replaced only when the player says so, and only when it is a game file (a game log for the
// log), never another of the player's files. False, and said, when the game is not there as
// the link has it.
bool putintofolder(const std::vector<linkedfile>& files)
{
    std::vector<std::string> differ;
    for (const linkedfile& f : files) {
        const inplace at = whatisat(writepath(f.name), f.contents, &f == &files.front());
        if (at == inplace::refused) {
            tell(wraplines(f.name +
                           " in your folder is no file the link's can replace. Nothing was changed."));
            return false;
        }
        if (at == inplace::other)
            differ.push_back(f.name);
    }
    if (!differ.empty()) {
        std::vector<std::string> lines =
            wraplines((differ.size() == 1 ? differ[0] + " is" : differ[0] + " and " + differ[1] + " are") +
                      " in your folder already, and the link's differs.");
        lines.push_back("");
        lines.push_back("Replace with the link's (y/n)?");
        linesbox(lines);
        transfer();
        if (!answeryes()) {
            tell({"Nothing was changed."});
            return false;
        }
    }
    for (const linkedfile& f : files) {
        const std::string path = writepath(f.name);
        if (whatisat(path, f.contents, &f == &files.front()) != inplace::same &&
            !writefilesafely(path.c_str(), f.contents.data(), f.contents.size())) {
            tell(wraplines(f.name + " could not be saved in your folder."));
            if (&f == &files.front())
                return false;
        }
    }
    return true;
}

// The player's own last save of the game, as the board's log tells it: going back through the
// saves and loads it records, the first of another board than now whose file, by its name,
// is in the folder with the board the log has for it. "" when there is none.
std::string lastsaveof(const gamelog& log, uint32_t now)
{
    static piecestable board;
    for (std::size_t i = log.lines.size(); i-- > 0;) {
        const logline& l = log.lines[i];
        if ((l.kind != logkind::saved && l.kind != logkind::loaded) || l.check == now)
            continue;
        std::string name = lastcomponent(l.name);
        std::string contents;
        if (name.size() < sizeof filename && islinkname(name) &&
            readplainfile(readpath(name).c_str(), linkedgamelargest, contents) && boardof(contents, board) &&
            boardcheck(board) == l.check)
            return name;
    }
    return "";
}

} // namespace

bool openlinkatstart(const std::string& text)
{
    if (text.empty())
        return false;
    linkedturn turn;
    const linkrefusal why = readboardlink(text, turn);
    if (why != linkrefusal::none) {
        tell({linkrefusaltext(why), "", "Nothing was changed."});
        return false;
    }
    std::vector<linkedfile> files = {turn.game};
    if (!turn.log.name.empty())
        files.push_back(turn.log);
    // Each file one the board writes, or none is taken: a link of anything else was made by
    // no board.
    std::vector<arrivedfile> arrived;
    for (const linkedfile& f : files)
        arrived.push_back({&f == &files.front() ? madekind::game : madekind::log, f.name, f.contents});
    if (const madeverdict made = checkboardfiles(arrived); !made) {
        tell({linkrefusaltext(linkrefusal::damaged), "", "Nothing was changed."});
        return false;
    }
    if (!putintofolder(files))
        return false;

    const std::string& name = turn.game.name;
    const std::string path = readpath(name);
    beginstep(stepkind::loaded, name.c_str());
    const bool loaded = readgamefile(path.c_str()) > 0;
    if (loaded) {
        keepboard(name);
        takegamelog(path, name);
    }
    endstep();
    showtitle();
    lastreport.clear();
    createmap();
    draw();
    if (!loaded) {
        tell({"File not found."});
        return false;
    }
    const std::string earlier = lastsaveof(boardlog, boardcheck(keptboard));
    std::vector<std::string> lines = wraplines(name + " came in the link and is in your folder now.");
    if (earlier.empty()) {
        tell(lines);
        return true;
    }
    lines.push_back("");
    for (const std::string& l : wraplines("Show what changed since " + earlier + " (y/n)?"))
        lines.push_back(l);
    linesbox(lines);
    transfer();
    if (answeryes())
        changessince(earlier);
    else
        draw();
    return true;
}
