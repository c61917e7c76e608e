// openlink.h: a board's link the board was opened from (a page opened from a link).
#pragma once

#include <string>

// Once start-up has drawn the map: text, the link the PC was opened from, if any. A link that is
// damaged, cut short, too large or not a board's is refused with a message and changes
// nothing. Otherwise its game file and log go into the board's folder under their names
// (a file there that differs is replaced only when the player says so), the game is loaded,
// and W is offered against the player's own last save of that game, the newest the game's log
// records that is in the folder as the log has it. True when a game was loaded.
bool openlinkatstart(const std::string& text);

// The same for a link the player gives the board (Ctrl+V: the clipboard's text).
bool openlink(const std::string& text);

// Ctrl+V: the link on the clipboard opened, found in whatever text was copied around it; with
// changes not saved, only after the player says so (a load the board can undo all the same).
void pastelink();
