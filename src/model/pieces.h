// pieces.h: what a piece type is: its nation, its kind, its name, and how the rules count it.
#pragma once

#include <string>

// A piece's type is the number of the sprite that shows it. 1..40 are units, nation n's unit
// of kind k (1 infantry .. 8 aircraft carrier) being (n - 1) * 8 + k; then one control marker,
// five-infantry marker and five-armor marker a nation, in nation order, and two plain markers
// of no nation. 0 is an empty slot. A game file may bring any number into the pieces table:
// every function here takes any value and answers "none" for one that is no piece.
constexpr int lastunit = 40;           // units are 1..lastunit
constexpr int firstcontrolmarker = 41; // the UK's; nation n's is firstcontrolmarker + n - 1
constexpr int firstplainmarker = 46;   // and firstplainmarker + 1, the second plain marker
constexpr int firstfiveinfantry = 48;  // the UK's five-infantry marker, then one a nation
constexpr int firstfivearmor = 53;     // the UK's five-armor marker, then one a nation
constexpr int lastpiece = firstfivearmor + 4;

enum class piecekind { none, unit, controlmarker, plainmarker, fiveinfantry, fivearmor };

piecekind kindofpiece(int type);
int piecenation(int type);      // 1..5 for a unit or a nation's marker; 0 for a plain marker or none
int unitkind(int type);         // 1..8 for a unit; 0 for anything else
bool iscontrolmarker(int type); // ownership reads these

// How the census counts a piece: for nation, as units units of kind kind. A unit is one of its
// own kind, a five-infantry marker five of kind 1, a five-armor marker five of kind 2; control
// and plain markers and what is no piece count for no nation (all three 0).
struct censusweight {
    int nation, kind, units;
};
censusweight censusweightof(int type);

// The type of nation's (1..5) piece of each kind; kind 1..8 for a unit.
int unitpiece(int nation, int kind);
int controlmarkerpiece(int nation);
int fiveinfantrypiece(int nation);
int fivearmorpiece(int nation);

// "Germany armor", "UK control marker", "plain marker", "US five-armor marker"; for a value
// that is no piece, "piece of type 99".
std::string piecename(int type);
