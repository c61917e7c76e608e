// boardlink.h: the board's link: the page's address, '#' and what the link carries, packed
// (the part after the '#', which a browser never sends to a server). The form of the packing,
// its kinds of entry and its rules for growing are written once, in docs/links.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/gamelog.h"

struct linkedfile {
    std::string name; // a name of the board's folder, no folder in it
    std::string contents;
};

// Another game a turn may start from, for a receiver without the one it began at (the
// player's own save, loaded again to go on with the turn): the check of its board and of the
// log its load took, its name as the sender's log has it, and the steps from its load on.
struct linkstart {
    uint32_t follows = 0, followslog = 0;
    std::string followsname;
    std::string steps;
};
constexpr std::size_t linkstartsmost = 4;    // earlier starts a link may carry
constexpr std::size_t linkstartswritten = 2; // earlier starts a board puts in a link it makes

// What a link carries. A whole link carries the game file and its log as they are; a turn
// link only which board it continues (follows, the boardcheck of the earlier game file, and
// followslog, the check of the log the turn took with it: linklogcheck) and the turn's steps,
// from which the receiver's board rebuilds the game file and its log. Either names a report
// (nation 1..5) that the receiver's board writes as F5 does for that nation.
struct linkedturn {
    linkedfile game;   // a turn link's game: the name, the contents once rebuilt
    linkedfile log;    // no name: there is no log
    linkedfile report; // no name: there is no report; the contents are the receiver's to make
    int nation = 0;    // the report's nation, 1..5
    bool isturn = false;
    uint32_t follows = 0, followslog = 0;
    std::string followsname;        // the earlier game file as the sender's log names it
    std::string steps;              // the turn's steps, as turnlink.h packs them
    std::vector<linkstart> earlier; // further back along the log, the latest first
};

// Why a link was not taken.
enum class linkrefusal { none, notalink, newer, toolarge, damaged };

constexpr std::size_t linklargest = 1 << 20; // a longer text is no link the board opens
constexpr std::size_t linkedgamelargest = 1 << 20;
constexpr std::size_t linkedloglargest = gamelogbytes; // as large a log as the board reads
// What a link may unpack to, whatever kinds of entry it holds: a board passes over the kinds
// it does not know, and they count towards this limit only.
constexpr std::size_t linkunpackedlargest = 2 * linkedgamelargest + linkedloglargest;

// Is name one a link may carry: 1 to 64 letters, digits, '.', '-' and '_', not starting with
// '.' (so no folder, no hidden file, no save's new file), and none of the data set's files,
// which a file of the player's folder would stand in for?
bool islinkname(const std::string& name);
// What the board says of a name that is not one, naming it.
std::string notlinkname(const std::string& name);

// The part of the link from the '#' on ("#kx2...."). Empty when the turn cannot be packed
// (a name a link may not carry, contents above the limits, the packing failed).
std::string linkfragment(const linkedturn& turn);

// The page's address: KXBOARD_PAGE from the environment when it is set, else the build's.
std::string pageaddress();

// The page's address with the fragment after it (anything from a '#' of the address dropped).
std::string linkat(const std::string& address, const std::string& fragment);

// Finds a link in text as it travels: a whole address, its part from the '#' on, or from "kx"
// on; in pasted mail or chat with the sentence's punctuation after it, '>' quoting, a mail
// program's line wrapping and quoted-printable soft breaks, &amp; for '&', and quotes, <> or
// an HTML <a href> around it. The link's text from "kx" on, blanks and breaks taken out, as
// far as it reads as a link (where none does, as far as it goes); "" when there is none.
std::string findlink(const std::string& text);

// Reads a link (as findlink finds it). none and what it carries, or why not and the turn
// untouched. A turn link's game and log come back empty: turnlink.h rebuilds them.
linkrefusal readboardlink(const std::string& text, linkedturn& turn);

// What the refusal says to the player, as one sentence.
const char* linkrefusaltext(linkrefusal why);
