// openlink.h: a board's link the board was opened from (a page opened from a link).
#pragma once

#include <string>

// Once start-up has drawn the map: the link the PC was opened from, if any. A link that is
// damaged, cut short, too large or not a board's is refused with a message and changes
// nothing. Otherwise its game file and log go into the board's folder under their names
// (a file there that differs is replaced only when the player says so), the game is loaded,
// and W is offered against the player's last save of that game. True when a game was loaded.
bool openlinkatstart();

// The player's last save of the game of board (the file's contents), in the board's folder:
// the newest game file there of up to 12 characters other than arrived and the data set's,
// whose pieces are mostly the board's; "" when there is none.
std::string lastsaveof(const std::string& game, const std::string& arrived);
