// turnlink.cpp: a turn's steps packed into its link, the files made again from them, and the
// earlier game found in the receiver's folder.
#include "model/turnlink.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/gamefile.h"
#include "model/rules.h"
#include "model/safefile.h"
#include "screen/datafile.h"
#include "screen/datasetfiles.h"
#include "screen/pc.h"
#include "screen/pathsplit.h"
#include "screen/plainfile.h"

namespace {

// The first byte of a step: bit 0 set, a save or load (bit 1: 0 loaded, 1 saved) and its name
// after it; bit 0 clear, a slot's change: bits 1-2 its turn (done, undone, redone), bit 3 one
// change of the slot's piece to another (two lines of the log), bits 4-7 the fields it sets
// (type, x, y, on), then the slot and each field set as its difference to the board's.
constexpr int pointbit = 1, savedbit = 2, pairbit = 8;
// The lines a turn link carries at most: a turn of far more goes whole. Well within the
// steps a log keeps, so that making a turn again never cuts its own lines one by one.
constexpr int mostlines = gameloglimit / 4;
constexpr std::size_t largestgame = 64 << 10; // a game file the board writes is under 28 KB

// Where the line took the slot from and to.
const slotfields& effectfrom(const logline& l)
{
    return l.turn == logturn::undone ? l.after : l.before;
}
const slotfields& effectto(const logline& l)
{
    return l.turn == logturn::undone ? l.before : l.after;
}

void putnumber(std::string& out, uint32_t n)
{
    do {
        out += char((n & 127) | (n > 127 ? 128 : 0));
        n >>= 7;
    } while (n != 0);
}

bool takenumber(const std::string& in, std::size_t& at, uint32_t& n)
{
    n = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= in.size())
            return false;
        const auto b = static_cast<unsigned char>(in[at++]);
        n |= uint32_t(b & 127) << shift;
        if ((b & 128) == 0)
            return true;
    }
    return false;
}

void putdifference(std::string& out, int16_t from, int16_t to)
{
    const int d = int(to) - int(from);
    putnumber(out, d < 0 ? uint32_t(-d) * 2 - 1 : uint32_t(d) * 2);
}

bool takedifference(const std::string& in, std::size_t& at, int16_t from, int16_t& to)
{
    uint32_t z = 0;
    if (!takenumber(in, at, z) || z > 131070)
        return false;
    const int d = (z & 1) != 0 ? -int((z + 1) / 2) : int(z / 2);
    if (int(from) + d < INT16_MIN || int(from) + d > INT16_MAX)
        return false;
    to = int16_t(int(from) + d);
    return true;
}

bool printable(const std::string& name)
{
    for (char c : name)
        if (c < 32 || c > 126)
            return false;
    return !name.empty() && name.size() < 256;
}

bool ischange(const logline& l, logturn turn, int slot)
{
    return l.kind == logkind::edit && l.turn == turn && l.slot == slot;
}

// Lines i and i + 1 of the log as one step's change of a slot's piece to another, which the
// log writes as two lines (the one taken out, the one put in; for an undo in the step's order).
bool ispair(const gamelog& log, std::size_t i)
{
    if (i + 1 >= log.lines.size())
        return false;
    const logline &a = log.lines[i], &b = log.lines[i + 1];
    if (!ischange(b, a.turn, a.slot))
        return false;
    const slotfields &from = effectfrom(a), &to = effectto(b);
    return effectto(a) == slotfields{} && effectfrom(b) == slotfields{} && from.object != 0 &&
           to.object != 0 && from.object != to.object;
}

// The files of folder, by name, the one called first first.
std::vector<std::string> gamefilesof(const std::string& folder, const std::string& first)
{
    std::vector<std::string> names;
    if (!first.empty())
        names.push_back(first);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name != first && name[0] != '.' && !isnewfilename(name))
            names.push_back(name);
    }
    return names;
}

std::string inside(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder == "." ? name : folder + "/" + name;
}

// Is the file at path a whole game of the board with check check (into board)?
bool isgameof(const std::string& path, uint32_t check, piecestable& board)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) &&
           std::filesystem::file_size(path, ec) <= largestgame && !ec &&
           readboardfile(path, board) == 4 * maxnoofsprites && boardcheck(board) == check;
}

// Each game file of the folders whose board has the check check, in turn, with the log its
// load takes, until take says it will do; then the data set's opening, where the game is
// named as the opening and no folder holds a file of its name.
template <typename Take>
bool eachgameof(uint32_t check, const std::vector<std::string>& folders, const std::string& first, Take take)
{
    static piecestable board;
    bool opening = false;
    for (const std::string& folder : folders)
        for (const std::string& name : gamefilesof(folder, first)) {
            const std::string path = inside(folder, name);
            opening = opening || name == openingfile;
            if (isgameof(path, check, board) && take(path, board, logtakenwith(path, board)))
                return true;
        }
    if (opening || first != openingfile)
        return false;
    const std::string path = datafilepath(openingfile);
    return path != openingfile && isgameof(path, check, board) &&
           take(path, board, logtakenwith(path, board));
}

} // namespace

