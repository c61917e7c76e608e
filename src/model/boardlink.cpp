// boardlink.cpp: the link's form: its entries, their packing, and finding and reading a link
// in the text it travels in (docs/links.md).
#include "model/boardlink.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/gamelog.h"
#include "screen/datasetfiles.h"
#include "screen/pc.h"
#include "version.h"

namespace {

constexpr int firstform = 1; // the game file and its log, entries of fixed heads
constexpr int form = 2;      // entries of any kind, each with its length
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The kinds of entry of form 2, each a byte. A kind is read by every board from the one that
// knows it; written only once switched on here, so that boards that read it are out first.
struct entrykind {
    char kind;
    bool written;
};
constexpr char gamekind = 'g', logkind_ = 'l', turnkind = 't', reportkind = 'r', earlierkind = 'e';
constexpr entrykind entrykinds[] = {
    {gamekind, true},   // the game file: its name's length (a byte), its name, its bytes
    {logkind_, true},   // the game's log: its bytes, named as the game's log is
    {turnkind, true},   // a turn: follows, followslog (4 bytes each), game name, earlier name, steps
    {reportkind, true}, // the report: its nation (a byte), its name
    // An earlier start of a turn: follows, followslog, earlier name, steps. A board that passes
    // over it takes the turn from its own start only, as before, so it is written at once.
    {earlierkind, true},
};

bool written(char kind)
{
    for (const entrykind& k : entrykinds)
        if (k.kind == kind)
            return k.written;
    return false;
}

std::string base64url(const std::string& bytes)
{
    std::string out;
    // Six bits to a character, rounded up: 1 byte gives 2 characters, 2 bytes give 3, 3 bytes give
    // 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int held = 0;
    for (unsigned char c : bytes) {
        // Bits already written are not cleared; they shift off the top, and the mask with 63 keeps
        // them out of later characters.
        bits = bits << 8 | c;
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += alphabet[(bits >> held) & 63];
        }
    }
    // The last 2 or 4 bits are filled with zeros on the right. The single byte 77 (01001101) gives
    // 010011 = 19, 'T', then 01 and four zeros = 16, 'Q'.
    if (held > 0)
        out += alphabet[(bits << (6 - held)) & 63];
    return out;
}

int digitvalue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    return c == '-' ? 62 : c == '_' ? 63 : -1;
}

// False for a character out of the alphabet or a length no encoding gives.
bool frombase64url(const std::string& text, std::string& bytes)
{
    // A single character over a group of four holds 6 bits, too few for a byte; two or three left
    // over give one or two bytes.
    if (text.size() % 4 == 1)
        return false;
    bytes.clear();
    uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        const int v = digitvalue(c);
        if (v < 0)
            return false;
        bits = bits << 6 | uint32_t(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += char((bits >> held) & 0xFF);
        }
    }
    // The 2 or 4 bits that may still be held are the encoder's zero filling and are dropped
    // unread.
    return true;
}

void put32(std::string& out, uint32_t n)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((n >> shift) & 0xFF);
}

uint32_t get32(const std::string& b, std::size_t at)
{
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n = n << 8 | static_cast<unsigned char>(b[at + i]);
    return n;
}

// ---- Form 1: the game and its log ------------------------------------------------------------

// The entries of form 1, into turn; false when they do not hold together.
bool readfirstform(const std::string& b, linkedturn& turn)
{
    linkedturn got;
    bool havegame = false, havelog = false;
    std::size_t at = 0;
    while (at < b.size()) {
        if (b.size() - at < 2)
            return false;
        const char kind = b[at];
        const std::size_t namelength = static_cast<unsigned char>(b[at + 1]);
        at += 2;
        if (b.size() - at < namelength + 4)
            return false;
        linkedfile f;
        f.name = b.substr(at, namelength);
        at += namelength;
        const std::size_t length = get32(b, at);
        at += 4;
        if (b.size() - at < length)
            return false;
        f.contents = b.substr(at, length);
        at += length;
        if (kind == 'g') {
            if (havegame || !islinkname(f.name) || f.contents.size() > linkedgamelargest)
                return false;
            got.game = f;
            havegame = true;
        } else if (kind == 'l') {
            // A link made before logs had names of their own may name it as boards then did
            // (turn5.bak: turn5.log): it is the game's log all the same, under the game's name.
            if (!havegame || havelog ||
                (f.name != gamelogname(got.game.name) && f.name != earliergamelogname(got.game.name)) ||
                f.contents.size() > linkedloglargest)
                return false;
            f.name = gamelogname(got.game.name);
            got.log = f;
            havelog = true;
        } else if (!havegame) {
            return false; // the game comes first, whatever follows
        }
    }
    if (!havegame)
        return false;
    turn = got;
    return true;
}

