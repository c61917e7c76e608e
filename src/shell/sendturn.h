// sendturn.h: sending the turn (T, the page's "Send this turn"), and the report it sends.
#pragma once

#include <string>

extern std::string lastreport; // the turn report F5 wrote last for the board's game; "" none

// The game file the board holds, its log and the last turn report, handed to the mail
// composer or the share sheet with the board's link; the board says what it sent, or which
// files to attach and where when nothing could take them. A board with changes that no file
// holds is not sent: the player is asked to save it first.
void sendturn();

void resetsend(); // no report written (for tests)
