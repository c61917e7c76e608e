// changes.h: what changed between two boards, slot by slot, and the plain account of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/pieces.h"
#include "model/state.h"

// What happened to the piece of one slot between an earlier and a later board. A slot keeps
// its piece while the piece is carried, a deletion frees the slot and a placement takes the
// first free one: so the same type in the same slot is the same piece. A slot whose type
// changed holds a new piece, and the earlier one is gone.
struct slotchange {
    bool moved; // the same piece at another point (earlier point to later point)
    bool added; // a piece the earlier board did not have in this slot
    bool gone;  // the earlier board's piece of this slot is no more
};

// The comparison of every slot 0..999 of two boards. A slot is a piece when its type is not
// 0, whether it is drawn or carried. With same given (a game log's account, see gamelog.h),
// the piece of a slot is the earlier board's only where same[slot] is 1 and the type is the
// same; without it the slot rule above decides.
void compareboards(const piecestable& earlier, const piecestable& later, slotchange change[maxnoofsprites],
                   const uint8_t* same = nullptr);

// For one area: pieces that moved into it from another area, moved out of it to another,
// are new in it, and are gone from it.
struct areachanges {
    int movedin, movedout, added, gone;
};
areachanges countareachanges(int area, const piecestable& earlier, const piecestable& later,
                             const slotchange change[maxnoofsprites]);

// How many pieces moved, are new, are gone, and stayed where they were (kept).
struct changetotals {
    int moved, added, gone, kept;
};
changetotals totalchanges(const piecestable& earlier, const piecestable& later,
                          const slotchange change[maxnoofsprites]);
// Most pieces differ: fewer pieces are the earlier board's (kept or moved) than are new, or
// than are gone. Told by slot, that is the mark of a file of another game.
bool mostlydifferent(const changetotals& t);

std::string areanameat(int x, int y); // the name of the area at a point, "no area" if none

// One line of the account below, without its line feed, and the place it tells of: the
// piece's point on the later board, or for a piece gone, on the earlier one.
enum class changekind { moved, added, gone };
struct changeline {
    std::string text;
    changekind kind;
    int slot, x, y;
};
std::vector<changeline> changelist(const piecestable& earlier, const piecestable& later,
                                   const uint8_t* same = nullptr);

// The nation (1..5) whose turn the changes are: the one nation whose pieces moved or are new
// (its moves, its purchases, its control markers; casualties can be any nation's); 0 when
// none moved or came, or pieces of two nations did.
int turnofchanges(const piecestable& earlier, const piecestable& later, const uint8_t* same = nullptr);

// The account of the changes: one line per piece, "Germany armor moved from West Europe to
// Karelia", "UK fighter new in UK", "Japan transport gone from Okinawa SZ", the nations in
// order (UK first, pieces of no nation last), within a nation moved, new, gone in slot order;
// then "Total: M moved, N new, G gone". Lines end with a line feed. Areas come from borders.
std::string changesreport(const piecestable& earlier, const piecestable& later,
                          const uint8_t* same = nullptr);
