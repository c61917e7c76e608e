// pagetext.h: a line of text over a 640x480 16-colour page (mode 12h), for what the board has to
// say before the map shows.
#pragma once

#include <string>

// line centred on the page as it is shown, its 8x8 characters in the page's lightest colour on
// a band of its darkest, from pixel row top (0..455) on; a line longer than the page is cut.
void pageline(int top, const std::string& line);
