// gamelog.cpp: the game log's lines, its file, and the replay that tells which piece is which.
#include "model/gamelog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/changes.h"
#include "model/pieces.h"
#include "model/safefile.h"
#include "screen/atload.h"
#include "screen/pathsplit.h"
#include "screen/plainfile.h"

gamelog boardlog;

namespace {

constexpr const char* header = "kxboard game log, form 1";
constexpr std::size_t none = std::size_t(-1);

long lastgeneration = 0;

void changed(gamelog& log)
{
    log.generation = ++lastgeneration;
}

// CRC-32 as zip and PNG have it (reflected, polynomial 0xEDB88320).
constexpr std::array<uint32_t, 256> crctable = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}();

uint32_t crcadd(uint32_t crc, const char* bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        crc = crctable[(crc ^ uint8_t(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::string point(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

std::string hex8(uint32_t v)
{
    char out[9];
    std::snprintf(out, sizeof out, "%08x", unsigned(v));
    return out;
}

std::string piecesword(int n)
{
    return std::to_string(n) + (n == 1 ? " piece" : " pieces");
}

const char* turnprefix(logturn turn)
{
    return turn == logturn::undone ? "Undone: " : turn == logturn::redone ? "Redone: " : "";
}

// ---- Making and reading a step line ----------------------------------------------------------

// What a step did to a slot, by its fields: a piece put into an empty slot, one taken out, or
// the same piece set elsewhere.
enum class editverb { placed, deleted, moved };
editverb verbof(const slotfields& before, const slotfields& after)
{
    return before.object == 0 ? editverb::placed : after.object == 0 ? editverb::deleted : editverb::moved;
}

std::string edittext(logturn turn, int slot, const slotfields& before, const slotfields& after)
{
    const editverb verb = verbof(before, after);
    const slotfields& piece = verb == editverb::placed ? after : before;
    std::string words = std::string(turnprefix(turn)) + piecename(piece.object);
    std::string where;
    switch (verb) {
    case editverb::placed:
        words += " placed in " + areanameat(after.x, after.y);
        where = "at " + point(after.x, after.y);
        break;
    case editverb::deleted:
        words += " deleted from " + areanameat(before.x, before.y);
        where = "at " + point(before.x, before.y);
        break;
    case editverb::moved: {
        const std::string from = areanameat(before.x, before.y), to = areanameat(after.x, after.y);
        words += from == to ? " moved within " + to : " moved from " + from + " to " + to;
        where = "from " + point(before.x, before.y) + " to " + point(after.x, after.y);
        break;
    }
    }
    std::string bracket =
        "[slot " + std::to_string(slot) + ", type " + std::to_string(piece.object) + ", " + where;
    if (verb != editverb::placed && before.on != 1)
        bracket += ", on " + std::to_string(before.on);
    if (verb != editverb::deleted && after.on != 1)
        bracket += ", then on " + std::to_string(after.on);
    return words + " " + bracket + "]";
}

// A number of the line at text[at] as the board writes one (decimal digits, a '-' before a
// negative one), which must follow; moves at past it. Never more than a field holds.
bool number(const std::string& text, std::size_t& at, long& value)
{
    std::size_t p = at;
    const bool negative = p < text.size() && text[p] == '-';
    p += negative ? 1 : 0;
    const std::size_t digits = p;
    value = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9' && p - digits < 6)
        value = value * 10 + (text[p++] - '0');
    value = negative ? -value : value;
    if (p == digits || (p < text.size() && text[p] >= '0' && text[p] <= '9') || value < INT16_MIN ||
        value > INT16_MAX || (text[digits] == '0' && p - digits > 1))
        return false;
    at = p;
    return true;
}

bool word(const std::string& text, std::size_t& at, const char* w)
{
    const std::string_view expected(w);
    if (text.compare(at, expected.size(), expected) != 0)
        return false;
    at += expected.size();
    return true;
}

bool pointat(const std::string& text, std::size_t& at, int16_t& x, int16_t& y)
{
    long a = 0, b = 0;
    if (!number(text, at, a) || !word(text, at, ",") || !number(text, at, b))
        return false;
    x = int16_t(a);
    y = int16_t(b);
    return true;
}

bool readedit(const std::string& text, logline& line)
{
    std::size_t at = 0;
    line.turn = word(text, at, "Undone: ")   ? logturn::undone
                : word(text, at, "Redone: ") ? logturn::redone
                                             : logturn::done;
    const std::size_t open = text.rfind(" [slot ");
    if (open == std::string::npos || text.back() != ']')
        return false;
    const std::string words = text.substr(at, open - at);
    editverb verb;
    if (words.find(" placed in ") != std::string::npos)
        verb = editverb::placed;
    else if (words.find(" deleted from ") != std::string::npos)
        verb = editverb::deleted;
    else if (words.find(" moved ") != std::string::npos)
        verb = editverb::moved;
    else
        return false;
    at = open + 7;
    long slot = 0, type = 0;
    if (!number(text, at, slot) || slot < 0 || slot >= maxnoofsprites || !word(text, at, ", type ") ||
        !number(text, at, type))
        return false;
    slotfields first{int16_t(type), 0, 0, 1}, second = first;
    if (verb == editverb::moved) {
        if (!word(text, at, ", from ") || !pointat(text, at, first.x, first.y) || !word(text, at, " to ") ||
            !pointat(text, at, second.x, second.y))
            return false;
    } else if (!word(text, at, ", at ") || !pointat(text, at, first.x, first.y)) {
        return false;
    } else {
        second = first;
    }
    long on = 0;
    if (word(text, at, ", on ")) {
        if (verb == editverb::placed || !number(text, at, on))
            return false;
        first.on = int16_t(on);
    }
    if (word(text, at, ", then on ")) {
        if (verb == editverb::deleted || !number(text, at, on))
            return false;
        second.on = int16_t(on);
    }
    // A type no piece has is no step of the board's, whatever a file may have brought.
    if (!word(text, at, "]") || at != text.size() || kindofpiece(int(type)) == piecekind::none)
        return false;
    line.kind = logkind::edit;
    line.slot = int(slot);
    line.before = verb == editverb::placed ? slotfields{} : first;
    line.after = verb == editverb::deleted ? slotfields{} : second;
    return true;
}

// ---- Making and reading a save or load line --------------------------------------------------

std::string pointtext(logkind kind, const std::string& name, int pieces, uint32_t check)
{
    std::string words;
    switch (kind) {
    case logkind::loaded: words = "Loaded " + name + ", "; break;
    case logkind::saved: words = "Saved " + name + ", "; break;
    case logkind::unloaded: words = "Load of " + name + " undone, "; break;
    case logkind::reloaded: words = "Load of " + name + " redone, "; break;
    case logkind::edit:
    case logkind::other: break; // no save or load: never asked for
    }
    return words + piecesword(pieces) + " [check " + hex8(check) + "]";
}

bool readpoint(const std::string& text, logline& line)
{
    std::size_t at = 0;
    if (word(text, at, "Loaded "))
        line.kind = logkind::loaded;
    else if (word(text, at, "Saved "))
        line.kind = logkind::saved;
    else if (word(text, at, "Load of "))
        line.kind = text.find(" undone, ") != std::string::npos ? logkind::unloaded : logkind::reloaded;
    else
        return false;
    const std::size_t open = text.rfind(" [check ");
    const std::size_t comma = open == std::string::npos ? open : text.rfind(", ", open);
    if (comma == std::string::npos || comma < at || text.size() != open + 17 || text.back() != ']')
        return false;
    std::string name = text.substr(at, comma - at);
    if (line.kind == logkind::unloaded || line.kind == logkind::reloaded) {
        const std::string tail = line.kind == logkind::unloaded ? " undone" : " redone";
        if (name.size() < tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
            return false;
        name.resize(name.size() - tail.size());
    }
    std::size_t p = comma + 2;
    long pieces = 0;
    if (!number(text, p, pieces) || pieces < 0 || pieces > maxnoofsprites ||
        !(word(text, p, " pieces") || word(text, p, " piece")) || p != open)
        return false;
    const std::string digits = text.substr(open + 8, 8);
    if (digits.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    line.name = name;
    line.pieces = int(pieces);
    line.check = uint32_t(std::strtoul(digits.c_str(), nullptr, 16));
    return true;
}

// Past gameloglimit steps, the oldest go a save's worth at a time: the lines before a save or
// load line are left out and that line is kept as the new first, so the steps after it can
// still be followed from its board. Only when the steps since the last save alone pass the
// limit do steps of their own go, from their front.
// Every line counts, of whatever kind: a log of saves alone is held to the limit as one of
// steps.
void keeplimit(gamelog& log)
{
    const std::size_t limit = gameloglimit;
    if (log.lines.size() <= limit)
        return;
    std::size_t cut = 0;
    long stepsbefore = 0, dropped = 0;
    for (std::size_t i = 0; i < log.lines.size(); ++i) {
        if (!ispoint(log.lines[i])) {
            stepsbefore += log.lines[i].kind == logkind::edit ? 1 : 0;
            continue;
        }
        cut = i;
        dropped = stepsbefore;
        if (log.lines.size() - i <= limit)
            break;
    }
    log.lines.erase(log.lines.begin(), log.lines.begin() + std::ptrdiff_t(cut));
    if (log.lines.size() > limit) {
        // The lines since the last save alone pass the limit: their oldest go, the line that
        // starts the log (a save or load the rest follows from) kept.
        const bool keepfirst = ispoint(log.lines.front());
        const auto from = log.lines.begin() + (keepfirst ? 1 : 0);
        const auto to = from + std::ptrdiff_t(log.lines.size() - limit);
        dropped += long(std::count_if(from, to, [](const logline& l) { return l.kind == logkind::edit; }));
        log.lines.erase(from, to);
    }
    log.leftout = std::min(log.leftout + dropped, gamelogleftoutmost);
    log.steps -= dropped;
}

// ---- Replaying ---------------------------------------------------------------------------------

// Where the line took the slot from and to.
slotfields effectfrom(const logline& l)
{
    return l.turn == logturn::undone ? l.after : l.before;
}
slotfields effectto(const logline& l)
{
    return l.turn == logturn::undone ? l.before : l.after;
}

// The kinds of line the board knows, by the first word of their bracket: each is switched on
// here, and a line of any other word is one of a later board's kinds, passed over. A save or
// load stands at the line's start, a step is indented.
enum class knownkind { point, edit };
struct linekind {
    const char* word;
    knownkind kind;
};
constexpr linekind linekinds[] = {
    {"check", knownkind::point},
    {"slot", knownkind::edit},
};

// The word the bracket at the line's end begins with ("" when the line ends in none).
std::string bracketword(const std::string& line)
{
    if (line.empty() || line.back() != ']')
        return "";
    const std::size_t open = line.rfind(" [");
    const std::size_t from = open == std::string::npos ? (line[0] == '[' ? 1 : line.size()) : open + 2;
    std::size_t to = from;
    while (to < line.size() && line[to] >= 'a' && line[to] <= 'z')
        ++to;
    return to < line.size() && (line[to] == ' ' || line[to] == ']') ? line.substr(from, to - from) : "";
}

// Nothing in a log reaches a reader's terminal as a control: no C0 control or DEL, and no C1
// control as UTF-8 writes one.
bool printable(const std::string& line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F)
            return false;
        if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(line[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

std::string leftouttext(long long n)
{
    return '(' + std::to_string(n) + " earlier steps left out)";
}

// The note of steps left out: its count, or -1 when the line is none.
long long readleftout(const std::string& line)
{
    const std::string tail = " earlier steps left out)";
    if (line.size() < tail.size() + 2 || line[0] != '(' ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
        return -1;
    const std::string digits = line.substr(1, line.size() - tail.size() - 1);
    if (digits.empty() || digits.size() > 13 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::min(std::stoll(digits), gamelogleftoutmost);
}

} // namespace

bool ispoint(const logline& line)
{
    switch (line.kind) {
    case logkind::loaded:
    case logkind::saved:
    case logkind::unloaded:
    case logkind::reloaded: return true;
    case logkind::edit:
    case logkind::other: return false;
    }
    return false;
}

void resetgamelog()
{
    boardlog = gamelog{};
    changed(boardlog);
}

namespace {
const atload initialgamelog(resetgamelog);
} // namespace

// The numbers written as the game file writes them ("%d "), digit by digit: the steps through
// a long log check a board at every save.
uint32_t boardcheck(const piecestable& b)
{
    uint32_t crc = 0xFFFFFFFFu;
    char number[8];
    for (int s = 0; s < maxnoofsprites; ++s)
        for (const int16_t v : {b.object[s], b.spritex[s], b.spritey[s], b.spriteon[s]}) {
            char* p = number + sizeof number;
            *--p = ' ';
            int n = v < 0 ? -int(v) : int(v);
            do
                *--p = char('0' + n % 10);
            while ((n /= 10) != 0);
            if (v < 0)
                *--p = '-';
            crc = crcadd(crc, p, std::size_t(number + sizeof number - p));
        }
    return crc ^ 0xFFFFFFFFu;
}

uint32_t textcheck(const std::string& bytes)
{
    return crcadd(0xFFFFFFFFu, bytes.data(), bytes.size()) ^ 0xFFFFFFFFu;
}

int piececount(const piecestable& b)
{
    return int(std::count_if(b.object, b.object + maxnoofsprites, [](int16_t t) { return t != 0; }));
}

void logpoint(gamelog& log, logkind kind, const std::string& name, const piecestable& b)
{
    logline l;
    l.kind = kind;
    l.name = name;
    l.check = boardcheck(b);
    l.pieces = piececount(b);
    l.text = pointtext(kind, name, l.pieces, l.check);
    log.lines.push_back(std::move(l));
    changed(log);
}

void logedit(gamelog& log, logturn turn, int slot, const slotfields& before, const slotfields& after)
{
    if (before == after || slot < 0 || slot >= maxnoofsprites)
        return;
    auto add = [&](const slotfields& b, const slotfields& a) {
        logline l;
        l.kind = logkind::edit;
        l.turn = turn;
        l.slot = slot;
        l.before = b;
        l.after = a;
        l.text = edittext(turn, slot, b, a);
        log.lines.push_back(std::move(l));
        ++log.steps;
    };
    if (before.object != 0 && after.object != 0 && before.object != after.object) {
        // Another piece in the slot: the one taken out, then the one put in (for an undo, the
        // step's own order, so that the lines still read as what the step did).
        add(before, slotfields{});
        add(slotfields{}, after);
        if (turn == logturn::undone)
            std::swap(log.lines[log.lines.size() - 2], log.lines.back());
    } else {
        add(before, after);
    }
    keeplimit(log);
    changed(log);
}

std::string gamelogname(const std::string& gamename)
{
    const std::string own = ".gmf";
    auto endsinown = [&](const std::string& name, std::size_t before) {
        return name.size() >= before + own.size() &&
               name.compare(name.size() - before - own.size(), own.size(), own) == 0;
    };
    const std::size_t slash = lastseparator(gamename);
    const std::size_t stem = gamename.size() - own.size();
    // NAME.gmf, NAME neither empty nor itself ending in .gmf: the only names whose log is
    // NAME.log, so that no other name's log (which ends in .gmf.log) is ever one of theirs.
    if (endsinown(gamename, 0) && stem > (slash == std::string::npos ? 0 : slash + 1) &&
        !endsinown(gamename, own.size()))
        return gamename.substr(0, stem) + ".log";
    return gamename + own + ".log";
}

std::string earliergamelogname(const std::string& gamename)
{
    std::filesystem::path p(gamename);
    p.replace_extension(".log");
    std::string name = p.string();
    if (name == gamename)
        name += ".log";
    return name;
}

std::string gamelogtext(const gamelog& log, const std::string& gamename)
{
    std::string out = header;
    out += ": the steps behind ";
    out += gamename;
    out += ", oldest first\r\n";
    if (log.leftout > 0)
        out += leftouttext(log.leftout) + "\r\n";
    for (const logline& l : log.lines) {
        out += (l.kind == logkind::edit ? "  " : "") + l.text + "\r\n";
        if (l.kind == logkind::saved)
            out += "\r\n";
    }
    return out;
}

std::string gameloglisting(const gamelog& log)
{
    auto words = [](const std::string& text) { return text.substr(0, text.rfind(" [")); };
    std::string out;
    // The steps of lines from..to-1: lines of kinds this board does not know are passed over.
    auto stepsof = [&](std::size_t from, std::size_t to) {
        std::string steps;
        std::size_t n = 0;
        for (std::size_t k = from; k < to; ++k)
            if (log.lines[k].kind == logkind::edit) {
                steps += "  " + words(log.lines[k].text) + "\n";
                ++n;
            }
        return std::pair(n, steps);
    };
    if (log.leftout > 0)
        out += leftouttext(log.leftout) + "\n";
    std::size_t from = 0;
    for (std::size_t i = 0; i < log.lines.size(); ++i) {
        if (!ispoint(log.lines[i]))
            continue;
        const auto [steps, text] = stepsof(from, i);
        out += words(log.lines[i].text);
        out +=
            steps == 0 ? "\n" : ", after " + std::to_string(steps) + (steps == 1 ? " step:\n" : " steps:\n");
        out += text;
        from = i + 1;
    }
    if (const auto [steps, text] = stepsof(from, log.lines.size()); steps > 0)
        out += "Since, " + std::to_string(steps) + " steps:\n" + text;
    return out;
}

bool readgamelog(const std::string& text, gamelog& log, bool* boardswords)
{
    if (text.size() > gamelogbytes)
        return false;
    gamelog read;
    bool first = true, asboard = true;
    std::size_t at = 0;
    std::string line;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (end - at > gameloglinebytes + 1)
            return false;
        line.assign(text, at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!printable(line))
            return false;
        if (first) {
            if (line.rfind(header, 0) != 0)
                return false;
            asboard = asboard && line.rfind(std::string(header) + ": the steps behind ", 0) == 0 &&
                      line.size() > std::string_view(", oldest first").size() &&
                      line.compare(line.size() - 14, 14, ", oldest first") == 0;
            first = false;
            continue;
        }
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            continue; // a blank line between saves
        const std::string body = line.substr(indent);
        if (body[0] == '(') { // a note for the reader: how many steps were left out
            const long long n = readleftout(body);
            if (n < 0 || indent != 0)
                return false;
            read.leftout = std::min(read.leftout + n, gamelogleftoutmost);
            continue;
        }
        const std::string word = bracketword(body);
        const linekind* kind = nullptr;
        for (const linekind& k : linekinds)
            if (word == k.word)
                kind = &k;
        logline l;
        if (!kind) {
            if (word.empty())
                return false; // no line of any board's
            l.kind = logkind::other;
            l.text = line;
        } else if (kind->kind == knownkind::point) {
            if (indent != 0 || !readpoint(body, l))
                return false;
            l.text = pointtext(l.kind, l.name, l.pieces, l.check);
        } else {
            if (indent != 2 || !readedit(body, l))
                return false;
            l.text = edittext(l.turn, l.slot, l.before, l.after);
            ++read.steps;
        }
        asboard = asboard && (l.kind == logkind::other || l.text == body);
        read.lines.push_back(std::move(l));
        if (read.lines.size() >= 2 * std::size_t(gameloglimit))
            keeplimit(read); // a long file is held to the limit as it is read
    }
    if (first)
        return false;
    keeplimit(read);
    log = std::move(read);
    changed(log);
    if (boardswords)
        *boardswords = asboard;
    return true;
}

bool readgamelogfile(const char* name, gamelog& log)
{
    std::string text;
    return readplainfile(name, gamelogbytes, text) && readgamelog(text, log);
}

namespace {

// The log of the board whose check is check in log, as a load takes it: whole where its last
// line is that board's; else cut after that board's last line, as what follows it is no part
// of how the board came about: a save stopped after its log was written and before its game
// file was (the log goes first), or, in a folder of before, another file's save that shared
// the log. False when the log never reaches the board.
bool ofboard(gamelog& log, uint32_t check)
{
    if (logbelongs(log, check))
        return true;
    const std::size_t at = lastpointof(log, check);
    if (at == none)
        return false;
    for (std::size_t i = at + 1; i < log.lines.size(); ++i)
        log.steps -= log.lines[i].kind == logkind::edit ? 1 : 0;
    log.lines.resize(at + 1);
    changed(log);
    return true;
}

} // namespace

bool readlogofgame(const std::string& gamepath, uint32_t check, gamelog& log, std::string* from)
{
    const std::string own = gamelogname(gamepath), earlier = earliergamelogname(gamepath);
    for (const std::string& name : {own, earlier}) {
        gamelog read;
        if (readgamelogfile(name.c_str(), read) && ofboard(read, check)) {
            log = std::move(read);
            if (from)
                *from = name;
            return true;
        }
        std::error_code ec;
        if (name == own && std::filesystem::exists(std::filesystem::symlink_status(own, ec)))
            return false; // the file's own log, if any, is the one there: never an earlier name's
        if (earlier == own)
            break;
    }
    return false;
}

int writegamelog(const char* gamename, const gamelog& log)
{
    const std::string name = gamelogname(gamename);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(name, ec))) {
        // Only a log of the board's own is ever replaced (a link to nothing is no log either).
        std::FILE* f = openplainfile(name.c_str());
        if (!f)
            return 0;
        std::string first(std::char_traits<char>::length(header), '\0');
        const bool ours = std::fread(first.data(), 1, first.size(), f) == first.size() && first == header;
        std::fclose(f);
        if (!ours)
            return 0;
    }
    // The header names the game file the log lies beside, by its name alone: the folder it
    // was saved in is this machine's, and the log travels to the other players.
    const std::string text = gamelogtext(log, std::filesystem::path(gamename).filename().string());
    return writefilesafely(name.c_str(), text.data(), text.size()) ? 1 : -1;
}

bool isgamelogtext(const std::string& text)
{
    return text.rfind(header, 0) == 0;
}

bool logbelongs(const gamelog& log, uint32_t check)
{
    return !log.lines.empty() && ispoint(log.lines.back()) && log.lines.back().check == check;
}

std::size_t lastpointof(const gamelog& log, uint32_t check)
{
    for (std::size_t i = log.lines.size(); i-- > 0;)
        if (ispoint(log.lines[i]) && log.lines[i].check == check)
            return i;
    return none;
}

// Which piece is which, by a number each piece carries: the start's piece of slot s is s + 1,
// a piece put in later a number of its own. An undo brings back what the step it takes back
// found in the slot, a redo what that step left there, as the board's own history does, so
// each slot keeps the steps done and undone that the lines passed, last first. An undo or redo
// of a step from before the start, which the stacks do not hold, counts by what it does: a
// piece taken out is gone, one put in is new, one set elsewhere is the same.
bool followlog(const gamelog& log, std::size_t from, std::size_t to, const piecestable& start,
               uint8_t same[maxnoofsprites], piecestable* end)
{
    if (from >= log.lines.size() || to >= log.lines.size() || to < from || !ispoint(log.lines[from]) ||
        boardcheck(start) != log.lines[from].check)
        return false;
    struct change {
        int before, after; // the piece numbers the step found and left
    };
    static piecestable b;
    static int id[maxnoofsprites];
    static std::vector<change> done[maxnoofsprites], undone[maxnoofsprites];
    b = start;
    for (int s = 0; s < maxnoofsprites; ++s) {
        id[s] = b.object[s] != 0 ? s + 1 : 0;
        done[s].clear();
        undone[s].clear();
    }
    int fresh = maxnoofsprites;
    auto byeffect = [&](int s, const slotfields& into) {
        if (into.object == 0)
            return 0;
        return b.object[s] == into.object ? id[s] : ++fresh;
    };
    // The board's check is worked out again only after a step changed it: a run of saves
    // costs one.
    uint32_t check = log.lines[from].check;
    bool stale = false;
    for (std::size_t i = from + 1; i <= to; ++i) {
        const logline& l = log.lines[i];
        if (ispoint(l)) {
            if (stale)
                check = boardcheck(b);
            stale = false;
            if (check != l.check)
                return false;
            continue;
        }
        if (l.kind != logkind::edit)
            continue; // a kind this board does not know: it changes no slot
        stale = true;
        const int s = l.slot;
        const slotfields into = effectto(l), outof = effectfrom(l);
        // An empty slot is one of object 0, whatever a file left in its other fields.
        if (outof.object == 0 ? b.object[s] != 0 : slotof(b, s) != outof)
            return false;
        int next = 0;
        switch (l.turn) {
        case logturn::done:
            next = byeffect(s, into);
            done[s].push_back({id[s], next});
            undone[s].clear();
            break;
        case logturn::undone:
            if (!done[s].empty()) {
                next = done[s].back().before;
                undone[s].push_back(done[s].back());
                done[s].pop_back();
            } else {
                next = byeffect(s, into);
                undone[s].push_back({next, id[s]});
            }
            break;
        case logturn::redone:
            if (!undone[s].empty()) {
                next = undone[s].back().after;
                done[s].push_back(undone[s].back());
                undone[s].pop_back();
            } else {
                next = byeffect(s, into);
                done[s].push_back({id[s], next});
            }
            break;
        }
        setslot(b, s, into);
        id[s] = next;
    }
    for (int s = 0; s < maxnoofsprites; ++s)
        same[s] = uint8_t(b.object[s] != 0 && id[s] == s + 1 ? 1 : 0);
    if (end)
        *end = b;
    return true;
}

bool followlogfrom(const gamelog& log, const piecestable& earlier, uint8_t same[maxnoofsprites],
                   piecestable* end)
{
    const std::size_t from = lastpointof(log, boardcheck(earlier));
    return from != none && followlog(log, from, log.lines.size() - 1, earlier, same, end);
}

std::vector<logpointboard> logpoints(const gamelog& log, const piecestable& now)
{
    std::vector<logpointboard> points;
    // As many as there are runs of saves and loads at most, and no more: a long log's boards
    // are many.
    std::size_t runs = 0;
    bool edited = true;
    for (const logline& l : log.lines) {
        runs += ispoint(l) && edited ? 1 : 0;
        edited = ispoint(l) ? false : edited || l.kind == logkind::edit;
    }
    points.reserve(runs);
    static piecestable b;
    b = now;
    uint32_t check = 0;
    bool stale = true; // the check of b is to be worked out
    for (std::size_t i = log.lines.size(); i-- > 0;) {
        const logline& l = log.lines[i];
        if (ispoint(l)) {
            if (stale)
                check = boardcheck(b);
            if (check != l.check)
                break;
            if (!stale && !points.empty()) {
                points.back().line = i; // the same board as the later line: given once, by the
                continue;               // oldest line of the run
            }
            stale = false;
            points.push_back({i, b});
            continue;
        }
        if (l.kind != logkind::edit)
            continue;
        if (slotof(b, l.slot) != effectto(l))
            break;
        setslot(b, l.slot, effectfrom(l));
        stale = true;
    }
    std::reverse(points.begin(), points.end());
    return points;
}