gamelog logtakenwith(const std::string& path, const piecestable& board)
{
    gamelog log;
    if (!readlogofgame(path, boardcheck(board), log))
        log = gamelog{};
    return log;
}

uint32_t linklogcheck(const gamelog& log)
{
    return textcheck(gamelogtext(log, ""));
}

bool packsteps(const gamelog& log, std::size_t from, const piecestable& start, std::string& steps)
{
    if (log.lines.size() - from > std::size_t(mostlines))
        return false;
    static piecestable b;
    b = start;
    std::string out;
    for (std::size_t i = from; i < log.lines.size(); ++i) {
        const logline& l = log.lines[i];
        if (l.kind == logkind::loaded || l.kind == logkind::saved) {
            if (l.check != boardcheck(b) || !printable(l.name))
                return false;
            out += char(pointbit | (l.kind == logkind::saved ? savedbit : 0));
            out += char(l.name.size());
            out += l.name;
            continue;
        }
        if (l.kind != logkind::edit || effectfrom(l) != slotof(b, l.slot))
            return false;
        const bool pair = ispair(log, i);
        const slotfields now = slotof(b, l.slot), to = effectto(pair ? log.lines[i + 1] : l);
        const int fields = (to.object != now.object ? 16 : 0) | (to.x != now.x ? 32 : 0) |
                           (to.y != now.y ? 64 : 0) | (to.on != now.on ? 128 : 0);
        out += char(int(l.turn) << 1 | (pair ? pairbit : 0) | fields);
        putnumber(out, uint32_t(l.slot));
        if (fields & 16)
            putdifference(out, now.object, to.object);
        if (fields & 32)
            putdifference(out, now.x, to.x);
        if (fields & 64)
            putdifference(out, now.y, to.y);
        if (fields & 128)
            putdifference(out, now.on, to.on);
        setslot(b, l.slot, to);
        if (pair)
            ++i;
    }
    steps = out;
    return true;
}

bool rebuildturn(linkedturn& turn, const piecestable& earlier, const gamelog& earlierlog)
{
    static piecestable b;
    b = earlier;
    gamelog log = earlierlog;
    const std::string& in = turn.steps;
    std::size_t at = 0;
    for (int lines = 0; at < in.size(); ++lines) {
        if (lines > mostlines)
            return false;
        const int first = static_cast<unsigned char>(in[at++]);
        if (first & pointbit) {
            if (first & ~(pointbit | savedbit) || at >= in.size())
                return false;
            const std::size_t n = static_cast<unsigned char>(in[at++]);
            if (in.size() - at < n)
                return false;
            const std::string name = in.substr(at, n);
            at += n;
            if (!printable(name))
                return false;
            logpoint(log, (first & savedbit) ? logkind::saved : logkind::loaded, name, b);
            continue;
        }
        const int turnof = (first >> 1) & 3;
        uint32_t slot = 0;
        if (turnof > 2 || !takenumber(in, at, slot) || slot >= uint32_t(maxnoofsprites))
            return false;
        const int s = int(slot);
        const slotfields now = slotof(b, s);
        slotfields to = now;
        if (((first & 16) && !takedifference(in, at, now.object, to.object)) ||
            ((first & 32) && !takedifference(in, at, now.x, to.x)) ||
            ((first & 64) && !takedifference(in, at, now.y, to.y)) ||
            ((first & 128) && !takedifference(in, at, now.on, to.on)))
            return false;
        // One line, or the two of a piece changed to another: as the step was logged.
        const bool twolines = now.object != 0 && to.object != 0 && now.object != to.object;
        if (to == now || twolines != ((first & pairbit) != 0))
            return false;
        const auto t = logturn(turnof);
        if (t == logturn::undone)
            logedit(log, t, s, to, now);
        else
            logedit(log, t, s, now, to);
        setslot(b, s, to);
    }
    if (log.lines.empty() || log.lines.back().kind != logkind::saved || !logbelongs(log, boardcheck(b)))
        return false;
    turn.game.contents = gamefiletext(b);
    turn.log = {gamelogname(turn.game.name), gamelogtext(log, turn.game.name)};
    return true;
}

void rebuildreport(linkedturn& turn)
{
    if (turn.report.name.empty())
        return;
    static piecestable b;
    readboard(turn.game.contents, b);
    turn.report.contents = turnreportof(b, turn.nation);
}

