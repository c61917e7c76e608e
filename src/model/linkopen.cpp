// linkopen.cpp: a link's files into the folder: checked, compared, kept aside and written.
#include "model/linkopen.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/madefiles.h"
#include "model/safefile.h"
#include "model/turnlink.h"
#include "screen/pathsplit.h"
#include "screen/plainfile.h"

namespace {

std::string inside(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder == "." ? name : folder + "/" + name;
}

namespace fs = std::filesystem;

bool isthere(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool iswholegame(const std::string& contents, piecestable& board)
{
    return readboard(contents, board) == 4 * maxnoofsprites;
}

// A report as the board writes one: lines of 39 characters, each ended by CR LF.
bool isreportshape(const std::string& text)
{
    constexpr std::size_t line = 41;
    if (text.empty() || text.size() % line != 0)
        return false;
    for (std::size_t at = 0; at < text.size(); at += line) {
        for (std::size_t c = 0; c < line - 2; ++c)
            if (text[at + c] == '\r' || text[at + c] == '\n')
                return false;
        if (text[at + line - 2] != '\r' || text[at + line - 1] != '\n')
            return false;
    }
    return true;
}

// The files a link makes, as the check of files that came from outside takes them.
std::vector<arrivedfile> arrivedof(const linkedturn& t)
{
    std::vector<arrivedfile> files = {{madekind::game, t.game.name, t.game.contents}};
    if (!t.log.name.empty())
        files.push_back({madekind::log, t.log.name, t.log.contents});
    if (!t.report.name.empty())
        files.push_back({madekind::report, t.report.name, t.report.contents});
    return files;
}

// What the folder holds at path against the link's file: nothing, the same bytes, another
// file of the same kind (a whole game for the game, a log for the log, a report for the
// report), or anything else, which no file of a link replaces.
enum class inplace { none, same, other, refused };

inplace whatisat(const std::string& path, const std::string& contents, int which)
{
    if (!isthere(path))
        return inplace::none;
    std::string there;
    if (!readplainfile(path.c_str(), linkedloglargest, there))
        return inplace::refused;
    if (there == contents)
        return inplace::same;
    static piecestable board;
    gamelog log;
    const bool kind = which == 0   ? iswholegame(there, board)
                      : which == 1 ? readgamelog(there, log)
                                   : isreportshape(there);
    return kind ? inplace::other : inplace::refused;
}

// name with "-old" (then "-old2", "-old3" ...) before its extension, its stem cut where the
// whole would be longer than a name the board's prompts take (15 characters).
std::string oldname(const std::string& name, int n)
{
    const std::size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    const std::string mark = "-old" + (n > 1 ? std::to_string(n) : "");
    constexpr std::size_t typeable = 15;
    if (stem.size() + mark.size() + ext.size() > typeable && mark.size() + ext.size() < typeable)
        stem.resize(typeable - mark.size() - ext.size());
    return stem + mark + ext;
}

// The names of the folder's files.
std::vector<std::string> namesin(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name[0] != '.' && !isnewfilename(name))
            names.push_back(name);
    }
    return names;
}

// A game of the folders, other than the link's, whose own log goes through the link's game
// to a board of its own: the link's game is older. The one whose log goes furthest.
std::string newergame(const linkfolders& where, const std::string& linkname, uint32_t check)
{
    static piecestable board;
    std::string newest;
    std::size_t furthest = 0;
    char hexcheck[9];
    std::snprintf(hexcheck, sizeof hexcheck, "%08x", unsigned(check));
    for (const std::string& folder : where.read)
        for (const std::string& name : namesin(folder)) {
            const std::string path = inside(folder, name);
            std::error_code ec;
            std::string contents;
            if (name == linkname || !fs::is_regular_file(path, ec) || fs::file_size(path, ec) > (64 << 10) ||
                !readplainfile(path.c_str(), 64 << 10, contents) || !iswholegame(contents, board) ||
                boardcheck(board) == check)
                continue;
            // Most logs do not name the check at all: they are not read as logs.
            std::string text;
            if (!readplainfile(gamelogname(path).c_str(), linkedloglargest, text) ||
                text.find(std::string("[check ") + hexcheck + "]") == std::string::npos)
                continue;
            const gamelog log = logtakenwith(path, board);
            if (lastpointof(log, check) != std::string::npos && log.lines.size() > furthest) {
                furthest = log.lines.size();
                newest = name;
            }
        }
    return newest;
}