// ---- Form 2: entries of any kind ---------------------------------------------------------------

void putentry(std::string& out, char kind, const std::string& payload)
{
    if (!written(kind))
        return;
    out += kind;
    put32(out, uint32_t(payload.size()));
    out += payload;
}

std::string named(const std::string& name)
{
    return char(name.size()) + name;
}

// A name of a byte's length at b[at], which must fit; moves at past it.
bool takename(const std::string& b, std::size_t& at, std::string& name)
{
    if (at >= b.size() || b.size() - at - 1 < static_cast<unsigned char>(b[at]))
        return false;
    const std::size_t n = static_cast<unsigned char>(b[at]);
    name = b.substr(at + 1, n);
    at += 1 + n;
    return true;
}

bool readform(const std::string& b, linkedturn& turn)
{
    linkedturn got;
    bool havegame = false, havelog = false, havereport = false;
    std::size_t at = 0;
    while (at < b.size()) {
        if (b.size() - at < 5)
            return false;
        const char kind = b[at];
        const std::size_t length = get32(b, at + 1);
        at += 5;
        if (b.size() - at < length)
            return false;
        const std::string e = b.substr(at, length);
        at += length;
        std::size_t p = 0;
        if (kind == gamekind || kind == turnkind) {
            if (havegame)
                return false;
            havegame = true;
            if (kind == gamekind) {
                if (!takename(e, p, got.game.name) || e.size() - p > linkedgamelargest)
                    return false;
                got.game.contents = e.substr(p);
            } else {
                got.isturn = true;
                if (e.size() < 8)
                    return false;
                got.follows = get32(e, 0);
                got.followslog = get32(e, 4);
                p = 8;
                if (!takename(e, p, got.game.name) || !takename(e, p, got.followsname) ||
                    !(islinkname(got.followsname) || got.followsname == openingfile))
                    return false;
                got.steps = e.substr(p);
                got.log.name = gamelogname(got.game.name);
            }
            if (!islinkname(got.game.name))
                return false;
        } else if (kind == logkind_) {
            if (!havegame || got.isturn || havelog || e.size() > linkedloglargest)
                return false;
            got.log = {gamelogname(got.game.name), e};
            havelog = true;
        } else if (kind == earlierkind) {
            linkstart start;
            if (!got.isturn || got.earlier.size() >= linkstartsmost || e.size() < 8)
                return false;
            start.follows = get32(e, 0);
            start.followslog = get32(e, 4);
            p = 8;
            if (!takename(e, p, start.followsname) ||
                !(islinkname(start.followsname) || start.followsname == openingfile))
                return false;
            start.steps = e.substr(p);
            got.earlier.push_back(start);
        } else if (kind == reportkind) {
            const int nation = e.empty() ? 0 : static_cast<unsigned char>(e[0]);
            if (havereport || nation < 1 || nation > 5)
                return false;
            got.nation = nation;
            got.report.name = e.substr(1);
            if (!islinkname(got.report.name))
                return false;
            havereport = true;
        }
        // any other kind: a later board's, passed over
    }
    if (!havegame)
        return false;
    const std::string& r = got.report.name;
    if (havereport && (r == got.game.name || r == gamelogname(got.game.name)))
        return false;
    turn = got;
    return true;
}