std::string rebuildfromfolders(linkedturn& turn, const std::vector<std::string>& folders, std::string* found)
{
    // The turn's own start, then each earlier one the link carries, the latest first.
    auto madefrom = [&](linkedturn& t) {
        return eachgameof(t.follows, folders, t.followsname,
                          [&](const std::string& path, const piecestable& board, const gamelog& log) {
                              if (linklogcheck(log) != t.followslog || !rebuildturn(t, board, log))
                                  return false;
                              if (found)
                                  *found = path;
                              return true;
                          });
    };
    bool made = madefrom(turn);
    for (std::size_t i = 0; i < turn.earlier.size() && !made; ++i) {
        linkedturn from = turn;
        from.follows = turn.earlier[i].follows;
        from.followslog = turn.earlier[i].followslog;
        from.followsname = turn.earlier[i].followsname;
        from.steps = turn.earlier[i].steps;
        if ((made = madefrom(from))) {
            turn.game = from.game;
            turn.log = from.log;
        }
    }
    if (made) {
        rebuildreport(turn);
        return "";
    }
    if (turn.earlier.empty())
        return "This turn follows " + turn.followsname +
               ", which is not in your folder: put it there, or ask for the link of the whole game.";
    std::vector<std::string> names = {turn.followsname};
    for (const linkstart& start : turn.earlier)
        names.push_back(start.followsname);
    std::string listed;
    for (std::size_t i = 0; i < names.size(); ++i)
        listed += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return "This turn follows " + listed +
           ", none of which is in your folder: put one there, or ask for the link of the whole game.";
}

namespace {

// What a line of the log is to a search back along it for where a turn can start: a load of a
// game the others can have (its name without the folder in loaded), a line to pass over (not a
// load, or a board the board kept), or the end of the search (too far back for a link, or a
// load of a file no link names).
enum class startline { passover, candidate, stop };

startline startat(const gamelog& log, std::size_t from, std::string& loaded)
{
    if (log.lines.size() - from > std::size_t(mostlines))
        return startline::stop;
    const logline& load = log.lines[from];
    loaded = load.name.substr(lastseparator(load.name) + 1);
    if (load.kind != logkind::loaded || iskeptboardname(loaded))
        return startline::passover;
    if (!islinkname(loaded) && loaded != openingfile)
        return startline::stop;
    return startline::candidate;
}

// The latest line before line `before` where a turn can start (the game's name without its
// folder in loaded), or npos where the search ends first.
std::size_t startbefore(const gamelog& log, std::size_t before, std::string& loaded)
{
    for (std::size_t from = before; from-- > 0;) {
        const startline line = startat(log, from, loaded);
        if (line == startline::stop)
            break;
        if (line == startline::candidate)
            return from;
    }
    return std::string::npos;
}

// Does the turn, gone from board b with its log taken, make the sender's very game and log?
bool remakesfiles(linkedturn turn, const piecestable& b, const gamelog& taken, const linkedturn& files)
{
    return rebuildturn(turn, b, taken) && turn.game.contents == files.game.contents &&
           turn.log.contents == files.log.contents;
}

// Earlier loads along the sender's log, each a start the turn can go from too, the latest
// first: for the others where the game the turn began at is the player's own save, loaded
// again to go on, which they never had. Each is one this folder makes the very files from, as
// the turn's own start; as many as keep the link within what every mail program keeps
// clickable (pclinkfits), of the few loads before the turn's.
void addearlierstarts(linkedturn& turn, const linkedturn& files, const gamelog& log, std::size_t began,
                      const std::string& path, const std::vector<std::string>& folders)
{
    constexpr int loadstried = 8;
    int tried = 0;
    std::string loaded;
    for (std::size_t from = began; turn.earlier.size() < linkstartswritten && tried < loadstried &&
                                   (from = startbefore(log, from, loaded)) != std::string::npos;) {
        const logline& load = log.lines[from];
        ++tried;
        bool known = load.check == turn.follows;
        for (const linkstart& s : turn.earlier)
            known = known || s.follows == load.check;
        if (known) // a receiver with that board takes the later start
            continue;
        linkstart start;
        start.follows = load.check;
        start.followsname = loaded;
        const bool made =
            eachgameof(load.check, folders, loaded,
                       [&](const std::string& earlier, const piecestable& b, const gamelog& taken) {
                           if (earlier == path || !packsteps(log, from, b, start.steps))
                               return false;
                           linkedturn again = files;
                           again.isturn = true;
                           again.follows = start.follows;
                           again.followsname = loaded;
                           again.steps = start.steps;
                           again.followslog = linklogcheck(taken);
                           if (!remakesfiles(again, b, taken, files))
                               return false;
                           start.followslog = again.followslog;
                           return true;
                       });
        if (!made)
            continue;
        turn.earlier.push_back(start);
        if (linkat(pageaddress(), linkfragment(turn)).size() > pclinkfits) {
            turn.earlier.pop_back();
            break;
        }
    }
}

} // namespace