std::string listed(const std::vector<std::string>& names)
{
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

} // namespace

linkopening planlink(const std::string& text, const linkfolders& where)
{
    linkopening plan;
    const linkrefusal why = readboardlink(text, plan.turn);
    auto refuse = [&plan](const std::string& sentence) {
        plan.said = {sentence, "", "Nothing was changed."};
        plan.problem = sentence;
        return plan;
    };
    if (why != linkrefusal::none)
        return refuse(linkrefusaltext(why));
    linkedturn& t = plan.turn;
    if (t.isturn) {
        const std::string problem = rebuildfromfolders(t, where.read, &plan.followed);
        if (!problem.empty())
            return refuse(problem);
    } else {
        rebuildreport(t);
    }
    // Each file one the board writes, or none is taken: a link of anything else was made by
    // no board.
    const std::vector<arrivedfile> arrived = arrivedof(t);
    if (const madeverdict made = checkboardfiles(arrived); !made) {
        plan.said = {linkrefusaltext(linkrefusal::damaged), "", "Nothing was changed."};
        plan.problem = madefaulttext(made, arrived);
        return plan;
    }

    plan.files = {t.game};
    if (!t.log.name.empty())
        plan.files.push_back(t.log);
    if (!t.report.name.empty())
        plan.files.push_back(t.report);
    std::vector<inplace> at;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const linkedfile& f = plan.files[i];
        const int which = i == 0 ? 0 : &f == &plan.files.back() && !t.report.name.empty() ? 2 : 1;
        at.push_back(whatisat(inside(where.write, f.name), f.contents, which));
        if (at.back() == inplace::refused) {
            plan.said = {f.name + " in your folder is no file the link's can replace. Nothing was changed."};
            plan.problem = f.name + " in your folder is no file the link's can replace.";
            plan.inplace = f.name;
            return plan;
        }
        plan.same.push_back(at.back() == inplace::same);
    }
    // The names the replaced files are kept under: one number for them all, the log's the log
    // name of the game's, so that a game and its log kept stay a pair, each name free.
    const bool haslog = !t.log.name.empty();
    auto keptas = [&](std::size_t i, int n) {
        return i == 1 && haslog ? gamelogname(oldname(t.game.name, n)) : oldname(plan.files[i].name, n);
    };
    for (int n = 1;; ++n) {
        bool free = true;
        for (std::size_t i = 0; i < plan.files.size() && free; ++i)
            free = at[i] != inplace::other || !isthere(inside(where.write, keptas(i, n)));
        if (free || n > 999) {
            for (std::size_t i = 0; i < plan.files.size(); ++i)
                plan.kept.push_back(at[i] == inplace::other ? keptas(i, n) : "");
            break;
        }
    }
    static piecestable board;
    readboard(t.game.contents, board);
    plan.older = newergame(where, t.game.name, boardcheck(board));
    if (at[0] == inplace::other) {
        std::string there;
        readplainfile(inside(where.write, t.game.name).c_str(), 64 << 10, there);
        static piecestable theirs;
        readboard(there, theirs);
        if (lastpointof(logtakenwith(inside(where.write, t.game.name), theirs), boardcheck(board)) !=
            std::string::npos)
            plan.older = t.game.name;
    }
    return plan;
}

bool asksreportonly(const linkopening& plan)
{
    if (plan.turn.report.name.empty() || plan.kept.empty() || plan.kept.back().empty() || !plan.older.empty())
        return false;
    for (std::size_t i = 0; i + 1 < plan.kept.size(); ++i)
        if (!plan.kept[i].empty())
            return false;
    return true;
}

void keepownreport(linkopening& plan)
{
    if (plan.turn.report.name.empty() || plan.files.empty())
        return;
    plan.files.pop_back();
    plan.same.pop_back();
    plan.kept.pop_back();
    plan.ownreport = true;
}