bool inalphabet(char c)
{
    return digitvalue(c) >= 0;
}

} // namespace

bool islinkname(const std::string& name)
{
    if (name.empty() || name.size() > 64 || name[0] == '.')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == '_'))
            return false;
    for (const char* own : datasetfiles)
        if (name == own)
            return false;
    return true;
}

std::string notlinkname(const std::string& name)
{
    return "a link cannot carry the name " + name +
           " (letters, digits, '.', '-' and '_', up to 64, and no file of the data set)";
}

std::string linkfragment(const linkedturn& turn)
{
    if (!islinkname(turn.game.name) || turn.game.contents.size() > linkedgamelargest)
        return "";
    if (!turn.report.name.empty() && (!islinkname(turn.report.name) || turn.nation < 1 || turn.nation > 5))
        return "";
    std::string entries;
    if (turn.isturn) {
        if (!islinkname(turn.followsname) && turn.followsname != openingfile)
            return "";
        std::string e;
        put32(e, turn.follows);
        put32(e, turn.followslog);
        putentry(entries, turnkind, e + named(turn.game.name) + named(turn.followsname) + turn.steps);
        if (turn.earlier.size() > linkstartsmost)
            return "";
        for (const linkstart& start : turn.earlier) {
            if (!islinkname(start.followsname) && start.followsname != openingfile)
                return "";
            std::string s;
            put32(s, start.follows);
            put32(s, start.followslog);
            putentry(entries, earlierkind, s + named(start.followsname) + start.steps);
        }
    } else {
        if (!turn.log.name.empty() &&
            (turn.log.name != gamelogname(turn.game.name) || turn.log.contents.size() > linkedloglargest))
            return "";
        putentry(entries, gamekind, named(turn.game.name) + turn.game.contents);
        if (!turn.log.name.empty())
            putentry(entries, logkind_, turn.log.contents);
    }
    if (!turn.report.name.empty())
        putentry(entries, reportkind, char(turn.nation) + turn.report.name);
    std::string packed;
    if (!pcpack(entries, packed))
        return "";
    return "#kx" + std::to_string(form) + "." + base64url(packed);
}

std::string pageaddress()
{
    const char* set = std::getenv("KXBOARD_PAGE");
    // A variable set to the empty string counts as not set.
    return set && *set ? set : KXBOARD_PAGE_ADDRESS;
}

std::string linkat(const std::string& address, const std::string& fragment)
{
    return address.substr(0, address.find('#')) + fragment;
}

namespace {

// The mark of a link at text[at]: "kx", the form's digits and '.'; the position after the
// '.', or npos.
std::size_t markend(const std::string& text, std::size_t at)
{
    if (text.compare(at, 2, "kx") != 0)
        return std::string::npos;
    std::size_t d = at + 2;
    while (d < text.size() && d - at - 2 < 6 && text[d] >= '0' && text[d] <= '9')
        ++d;
    return d == at + 2 || d >= text.size() || text[d] != '.' ? std::string::npos : d + 1;
}

// Where a link's mark starts in text: after a '#', else at the start of a word.
std::size_t findmark(const std::string& text)
{
    for (std::size_t at = text.find("#kx"); at != std::string::npos; at = text.find("#kx", at + 1))
        if (markend(text, at + 1) != std::string::npos)
            return at + 1;
    for (std::size_t at = text.find("kx"); at != std::string::npos; at = text.find("kx", at + 1))
        if ((at == 0 || !inalphabet(text[at - 1])) && markend(text, at) != std::string::npos)
            return at;
    return std::string::npos;
}

// The ways a link's characters run on over a break: blanks and line breaks (a mail program's
// wrapping), a quoted-printable soft break ('=' at the line's end) and the '>' marks of a
// quoting mail program at the next line's start. The position after them; at when none.
std::size_t overbreak(const std::string& text, std::size_t at)
{
    std::size_t p = at;
    const bool soft = p < text.size() && text[p] == '=';
    if (soft)
        ++p;
    bool newline = false;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n' ||
                               (newline && text[p] == '>'))) {
        newline = newline || text[p] == '\n';
        ++p;
    }
    return p == at || (soft && !newline) ? at : p;
}