std::string linkofgame(const std::string& path, const std::string& reportpath, bool whole, linkedturn& turn)
{
    linkedturn t;
    t.game.name = path.substr(lastseparator(path) + 1);
    if (!readplainfile(path.c_str(), linkedgamelargest, t.game.contents))
        return "cannot read the game file " + path;
    static piecestable board;
    if (readboard(t.game.contents, board) <= 0)
        return path + " is not a game file";
    // The log as a load takes it: the file's bytes where that is the board's own log whole,
    // else as the board writes what it takes (cut back after a save stopped midway, or under
    // the name an earlier board gave it).
    gamelog log;
    std::string logfile;
    if (readlogofgame(path, boardcheck(board), log, &logfile)) {
        t.log.name = gamelogname(t.game.name);
        gamelog asread;
        if (!(logfile == gamelogname(path) &&
              readplainfile(logfile.c_str(), linkedloglargest, t.log.contents) &&
              readgamelog(t.log.contents, asread) && logbelongs(asread, boardcheck(board))))
            t.log.contents = gamelogtext(log, t.game.name);
    }
    turn = t; // the files as they are, for a caller that sends them without a link
    if (!islinkname(t.game.name))
        return notlinkname(t.game.name);
    std::string report;
    if (!reportpath.empty()) {
        t.report.name = reportpath.substr(lastseparator(reportpath) + 1);
        if (!islinkname(t.report.name) || t.report.name == t.game.name || t.report.name == t.log.name)
            return notlinkname(t.report.name);
        if (!readplainfile(reportpath.c_str(), linkedgamelargest, report))
            return "cannot read the report " + reportpath;
        for (int n = 1; n <= 5 && t.nation == 0; ++n)
            if (turnreportof(board, n) == report)
                t.nation = n;
        if (t.nation == 0)
            return reportpath + " is not the turn report of " + path +
                   " for any nation (kxturn report writes it again)";
    }
    turn = t;
    if (whole || t.log.name.empty())
        return "";

    // The turn began at the log's last load of a game the others can have (not a board the
    // board kept when the system ended it, which goes on in the log as the player's own); it
    // goes as a turn when that game, found in this folder as the others would find it, makes
    // these very files again.
    const std::string folder =
        lastseparator(path) == std::string::npos ? "." : path.substr(0, lastseparator(path));
    std::vector<std::string> folders = {folder};
    if (folder != ".")
        folders.push_back("."); // where the board reads the games it loads
    std::string loaded;
    const std::size_t began = startbefore(log, log.lines.size(), loaded);
    if (began == std::string::npos)
        return "";
    const logline& load = log.lines[began];
    linkedturn asturn = t;
    asturn.isturn = true;
    asturn.follows = load.check;
    asturn.followsname = loaded;
    auto maketurn = [&](const piecestable& b, const gamelog& taken) {
        linkedturn again = asturn;
        if (!packsteps(log, began, b, again.steps))
            return false;
        again.followslog = linklogcheck(taken);
        if (!remakesfiles(again, b, taken, t))
            return false;
        turn = again;
        return true;
    };
    const bool found =
        eachgameof(asturn.follows, folders, asturn.followsname,
                   [&](const std::string& earlier, const piecestable& b, const gamelog& taken) {
                       return earlier != path && maketurn(b, taken);
                   });
    // The game the turn followed saved over since by this very one (one name for the whole
    // game): its board and the log it had, as the log tells them, which the others have in
    // that file.
    if (!found && loaded == t.game.name) {
        static piecestable now;
        readboard(t.game.contents, now);
        for (const logpointboard& p : logpoints(log, now)) {
            // The load, or the save of the same board just before it (a run of saves and
            // loads of one board comes once).
            bool same = p.line <= began && log.lines[p.line].check == load.check;
            for (std::size_t i = p.line + 1; same && i < began; ++i)
                same = ispoint(log.lines[i]) && log.lines[i].check == load.check;
            if (!same)
                continue;
            gamelog before;
            before.lines.assign(log.lines.begin(), log.lines.begin() + std::ptrdiff_t(began));
            before.leftout = log.leftout;
            gamelog taken;
            if (began == 0 ||
                (readgamelog(gamelogtext(before, loaded), taken) && logbelongs(taken, load.check)))
                maketurn(p.board, began == 0 ? gamelog{} : taken);
        }
    }
    if (turn.isturn)
        addearlierstarts(turn, t, log, began, path, folders);
    return "";
}
