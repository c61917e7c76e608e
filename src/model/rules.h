// rules.h: ownership and income, the census and combat, the turn report: plain functions over
// the tables, which show nothing and wait for nothing.
#pragma once

#include <string>

#include "model/state.h"

// ---- Ownership and income --------------------------------------------------------------------
void evaluateownership();    // default owners, overridden by the control markers on the board
void calculatemoney();       // evaluateownership, then each nation's income into money
void bigdiss(long numberin); // the digits of numberin into numbers

// ---- Census and combat -----------------------------------------------------------------------
// The census of every area 0..200 at once, in one pass over the slots: for area a and nation
// n, censuspieces[a][n] pieces (a five-unit marker one), censusunits[a][n][k] units of kind k
// (a five-unit marker five) and censustotal[a][n] their sum.
extern int censuspieces[201][7];
extern int censusunits[201][6][10];
extern int censustotal[201][6];
void censusallareas();

// One area of the census tables into the buffers of the rules: its pieces by nation into
// unitsinarea, and one nation's units there into unitcount and nationtotal (all 0 for an
// area or nation out of the tables).
void censusofarea(int area);
void countofnation(int area, int nation);

// The census of the area areain: unitsin leaves its pieces in unitsinarea and sets
// conflict[areain] on combat; areacount leaves the units of nationup there by kind.
void unitsin();
void areacount();

// The combat rule for an area with pieces[1..5] of each nation, under ownership as it stands.
bool incombat(int area, const int pieces[7]);

// ---- Turn report -----------------------------------------------------------------------------
void createturn(); // the report of nationup into turntext

// The report as the file holds it: every line up to the end marker, 39 characters and CR LF.
std::string turnfiletext();

// The file F5 writes for nation (1..5) with the board b on the table, as F5 makes it (ownership
// and income first); the pieces table and what the board shows (ownership, incomes, combat,
// the report table, the nation chosen) are left as they were.
std::string turnreportof(const piecestable& b, int nation);

// Writes turnfiletext() to name without ever leaving a half-written file (as writegamefile).
// False on failure, the old file then as it was.
bool writeturnfile(const char* name);
