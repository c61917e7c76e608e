// rules.h: ownership and income, the census and combat, the turn report: plain functions over
// the tables, which show nothing and wait for nothing.
#pragma once

#include <string>

// ---- Ownership and income --------------------------------------------------------------------
void evaluateownership();    // default owners, overridden by the control markers on the board
void calculatemoney();       // evaluateownership, then each nation's income into money
void bigdiss(long numberin); // the digits of numberin into numbers

// ---- Census and combat -----------------------------------------------------------------------
void unitsin();   // pieces of every nation in areain; sets conflict[areain] on combat
void areacount(); // units of nationup in areain by kind, five-unit markers counting five

// The combat rule for an area with pieces[1..5] of each nation, under ownership as it stands.
bool incombat(int area, const int pieces[7]);

// The census of every area 0..200 at once, in one pass over the slots: for area a,
// censuspieces[a] is what unitsin leaves in unitsinarea, and censusunits[a][n] and
// censustotal[a][n] what areacount leaves in unitcount and nationtotal for nation n.
extern int censuspieces[201][7];
extern int censusunits[201][6][10];
extern int censustotal[201][6];
void censusallareas();

// ---- Turn report -----------------------------------------------------------------------------
void createturn(); // the report of nationup into turntext

// The report as the file holds it: every line up to the end marker, 39 characters and CR LF.
std::string turnfiletext();

// Writes turnfiletext() to name without ever leaving a half-written file (as writegamefile).
// False on failure, the old file then as it was.
bool writeturnfile(const char* name);
