// kxturn.cpp: the board's rules on the command line: turn reports, incomes, the changes
// between two game files and the board's links, for players who write their mail in a
// terminal or from a script.
//
// It reads the area-index picture of the data set from the current folder, as the board
// does, and game files by the board's own reading rules; the report is the one F5 writes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <cctype>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "model/boardlink.h"
#include "model/linkopen.h"
#include "model/turnlink.h"
#include "model/changes.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/madefiles.h"
#include "model/rules.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/datafile.h"
#include "screen/pc.h"
#include "screen/plainfile.h"
#include "screen/datasetfiles.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "version.h"

namespace {

// One line naming the problem, and the exit code for it: 2 for a wrong command line, 1 for
// a file that cannot be read or written.
int fail(int code, const std::string& problem)
{
    if (!problem.empty()) // empty: the problem has been named already
        std::fprintf(stderr, "kxturn: %s\n", problem.c_str());
    return code;
}

// The area-index picture, which every command needs to tell where a piece stands, found as
// the board finds it: in the current folder, else in the installed data set. A missing one
// would put every piece in no area: that is refused, with the line that names the places
// looked in, and nothing more.
bool loadareas(std::string& problem)
{
    std::FILE* f = opendatafile(worldbordername);
    if (!f) {
        problem.clear();
        return false;
    }
    std::fclose(f);
    loadborders();
    return true;
}

// A game file read by the board's rules into board, the data set's opening from the installed
// data set where the folder has none, as L and W read it. A file from which not one number
// can be read is no game file.
bool readgame(const char* name, piecestable& board, std::string& problem)
{
    std::error_code ec;
    const std::string path = std::string(name) == openingfile &&
                                     !std::filesystem::exists(std::filesystem::symlink_status(name, ec))
                                 ? datafilepath(openingfile)
                                 : name;
    const int count = readboardfile(path, board);
    if (count < 0)
        problem = std::string("cannot read the game file ") + name;
    else if (count == 0)
        problem = std::string(name) + " is not a game file";
    return count > 0;
}

// The same into the pieces table, for the rules that read it.
bool loadgamefile(const char* name, std::string& problem)
{
    static piecestable board;
    if (!readgame(name, board, problem))
        return false;
    putboard(board);
    return true;
}

// NATION as a number 1..5 or a nation's name as the board writes it ("UK", "Germany"), in
// any case; 0 when it is neither.
bool sameletters(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int nationnumber(const std::string& s)
{
    for (int n = 1; n <= 5; ++n)
        if (s == std::to_string(n) || sameletters(s, playername[n]))
            return n;
    return 0;
}

bool writeout(const std::string& content)
{
    return std::fwrite(content.data(), 1, content.size(), stdout) == content.size() &&
           std::fflush(stdout) == 0;
}

using arguments = std::vector<const char*>;

int report(const arguments& a)
{
    const int n = nationnumber(a[1]);
    if (n == 0)
        return fail(2, std::string("no nation ") + a[1] + ": give 1 to 5 or UK, Germany, Japan, Russia, US");
    std::string problem;
    if (!loadareas(problem) || !loadgamefile(a[0], problem))
        return fail(1, problem);
    // As the F5 dialog does it: ownership and income first, then the report.
    nationup = n;
    evaluateownership();
    calculatemoney();
    createturn();
    const std::string content = turnfiletext();
    if (a.size() == 3) {
        // A device, a FIFO or standard output named as OUT is written into, never replaced.
        if (!writefilesafely(a[2], content.data(), content.size(), specialfile::writeinto))
            return fail(1, std::string("cannot write ") + a[2]);
        return 0;
    }
    return writeout(content) ? 0 : fail(1, "cannot write to standard output");
}

int income(const arguments& a)
{
    std::string problem;
    if (!loadareas(problem) || !loadgamefile(a[0], problem))
        return fail(1, problem);
    calculatemoney();
    std::string out = "IPCs on the board\n";
    for (int n = 1; n <= 5; ++n) {
        char line[64];
        std::snprintf(line, sizeof line, "%-8s%7d\n", playername[n], money[n]);
        out += line;
    }
    return writeout(out) ? 0 : fail(1, "cannot write to standard output");
}

int changes(const arguments& a)
{
    static piecestable earlier, later;
    std::string problem;
    if (!loadareas(problem) || !readgame(a[0], earlier, problem) || !readgame(a[1], later, problem))
        return fail(1, problem);
    // Which piece is which: as the game log beside LATER tells it, where that is LATER's own
    // and reaches back to EARLIER; else by slot, with a line that says what that cannot tell.
    static uint8_t same[maxnoofsprites];
    gamelog log;
    const bool bylog = readlogofgame(a[1], boardcheck(later), log) && followlogfrom(log, earlier, same);
    std::string out = changesreport(earlier, later, bylog ? same : nullptr);
    static slotchange change[maxnoofsprites];
    compareboards(earlier, later, change);
    const changetotals t = totalchanges(earlier, later, change);
    if (!bylog && t.moved + t.added + t.gone > 0) {
        out += std::string("By slot, as no game log of ") + a[1] + " reaches back to " + a[0] +
               ": a piece deleted and one placed in its slot show as one move.\n";
        if (mostlydifferent(t))
            out += std::string("Most pieces differ: ") + a[0] + " is probably of another game.\n";
    }
    return writeout(out) ? 0 : fail(1, "cannot write to standard output");
}

// The game log beside GAME, grouped by its saves: only GAME's own log, never a stale one, in
// the board's words (the areas named as the board names them).
int showlog(const arguments& a)
{
    std::string problem;
    static piecestable game;
    if (!loadareas(problem) || !readgame(a[0], game, problem))
        return fail(1, problem);
    gamelog log;
    if (readlogofgame(a[0], boardcheck(game), log))
        return writeout(gameloglisting(log)) ? 0 : fail(1, "cannot write to standard output");
    std::string name = gamelogname(a[0]);
    std::error_code ec;
    if (!std::filesystem::exists(name, ec) && std::filesystem::exists(earliergamelogname(a[0]), ec))
        name = earliergamelogname(a[0]); // the one an earlier board wrote, of another board
    if (!std::filesystem::exists(name, ec))
        return fail(1, std::string(a[0]) + " has no game log (" + gamelogname(a[0]) + ")");
    if (!readgamelogfile(name.c_str(), log))
        return fail(1, name + " is not a game log that can be read");
    return fail(1, name + " is not the log of " + a[0] + ": the game file has changed since");
}

// The link of GAME to the page, on standard output: the turn link when the turn can go as one
// and --whole is not given, else the whole game with its log; the report REPORT named in it.
int printlink(const arguments& given)
{
    arguments a = given;
    const bool whole = !a.empty() && std::string(a[0]) == "--whole";
    if (whole)
        a.erase(a.begin());
    if (a.empty() || (a.size() == 2 && std::string(a[1]) == "--whole"))
        return fail(2, "link takes [--whole] GAME [REPORT]");
    std::string problem; // the areas name the steps a turn link makes again, and the report
    if (!loadareas(problem))
        return fail(1, problem);
    linkedturn turn;
    problem = linkofgame(a[0], a.size() == 2 ? a[1] : "", whole, turn);
    if (!problem.empty())
        return fail(1, problem);
    const std::string fragment = linkfragment(turn);
    if (fragment.empty())
        return fail(1, std::string("cannot pack ") + a[0] + " into a link");
    const std::string text = linkat(pageaddress(), fragment);
    if (text.size() > pclinkfits)
        std::fprintf(stderr,
                     "kxturn: the link is %zu characters, more than the %zu every mail program keeps "
                     "clickable: send the files too\n",
                     text.size(), pclinkfits);
    return writeout(text + "\n") ? 0 : fail(1, "cannot write to standard output");
}

// A sentence of the board's as kxturn says it: no capital, no full stop.
std::string assaid(std::string said)
{
    if (!said.empty())
        said[0] = char(std::tolower(static_cast<unsigned char>(said[0])));
    if (!said.empty() && said.back() == '.')
        said.pop_back();
    return said;
}

// Whether a player is at a terminal to answer a question.
bool atterminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdin)) && _isatty(_fileno(stderr));
#else
    return isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