constexpr std::size_t mostends = 64; // the places a link may end that are tried

// The link's text from "kx" on as it may end: with every break it runs on over, then ending
// at each break in turn, the longest first.
// text without the soft breaks of quoted-printable mail ('=' at a line's end), and the '>'
// marks of quoting that follow one, which may fall anywhere in a link, its mark too.
std::string withoutsoftbreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '=') {
            std::size_t p = at + 1;
            while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r'))
                ++p;
            if (p < text.size() && text[p] == '\n') {
                ++p;
                while (p < text.size() && text[p] == '>')
                    while (++p < text.size() && text[p] == ' ') {
                    }
                at = p - 1;
                continue;
            }
        }
        out += text[at];
    }
    return out;
}

std::vector<std::string> linkends(const std::string& pasted)
{
    std::vector<std::string> ends;
    const std::string text = withoutsoftbreaks(pasted);
    const std::size_t mark = findmark(text);
    if (mark == std::string::npos)
        return ends;
    std::size_t p = markend(text, mark);
    std::string run = text.substr(mark, p - mark);
    for (;;) {
        while (p < text.size() && inalphabet(text[p]))
            run += text[p++];
        const std::size_t after = overbreak(text, p);
        if (after == p || after >= text.size() || !inalphabet(text[after]))
            break;
        ends.push_back(run);
        p = after;
    }
    ends.push_back(run);
    std::reverse(ends.begin(), ends.end());
    if (ends.size() > mostends)
        ends.resize(mostends);
    return ends;
}

// Reads the link's text from "kx" on.
linkrefusal readmarked(const std::string& s, linkedturn& turn)
{
    const std::size_t end = markend(s, 0);
    const int itsform = std::atoi(s.c_str() + 2);
    if (itsform != firstform && itsform != form)
        return itsform > form ? linkrefusal::newer : linkrefusal::notalink;
    std::string packed, entries;
    if (!frombase64url(s.substr(end), packed) || packed.empty())
        return linkrefusal::damaged;
    const int unpacked = pcunpack(packed, linkunpackedlargest, entries);
    if (unpacked <= 0)
        return unpacked < 0 ? linkrefusal::toolarge : linkrefusal::damaged;
    const bool read = itsform == firstform ? readfirstform(entries, turn) : readform(entries, turn);
    return read ? linkrefusal::none : linkrefusal::damaged;
}

} // namespace

namespace {

// The link in text read into turn, from the end that reads; the end itself into found.
linkrefusal readends(const std::string& text, linkedturn& turn, std::string& found)
{
    const std::vector<std::string> ends = linkends(text);
    if (ends.empty())
        return linkrefusal::notalink;
    found = ends.front();
    linkrefusal first = linkrefusal::none;
    for (const std::string& s : ends) {
        const linkrefusal why = readmarked(s, turn);
        if (why == linkrefusal::none) {
            found = s;
            return why;
        }
        if (first == linkrefusal::none)
            first = why;
        if (why != linkrefusal::damaged)
            break; // its mark says so, or what it packs, however it ends
    }
    return first;
}

} // namespace

std::string findlink(const std::string& text)
{
    if (text.size() > linklargest)
        return "";
    linkedturn turn;
    std::string found;
    readends(text, turn, found);
    return found;
}

linkrefusal readboardlink(const std::string& text, linkedturn& turn)
{
    if (text.size() > linklargest)
        return linkrefusal::toolarge;
    std::string found;
    return readends(text, turn, found);
}

const char* linkrefusaltext(linkrefusal why)
{
    switch (why) {
    case linkrefusal::none: return "";
    case linkrefusal::notalink: return "This is not a link of the board.";
    case linkrefusal::newer: return "This link is of a newer board.";
    case linkrefusal::toolarge: return "This link is too large to be a turn.";
    case linkrefusal::damaged: return "This link is damaged or cut short.";
    }
    return "";
}
