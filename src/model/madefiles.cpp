// madefiles.cpp: the files of a link or an upload checked as the board's own, before any is
// written.
#include "model/madefiles.h"

#include <cstring>

#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/rules.h"

namespace {

constexpr int gamefields = 4 * maxnoofsprites;

bool isblank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The numbers of a game file as the board writes them: decimal, '-' before a negative one,
// no more than a field holds, blanks between and nothing else. How many, or -1 when anything
// else is there.
int boardnumbers(const std::string& text)
{
    int count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isblank(text[at])) {
            ++at;
            continue;
        }
        const bool negative = text[at] == '-';
        std::size_t p = at + (negative ? 1 : 0);
        const std::size_t digits = p;
        long value = 0;
        while (p < text.size() && text[p] >= '0' && text[p] <= '9' && p - digits < 6)
            value = value * 10 + (text[p++] - '0');
        if (p == digits || (p < text.size() && !isblank(text[p])) || value > (negative ? 32768 : 32767))
            return -1;
        if (++count > gamefields)
            return -1;
        at = p;
    }
    return count;
}

// The tables a report is made in, kept while one is made for a check and put back after.
struct reporttables {
    piecestable board;
    int nation;
    int income[6];
    int owners[100];
    char text[turnlines][40];

    void take()
    {
        takeboard(board);
        nation = nationup;
        std::memcpy(income, money, sizeof income);
        std::memcpy(owners, ownership, sizeof owners);
        std::memcpy(text, turntext, sizeof text);
    }
    void put() const
    {
        putboard(board);
        nationup = nation;
        std::memcpy(money, income, sizeof income);
        std::memcpy(ownership, owners, sizeof owners);
        std::memcpy(turntext, text, sizeof text);
    }
};

// Is report the F5 report of a nation on board?
bool isreportof(const std::string& report, const piecestable& board)
{
    static reporttables kept;
    kept.take();
    putboard(board);
    bool found = false;
    for (int n = 1; n <= 5 && !found; ++n) {
        nationup = n;
        evaluateownership();
        calculatemoney();
        createturn();
        found = turnfiletext() == report;
    }
    kept.put();
    return found;
}

// Is log the log of board: its last line a save or load of it, and every line back to its
// first save or load fitting the board it changes?
bool holdstogether(const gamelog& log, const piecestable& board)
{
    if (!logbelongs(log, boardcheck(board)))
        return false;
    std::size_t first = 0;
    while (!ispoint(log.lines[first]))
        ++first;
    const std::vector<logpointboard> points = logpoints(log, board);
    return !points.empty() && points.front().line == first;
}

} // namespace

bool isboardgame(const std::string& contents, piecestable& board)
{
    if (contents.size() > std::size_t(gamefields) * 8 || boardnumbers(contents) != gamefields)
        return false;
    static piecestable shown;
    takeboard(shown);
    emptyboard();
    const int read = readgamedata(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    takeboard(board);
    putboard(shown);
    return read == gamefields;
}

madeverdict checkboardfiles(const std::vector<arrivedfile>& files)
{
    struct game {
        std::string name;
        piecestable board;
    };
    std::vector<game> games;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].kind == madekind::game) {
            games.push_back({files[i].name, {}});
            if (!isboardgame(files[i].contents, games.back().board))
                return {madefault::nogame, i};
        }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const arrivedfile& f = files[i];
        if (f.kind == madekind::log) {
            gamelog log;
            bool boardswords = false;
            if (!readgamelog(f.contents, log, &boardswords) || !boardswords)
                return {madefault::nolog, i};
            for (const game& g : games)
                if (gamelogname(g.name) == f.name && !holdstogether(log, g.board))
                    return {madefault::notitslog, i};
        } else if (f.kind == madekind::report) {
            bool found = false;
            for (const game& g : games)
                found = found || isreportof(f.contents, g.board);
            if (!found)
                return {madefault::noreport, i};
        }
    }
    return {};
}

std::string madefaulttext(const madeverdict& verdict, const std::vector<arrivedfile>& files)
{
    if (verdict.fault == madefault::none || verdict.file >= files.size())
        return "";
    const std::string& name = files[verdict.file].name;
    switch (verdict.fault) {
    case madefault::none: break;
    case madefault::nogame: return name + " is no game file of the board's.";
    case madefault::nolog: return name + " is no game log of the board's.";
    case madefault::notitslog: return name + " is not the game log of the game that came with it.";
    case madefault::noreport: return name + " is no turn report of the game that came with it.";
    }
    return "";
}
