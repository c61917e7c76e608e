// boardlink.cpp: packing a game file and its log into a link, and reading one back.
#include "model/boardlink.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/gamelog.h"
#include "screen/datasetfiles.h"
#include "screen/pc.h"
#include "screen/plainfile.h"
#include "version.h"

namespace {

constexpr int form = 1;
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string base64url(const std::string& bytes)
{
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int held = 0;
    for (unsigned char c : bytes) {
        bits = bits << 8 | c;
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += alphabet[(bits >> held) & 63];
        }
    }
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
    return true;
}

void putentry(std::string& out, char kind, const linkedfile& f)
{
    out += kind;
    out += char(f.name.size());
    out += f.name;
    const auto n = uint32_t(f.contents.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((n >> shift) & 0xFF);
    out += f.contents;
}

// The entries of form 1, into turn; false when they do not hold together.
bool readentries(const std::string& b, linkedturn& turn)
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
        std::size_t length = 0;
        for (int i = 0; i < 4; ++i)
            length = length << 8 | static_cast<unsigned char>(b[at + i]);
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

bool isblank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<' || c == '>' || c == '"' || c == '\'';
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

std::string linkfragment(const linkedturn& turn)
{
    if (!islinkname(turn.game.name) || turn.game.contents.size() > linkedgamelargest)
        return "";
    if (!turn.log.name.empty() &&
        (turn.log.name != gamelogname(turn.game.name) || turn.log.contents.size() > linkedloglargest))
        return "";
    std::string entries;
    putentry(entries, 'g', turn.game);
    if (!turn.log.name.empty())
        putentry(entries, 'l', turn.log);
    std::string packed;
    if (!pcpack(entries, packed))
        return "";
    return "#kx" + std::to_string(form) + "." + base64url(packed);
}

bool turnoffile(const std::string& path, uint32_t check, linkedturn& turn)
{
    linkedturn t;
    t.game.name = path.substr(path.rfind('/') + 1);
    if (!readplainfile(path.c_str(), linkedgamelargest, t.game.contents))
        return false;
    // The log as a load takes it: the file's bytes where that is the board's own log whole,
    // else as the board writes what it takes (cut back after a save stopped midway, or under
    // the name an earlier board gave it).
    gamelog log;
    std::string from;
    if (readlogofgame(path, check, log, &from)) {
        t.log.name = gamelogname(t.game.name);
        gamelog whole;
        if (!(from == gamelogname(path) && readplainfile(from.c_str(), linkedloglargest, t.log.contents) &&
              readgamelog(t.log.contents, whole) && logbelongs(whole, check)))
            t.log.contents = gamelogtext(log, t.game.name);
    }
    turn = t;
    return true;
}

std::string pageaddress()
{
    const char* set = std::getenv("KXBOARD_PAGE");
    return set && *set ? set : KXBOARD_PAGE_ADDRESS;
}

std::string linkat(const std::string& address, const std::string& fragment)
{
    return address.substr(0, address.find('#')) + fragment;
}

linkrefusal readboardlink(const std::string& text, linkedturn& turn)
{
    if (text.size() > linklargest)
        return linkrefusal::toolarge;
    std::string s;
    for (char c : text)
        if (!isblank(c))
            s += c;
    // The mark: "kx", the form's number and '.', after the '#' (or at the start: the part
    // after the '#' alone).
    std::size_t at = s.find("#kx");
    at = at != std::string::npos ? at + 3 : s.compare(0, 2, "kx") == 0 ? 2 : std::string::npos;
    if (at == std::string::npos)
        return linkrefusal::notalink;
    std::size_t digits = at;
    while (digits < s.size() && digits - at < 6 && s[digits] >= '0' && s[digits] <= '9')
        ++digits;
    if (digits == at || digits >= s.size() || s[digits] != '.')
        return linkrefusal::notalink;
    const int itsform = std::stoi(s.substr(at, digits - at));
    if (itsform != form)
        return itsform > form ? linkrefusal::newer : linkrefusal::notalink;
    std::string packed, entries;
    if (!frombase64url(s.substr(digits + 1), packed) || packed.empty())
        return linkrefusal::damaged;
    // More than the largest turn a link carries, entry heads and all, is no turn of a board's.
    constexpr std::size_t most = linkedgamelargest + linkedloglargest + 2 * (2 + 255 + 4);
    const int unpacked = pcunpack(packed, most, entries);
    if (unpacked <= 0)
        return unpacked < 0 ? linkrefusal::toolarge : linkrefusal::damaged;
    return readentries(entries, turn) ? linkrefusal::none : linkrefusal::damaged;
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
