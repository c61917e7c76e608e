// openlink.cpp: a turn that came in a link, put into the player's folder and loaded, with W
// offered against the player's own last save of that game.
#include "shell/openlink.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "mapview/mapview.h"
#include "model/boardlink.h"
#include "model/changes.h"
#include "model/gamefile.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/datasetfiles.h"
#include "screen/screen.h"
#include "screen/pc.h"
#include "shell/commands.h"
#include "shell/sendturn.h"
#include "shell/shell.h"
#include "shell/undo.h"

namespace {

namespace fs = std::filesystem;

// What a name of the folder holds: nothing, the same bytes, other bytes, or no plain file.
enum class inplace { none, same, other, nofile };

inplace whatisat(const linkedfile& f)
{
    struct stat st {};
    if (lstat(f.name.c_str(), &st) != 0)
        return inplace::none;
    std::string there;
    if (!readlinkedfile(f.name, linkedloglargest, there))
        return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ? inplace::other : inplace::nofile;
    return there == f.contents ? inplace::same : inplace::other;
}

void tell(const std::vector<std::string>& lines)
{
    messagelines(lines);
    draw();
}

// A game file's contents as a board, read over an empty table; false when it is no whole game.
bool boardof(const std::string& contents, piecestable& board)
{
    static piecestable shown;
    takeboard(shown);
    emptyboard();
    const int fields = readgamedata(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    takeboard(board);
    putboard(shown);
    return fields == 4000;
}

bool isdatasetname(const std::string& name)
{
    for (const char* n : {palettefile, borderpicturefile, softworldfile, cleanworldfile, spritefile,
                          titlepagefile, helppagefile, helppage2file, creditspagefile, openingfile})
        if (name == n)
            return true;
    return false;
}

} // namespace

std::string lastsaveof(const std::string& game, const std::string& arrived)
{
    static piecestable now, candidate;
    static slotchange change[maxnoofsprites];
    if (!boardof(game, now))
        return "";
    std::string best;
    fs::file_time_type newest{};
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(".", ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 12 || name == arrived || isdatasetname(name) || !e.is_regular_file(ec))
            continue;
        const fs::file_time_type time = e.last_write_time(ec);
        if (ec || (!best.empty() && time <= newest))
            continue;
        std::string contents;
        if (!readlinkedfile(name, linkedgamelargest, contents) || !boardof(contents, candidate))
            continue;
        compareboards(candidate, now, change, nullptr);
        if (mostlydifferent(totalchanges(candidate, now, change)))
            continue;
        best = name;
        newest = time;
    }
    return best;
}

bool openlinkatstart()
{
    const std::string text = pcopenedlink();
    if (text.empty())
        return false;
    linkedturn turn;
    const linkrefusal why = readlink(text, turn);
    if (why != linkrefusal::none) {
        tell({linkrefusaltext(why), "", "Nothing was changed."});
        return false;
    }
    // Only the player replaces a file of theirs, and never one that is no plain file.
    std::vector<linkedfile> files = {turn.game};
    if (!turn.log.name.empty())
        files.push_back(turn.log);
    std::vector<std::string> differ;
    for (const linkedfile& f : files) {
        const inplace at = whatisat(f);
        if (at == inplace::nofile) {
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
    for (const linkedfile& f : files)
        if (whatisat(f) != inplace::same &&
            !writefilesafely(f.name.c_str(), f.contents.data(), f.contents.size())) {
            tell(wraplines(f.name + " could not be saved in your folder."));
            if (&f == &files.front())
                return false;
        }

    beginstep(stepkind::loaded, turn.game.name.c_str());
    const int count = readgamefile(turn.game.name.c_str());
    if (count > 0)
        keepboard(turn.game.name);
    endstep();
    showtitle();
    lastreport.clear();
    createmap();
    draw();
    if (count <= 0) {
        tell({"Not a game file."});
        return false;
    }
    const std::string earlier = lastsaveof(turn.game.contents, turn.game.name);
    std::vector<std::string> lines =
        wraplines(turn.game.name + " came in the link and is in your folder now.");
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