std::vector<std::string> linkquestion(const linkopening& plan)
{
    if (asksreportonly(plan))
        return {"The turn report " + plan.turn.report.name +
                    " is in your folder already, and the link's differs.",
                "Y: the link's takes its place, yours is kept as " + plan.kept.back() + ".",
                "N: yours stays as it is, and " + plan.turn.game.name + " opens all the same.", "",
                "Replace your report with the link's (y/n)?"};
    std::vector<std::string> lines;
    std::vector<std::string> differ, kept;
    for (std::size_t i = 0; i < plan.files.size(); ++i)
        if (!plan.kept[i].empty()) {
            differ.push_back(plan.files[i].name);
            kept.push_back(plan.kept[i]);
        }
    const std::string& game = plan.turn.game.name;
    if (!plan.older.empty() && plan.older != game)
        lines.push_back(game + " of the link is older than " + plan.older +
                        " in your folder, whose game log follows from it.");
    if (!differ.empty()) {
        const std::string are = listed(differ) + (differ.size() == 1 ? " is" : " are");
        const bool follows = plan.followed.substr(lastseparator(plan.followed) + 1) == game;
        lines.push_back(
            plan.older == game
                ? are + " in your folder already, and the link's game is older: yours follows from it."
            : follows ? are + " in your folder already, and the link's turn follows from yours."
                      : are + " in your folder already, and the link's differs.");
        lines.push_back((differ.size() == 1 ? "Yours is kept as " : "Yours are kept as ") + listed(kept) +
                        ".");
    }
    if (lines.empty())
        return lines;
    lines.push_back("");
    lines.push_back(differ.empty() ? "Open " + game + " (y/n)?" : "Replace with the link's (y/n)?");
    return lines;
}

namespace {

// path moved to kept, never over a file there.
bool keepaside(const std::string& path, const std::string& kept)
{
    std::error_code ec;
    fs::create_hard_link(path, kept, ec);
    if (!ec)
        return fs::remove(path, ec) || (fs::remove(kept, ec), false);
    if (isthere(kept))
        return false;
    fs::rename(path, kept, ec); // a folder that takes no second name for a file
    return !ec;
}

} // namespace

std::string putlink(const linkopening& plan, const linkfolders& where)
{
    std::vector<std::size_t> aside, written;
    auto putback = [&] {
        std::error_code ec;
        for (std::size_t i : written)
            fs::remove(inside(where.write, plan.files[i].name), ec);
        for (std::size_t i : aside)
            std::rename(inside(where.write, plan.kept[i]).c_str(),
                        inside(where.write, plan.files[i].name).c_str());
    };
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (plan.kept[i].empty())
            continue;
        if (!keepaside(inside(where.write, plan.files[i].name), inside(where.write, plan.kept[i]))) {
            putback();
            return plan.files[i].name + " could not be kept as " + plan.kept[i] + ". Nothing was changed.";
        }
        aside.push_back(i);
    }
    // The log before its game, so that the game is never there without it; every file's bytes
    // on the disk before any takes its name, so a folder with room for some takes none.
    std::vector<newfile> wanted;
    for (std::size_t i = plan.files.size(); i-- > 0;)
        if (!plan.same[i])
            wanted.push_back({inside(where.write, plan.files[i].name), plan.files[i].contents});
    if (writenewfilestogether(wanted) != 1) {
        putback();
        return plan.files.front().name + " could not be saved in your folder. Nothing was changed.";
    }
    return "";
}

std::vector<std::string> linkopenedlines(const linkopening& plan)
{
    std::vector<std::string> lines = {plan.turn.game.name + " came in the link and is in your folder now."};
    if (plan.ownreport)
        lines.push_back("Your turn report " + plan.turn.report.name + " stays as it was.");
    else if (!plan.turn.report.name.empty())
        lines.push_back("So is the turn report " + plan.turn.report.name + ".");
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < plan.files.size(); ++i)
        if (!plan.kept[i].empty())
            kept.push_back(plan.files[i].name + " as " + plan.kept[i]);
    if (!kept.empty())
        lines.push_back("Yours are kept: " + listed(kept) + ".");
    return lines;
}
