// boardview.h: the board as a page for a finger asks after it (pconboardview) and what the
// player chose there, and the list of the changes W marks, in words, over the map (V).
#pragma once

#include <vector>

#include "model/changes.h"

void giveboardview(); // the board's answers given to the PC (start-up)

// The changes W marks, a line each as kxturn changes words them; none when W marks nothing.
std::vector<changeline> markedchanges();

// The view moved so that the place line `line` of markedchanges tells of is in its middle
// (as near as the map's edges allow), the line said in the notice bar. False for no such line.
bool gotochange(int line);

// What the player chose on a page for a finger since the last pass: a piece type to put down
// and a change to bring into view, acted on (each pass of the mouse).
void takechoices();

// The slot the player chose for this press among the pieces under the pointer, when it is one
// of them; else -1 (the press takes the topmost). Read once a press.
int chosenunderpointer();

// V: the list of the changes W marks, in a box over the map; a click on one brings it into
// view, the arrow keys and PgUp, PgDn go through a long list, any other key or a click
// beside the list closes it.
void showchangelist();
