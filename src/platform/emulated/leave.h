// leave.h: the board's answer to what it would lose if it were left now (pconleave).
#pragma once

// The board's changes that no game file holds, as a game file's text; nullptr when it has
// none, or before the board has said how to tell (pconleave).
const char* boardleft();

// The game log to keep beside them (pconleave), nullptr before the board has said.
const char* boardleftlog();
