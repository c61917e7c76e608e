// turn.cpp: the turn report of one nation, its file, and the dialog that writes it.
#include <cstdio>
#include <cstring>
#include <string>

#include "mapview/mapview.h"
#include "model/rules.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/shell.h"

namespace {

constexpr int linewidth = 39;          // characters of text per line; column 39 ends it
constexpr int textlines = turnlines - 1; // the last line can only take the end marker

// Text from column `column` of line L, cut at the line's width. The table is sized so that
// no report reaches its end; a line past it is dropped rather than written outside.
void putline(int line, const char* s, int column = 0)
{
    if (line < 0 || line >= textlines)
        return;
    for (int c = column; *s && c < linewidth; ++c)
        turntext[line][c] = *s++;
}

// The right-aligned number field of bigdiss in columns 0..7: digits as characters, the
// blank positions as spaces.
void putnumber(int line, long number)
{
    bigdiss(number);
    char field[9];
    for (int p = 0; p < 8; ++p)
        field[p] = numbers[p] >= 0 && numbers[p] <= 9 ? char('0' + numbers[p]) : ' ';
    field[8] = 0;
    putline(line, field);
}

void putindented(int line, const char* s)
{
    putline(line, "  ");
    putline(line, s, 2);
}

// The unit lines of nationup in areain, kinds in order, from line L on.
int putunits(int line)
{
    for (int k = 1; k <= 8; ++k) {
        if (unitcount[k] <= 0)
            continue;
        putnumber(line, unitcount[k]);
        putline(line, unitname[k], 8);
        ++line;
    }
    return line;
}

} // namespace

void createturn()
{
    const int n = nationup;
    if (n < 1 || n > 5)
        return;

    std::memset(conflict, 0, sizeof conflict);
    for (areain = 0; areain <= 200; ++areain)
        unitsin();

    for (int l = 0; l < textlines; ++l) {
        std::memset(turntext[l], ' ', linewidth);
        turntext[l][linewidth] = 0;
    }
    std::memset(turntext[textlines], 0, sizeof turntext[textlines]);

    std::string header = std::string(playername[n]) + " update";
    putline(0, header.c_str());
    putline(2, "Areas in combat");
    int l = 4;

    for (areain = 0; areain <= 200; ++areain) {
        unitsin();
        if (conflict[areain] != 1 || unitsinarea[n] <= 0)
            continue;
        putline(l++, areaname[areain]);
        for (int m = 1; m <= 5; ++m) {
            nationup = m;
            areacount();
            if (nationtotal <= 0)
                continue;
            putindented(l++, playername[m]);
            l = putunits(l);
        }
        nationup = n;
    }

    l += 1;
    putline(l, "Areas not in combat");
    l += 2;
    for (areain = 0; areain <= 200; ++areain) {
        unitsin();
        if (conflict[areain] != 0 || unitsinarea[n] <= 0)
            continue;
        putindented(l++, areaname[areain]);
        areacount();
        l = putunits(l);
    }

    l += 2;
    putline(l, "Areas controlled");
    l += 2;
    evaluateownership();
    for (int a = 0; a < 100; ++a)
        if (ownership[a] == n)
            putindented(l++, areaname[a]);

    l += 2;
    std::string income = std::string(playername[n]) + " IPC update";
    putline(l, income.c_str());
    l += 2;
    putnumber(l, money[n]);
    putline(l, "IPC on the board", 8);
    l += 1;

    l += 2; // a blank line, already blank
    l += 2;
    if (l < turnlines)
        turntext[l][0] = '&';

    for (int line = 0; line < textlines; ++line) {
        for (int c = 0; c < linewidth; ++c)
            if (turntext[line][c] == 0)
                turntext[line][c] = ' ';
        turntext[line][linewidth] = '\n';
    }
}

std::string turnfiletext()
{
    std::string out;
    for (int l = 0; l < turnlines; ++l) {
        if (l > 0 && turntext[l][0] == '&')
            break;
        out.append(turntext[l], linewidth);
        out += "\r\n";
    }
    return out;
}

void saveturn()
{
    std::size_t n = 0;
    while (n < sizeof filename && filename[n])
        ++n;
    const std::string name(filename, n);
    const std::string content = turnfiletext();
    const bool saved = writefilesafely(name.c_str(), content.data(), content.size());
    messagebox(saved ? "Turn has been saved." : "Turn could not be saved.");
}

void outputturn()
{
    printbox(20, 20, 220, 120);
    const struct {
        int y;
        const char* line;
    } lines[] = {{30, "Output which player's"}, {40, "turn to a text file."},
                 {60, "  1. UK"},             {70, "  2. Germany"},
                 {80, "  3. Japan"},          {90, "  4. Russia"},
                 {100, "  5. USA"}};
    for (const auto& l : lines) {
        std::snprintf(text, sizeof text, "%s", l.line);
        shadowprint(30, l.y, 15);
    }
    transfer();

    input = 0;
    while (input == 0)
        scankey();

    if (input >= 2 && input <= 6) { // the keys 1 to 5 of the top row, not the keypad
        nationup = input - 1;
        evaluateownership();
        calculatemoney();
        createturn();
        const std::string prompt = std::string("Enter ") + playername[nationup];
        if (filenameprompt(60, 70, 210, 40, prompt.c_str(), "save turn filename."))
            saveturn();
    }

    createmap();
    draw();
    input = 0;
}
