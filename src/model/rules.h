// rules.h: ownership and income, the census and combat, the turn report.
#pragma once

#include <string>

// ---- Ownership and income --------------------------------------------------------------------
void evaluateownership(); // default owners, overridden by the control markers on the board
void calculatemoney();    // evaluateownership, then each nation's income into money
void drawtotalmoney();    // the income box "IPCs on the board"
void bigdiss(long numberin); // the digits of numberin into numbers
void drawcontrolmap();    // the world painted by controlling nation, straight to the screen

// ---- Census and combat -----------------------------------------------------------------------
void unitsin();   // pieces of every nation in areain; sets conflict[areain] on combat
void areacount(); // units of nationup in areain by kind, five-unit markers counting five

// ---- Turn report -----------------------------------------------------------------------------
void createturn(); // the report of nationup into turntext
void saveturn();   // writes turntext to filename, then says how it went
void outputturn(); // the turn-report dialog (F5, the turn-report button)

// The report as the file holds it: every line up to the end marker, 39 characters and CR LF.
std::string turnfiletext();
