// openlink.cpp: a turn that came in a link, put into the player's folder and loaded, with W
// offered against the player's own last save of that game.
#include "shell/openlink.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "mapview/mapview.h"
#include "model/boardlink.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/linkopen.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/screen.h"
#include "screen/datafile.h"
#include "screen/datasetfiles.h"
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

// Each sentence wrapped to the box, as the box shows it.
std::vector<std::string> boxlines(const std::vector<std::string>& sentences)
{
    std::vector<std::string> lines;
    for (const std::string& s : sentences)
        for (const std::string& l : s.empty() ? std::vector<std::string>{""} : wraplines(s))
            lines.push_back(l);
    return lines;
}

// The player's own last save of the game, as the board's log tells it: going back through the
// saves and loads it records, the first of another board than now whose file, by its name,
// is in the folder with the board the log has for it (the opening in the data set, where the
// folder has none). "" when there is none.
std::string lastsaveof(const gamelog& log, uint32_t now)
{
    static piecestable board;
    // Each file is read once, whatever number of lines name it (a log may name one file in
    // thousands of saves): its board's check, or none.
    std::map<std::string, std::optional<uint32_t>> read;
    for (std::size_t i = log.lines.size(); i-- > 0;) {
        const logline& l = log.lines[i];
        if ((l.kind != logkind::saved && l.kind != logkind::loaded) || l.check == now)
            continue;
        std::string name = lastcomponent(l.name);
        if (name.size() >= sizeof filename || !(islinkname(name) || name == openingfile))
            continue;
        auto [at, fresh] = read.try_emplace(name);
        if (fresh) {
            std::error_code ec;
            const std::string path =
                name == openingfile &&
                        !std::filesystem::exists(std::filesystem::symlink_status(readpath(name), ec))
                    ? datafilepath(openingfile)
                    : readpath(name);
            if (readboardfile(path, board) == 4 * maxnoofsprites)
                at->second = boardcheck(board);
        }
        if (at->second == l.check)
            return name;
    }
    return "";
}

} // namespace

bool openlinkatstart(const std::string& text)
{
    if (text.empty())
        return false;
    return openlink(text);
}

bool openlink(const std::string& text)
{
    const std::string folder = writepath(".");
    linkfolders where = {folder, {folder}};
    if (folder != ".")
        where.read.push_back(".");
    linkopening plan = planlink(text, where);
    if (!plan.said.empty()) {
        tell(boxlines(plan.said));
        return false;
    }
    const std::vector<std::string> question = linkquestion(plan);
    if (!question.empty()) {
        linesbox(boxlines(question));
        transfer();
        if (!answeryes()) {
            if (!asksreportonly(plan)) {
                tell({"Nothing was changed."});
                return false;
            }
            keepownreport(plan);
        }
    }
    const std::string problem = putlink(plan, where);
    if (!problem.empty()) {
        tell(boxlines({problem}));
        return false;
    }

    const std::string& name = plan.turn.game.name;
    const std::string path = readpath(name);
    beginstep(stepkind::loaded, name.c_str());
    const bool loaded = readgamefile(path.c_str()) > 0;
    if (loaded) {
        keepboard(name);
        takegamelog(path, name);
    }
    endstep();
    showtitle();
    lastreport = plan.turn.report.name.empty() ? "" : writepath(plan.turn.report.name);
    createmap();
    draw();
    if (!loaded) {
        tell({"File not found."});
        return false;
    }
    const std::string earlier = lastsaveof(boardlog, boardcheck(keptboard));
    std::vector<std::string> lines = boxlines(linkopenedlines(plan));
    if (earlier.empty()) {
        tell(lines);
        return true;
    }
    lines.push_back("");
    for (const std::string& l : wraplines("Show what changed since " + earlier + " (y/n)?"))
        lines.push_back(l);
    linesbox(lines);
    transfer();
    if (answeryes()) {
        changessince(earlier);
    } else {
        draw();
    }
    return true;
}

void pastelink()
{
    const std::string text = pcclipboardtext();
    if (findlink(text).empty()) {
        tell(boxlines({"There is no board's link on the clipboard. Copy the whole link, then Ctrl+V."}));
        return;
    }
    if (unsavedchanges()) {
        linesbox(boxlines({unsavednote, "", "Open the link's game (y/n)?"}));
        transfer();
        if (!answeryes()) {
            draw();
            return;
        }
    }
    openlink(text);
}
