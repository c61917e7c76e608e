// boardlink.h: a game file and its log packed into one link: the page's address, '#' and the
// packed files, which a browser never sends to a server.
//
// After the '#': "kx", the form's number, '.' and the packing in base64url (RFC 4648's
// URL-safe alphabet, no padding) of a zlib stream. Unpacked, form 1 is a row of entries, each
// a kind byte ('g' the game file, 'l' its log), the name's length (one byte) and name, the
// contents' length (four bytes, most significant first) and contents. The game comes first
// and once; a log at most once, named as the game's log is (turn5.gmf: turn5.log); an entry
// of a kind this board does not know is passed over, so that a later board can add kinds to
// form 1 without earlier boards refusing its links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/gamelog.h"

struct linkedfile {
    std::string name; // a name of the board's folder, no folder in it
    std::string contents;
};

struct linkedturn {
    linkedfile game;
    linkedfile log; // no name: there is no log
};

// Why a link was not taken.
enum class linkrefusal { none, notalink, newer, toolarge, damaged };

constexpr std::size_t linklargest = 1 << 20; // a longer text is no link the board opens
constexpr std::size_t linkedgamelargest = 1 << 20;
constexpr std::size_t linkedloglargest = gamelogbytes; // as large a log as the board reads

// Is name one a link may carry: 1 to 64 letters, digits, '.', '-' and '_', not starting with
// '.' (so no folder, no hidden file, no save's new file), and none of the data set's files,
// which a file of the player's folder would stand in for?
bool islinkname(const std::string& name);

// The part of the link from the '#' on ("#kx1...."). Empty when the turn cannot be packed
// (a name a link may not carry, contents above the limits, the packing failed).
std::string linkfragment(const linkedturn& turn);

// The turn a link carries for the game file at path, whose board's check (boardcheck) is
// check: the file's bytes under its name, and the game log beside it when that log is this
// very board's, as a load would take it (a stale log stays behind). False when the game file
// cannot be read.
bool turnoffile(const std::string& path, uint32_t check, linkedturn& turn);

// The page's address: KXBOARD_PAGE from the environment when it is set, else the build's.
std::string pageaddress();

// The page's address with the fragment after it (anything from a '#' of the address dropped).
std::string linkat(const std::string& address, const std::string& fragment);

// Reads a link: a whole address, or its part from the '#' on, or from "kx" on; blanks and
// line breaks in it (a mail program's wrapping) and <> or quotes around it are passed over.
// none and the turn, or why not and the turn untouched.
linkrefusal readboardlink(const std::string& text, linkedturn& turn);

// What the refusal says to the player, as one sentence.
const char* linkrefusaltext(linkrefusal why);