#endif
}

// Asks on the terminal: the question's lines on standard error, y or n from standard input.
bool askonterminal(const std::vector<std::string>& lines)
{
    for (const std::string& l : lines)
        std::fprintf(stderr, "%s\n", l.c_str());
    std::string answer;
    std::getline(std::cin, answer);
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

// The files a link holds, into the current folder, as the board puts them: a turn link's
// made beside the game it follows; a file there that differs replaced only when the player
// says so on the terminal (never without one: then nothing is written), and kept under a
// name of its own. The names written are printed, one a line.
int openlink(const arguments& a)
{
    std::string text = a[0];
    const bool fromstdin = text == "-";
    if (fromstdin) { // a link too long for a command line, from standard input
        // Read no more than one character past the longest link, which the link's reader
        // then refuses as too large (so a stream without end does not fill the memory).
        text.clear();
        char c = 0;
        while (text.size() <= linklargest && std::cin.get(c))
            text += c;
    }
    std::string problem;
    if (!loadareas(problem))
        return fail(1, problem);
    const linkfolders here = {".", {"."}};
    linkopening plan = planlink(text, here);
    if (!plan.inplace.empty())
        return fail(1, plan.inplace + " is here already and is not the link's: nothing written");
    if (!plan.said.empty())
        return fail(1, assaid(plan.problem) + "; nothing written");
    bool replaces = false;
    for (const std::string& k : plan.kept)
        replaces = replaces || !k.empty();
    const std::vector<std::string> question = linkquestion(plan);
    const bool asked = !question.empty() && !fromstdin && atterminal();
    if (asked && !askonterminal(question)) {
        if (!asksreportonly(plan))
            return fail(1, "nothing written");
        keepownreport(plan);
        std::fprintf(stderr, "kxturn: %s here is kept as it was, the link's not written\n",
                     plan.turn.report.name.c_str());
    }
    if (!asked) {
        // Without a terminal to ask on, a file that differs is never replaced; a game of the
        // folder newer than the link's is said, and no file of it is touched.
        for (std::size_t i = 0; i < plan.files.size(); ++i)
            if (!plan.kept[i].empty())
                return fail(1,
                            plan.files[i].name + " is here already and is not the link's: nothing written");
        if (!plan.older.empty())
            std::fprintf(stderr, "kxturn: %s is older than %s here, whose game log follows from it\n",
                         plan.turn.game.name.c_str(), plan.older.c_str());
    }
    problem = putlink(plan, here);
    if (!problem.empty())
        return fail(1, assaid(problem));
    std::string out;
    for (const linkedfile& f : plan.files)
        out += f.name + "\n";
    for (std::size_t i = 0; i < plan.files.size(); ++i)
        if (!plan.kept[i].empty())
            std::fprintf(stderr, "kxturn: %s is kept as %s\n", plan.files[i].name.c_str(),
                         plan.kept[i].c_str());
    return writeout(out) ? 0 : fail(1, "cannot write to standard output");
}

// The subcommands, in the order the usage lists them. Each word of args is an argument it
// takes, one in brackets an argument that may be left out; about is its text in the usage,
// a line feed where the text goes on under itself.
struct subcommand {
    const char* name;
    const char* args;
    const char* about;
    int (*run)(const arguments&);
};
const subcommand subcommands[] = {
    {"report", "GAME NATION [OUT]",
     "the F5 turn report of NATION (1..5, or UK,\nGermany, Japan, Russia, US in any case), to\nOUT or to "
     "standard output",
     report},
    {"income", "GAME", "each nation's income, as the IPCs box shows it", income},
    {"changes", "EARLIER LATER", "what changed between two game files", changes},
    {"log", "GAME", "the game log beside GAME, by its saves", showlog},
    {"link", "[--whole] GAME [REPORT]",
     "the link that opens GAME on the board's page\n(KXBOARD_PAGE, else " KXBOARD_PAGE_ADDRESS
     "):\nonly the turn "
     "where it can, else (or with\n--whole) the whole game; REPORT, F5's file\nof GAME, made again by the "
     "receiver",
     printlink},
    {"open", "LINK", "the files LINK holds, into the current folder\n(LINK - reads it from standard input)",
     openlink},
};

// The usage, from the table: each command and its arguments, its text beside them in a column.
std::string usage()
{
    constexpr size_t column = 41;
    std::string out;
    for (const subcommand& c : subcommands) {
        std::string line =
            std::string(out.empty() ? "usage: " : "       ") + "kxturn " + c.name + " " + c.args;
        line.resize(std::max(column, line.size() + 1), ' ');
        for (const char* p = c.about; *p; ++p) {
            line += *p;
            if (*p == '\n')
                line += std::string(column, ' ');
        }
        out += line + "\n";
    }
    return out + "       kxturn --help | --version\n"
                 "It reads the data set's area-index picture kxbord2.pcx from the current folder, or\n"
                 "else from the installed data set, as the board does.\n";
}

// How many arguments a subcommand takes: each word of args one, a bracketed word at most.
bool takes(const subcommand& c, size_t given)
{
    size_t words = 0, optional = 0;
    for (const char* p = c.args; *p; ++p)
        if (*p != ' ' && (p == c.args || p[-1] == ' ')) {
            ++words;
            optional += *p == '[' ? 1 : 0;
        }
    return given >= words - optional && given <= words;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The reports' lines end in CR LF as they are: never made CR CR LF on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc < 2) { // run bare, it says how it is run
        std::fputs(usage().c_str(), stderr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("kxturn %s\n", KXBOARD_VERSION);
        return 0;
    }
    for (const subcommand& c : subcommands) {
        if (command != c.name)
            continue;
        const arguments a(argv + 2, argv + argc);
        if (!takes(c, a.size()))
            return fail(2, command + " takes " + c.args);
        return c.run(a);
    }
    return fail(2, "unknown command " + command + " (kxturn --help lists them)");
}
