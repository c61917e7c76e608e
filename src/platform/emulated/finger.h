// finger.h: what the board gives a page for a finger (pconboardview), what the player chose
// there for the board (pcchosenpiece, pcchosentype, pcchosenchange) and the keys the board
// waits for (pcwantkeys), kept for the PC that shows them.
#pragma once

#include <string>

#include "screen/pc.h"

// The board's means to be asked, all nullptr before it has given them.
const pcboardview& boardview();

// The player's choices, each given to the board once: -1 takes one back.
void choosepiece(int slot);
void choosetype(int type);
void choosechange(int line);

// A piece type or a change chosen and not yet taken by the board.
bool choicewaits();

// The keys the board waits for now ("" for none in particular), and how often they changed:
// a PC that shows them looks again when the count moved.
const std::string& wantedkeys();
long wantedkeyschanges();

void resetfinger(); // nothing given, nothing chosen (a PC's reset)
