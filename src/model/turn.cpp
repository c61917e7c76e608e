// turn.cpp: the turn report of one nation and its file.
#include <cstring>
#include <string>

#include "model/rules.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/text.h"

namespace {

constexpr int linewidth = 39;            // characters of text per line; column 39 ends it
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

// The unit lines of one nation in one area (its counts by kind), kinds in order, from line L on.
int putunits(int line, const int counts[10])
{
    for (int k = 1; k <= 8; ++k) {
        if (counts[k] <= 0)
            continue;
        putnumber(line, counts[k]);
        putline(line, unitname[k], 8);
        ++line;
    }
    return line;
}

} // namespace

// The report takes the census of all areas in one pass over the slots rather than area by
// area (some 600 passes over the 1000 slots); the census buffers are left as a count area by
// area leaves them.
void createturn()
{
    const int n = nationup;
    if (n < 1 || n > 5)
        return;

    censusallareas();
    std::memset(conflict, 0, sizeof conflict);
    for (int a = 0; a <= 200; ++a)
        if (incombat(a, censuspieces[a]))
            conflict[a] = 1;
    conflict[borderline] = 0; // pieces on border lines are never in combat

    for (int l = 0; l < textlines; ++l) {
        std::memset(turntext[l], ' ', linewidth);
        turntext[l][linewidth] = 0;
    }
    std::memset(turntext[textlines], 0, sizeof turntext[textlines]);

    std::string header = std::string(playername[n]) + " update";
    putline(0, header.c_str());
    putline(2, "Areas in combat");
    int l = 4;

    // The area and nation whose units were counted last, as areacount would have left them.
    int lastarea = -1, lastnation = 0;
    for (int a = 0; a <= 200; ++a) {
        if (conflict[a] != 1 || censuspieces[a][n] <= 0)
            continue;
        putline(l++, areaname[a]);
        for (int m = 1; m <= 5; ++m) {
            lastarea = a;
            lastnation = m;
            if (censustotal[a][m] <= 0)
                continue;
            putindented(l++, playername[m]);
            l = putunits(l, censusunits[a][m]);
        }
    }

    l += 1;
    putline(l, "Areas not in combat");
    l += 2;
    for (int a = 0; a <= 200; ++a) {
        if (conflict[a] != 0 || censuspieces[a][n] <= 0)
            continue;
        putindented(l++, areaname[a]);
        lastarea = a;
        lastnation = n;
        l = putunits(l, censusunits[a][n]);
    }

    // The census buffers as a census area by area leaves them: the pieces of the last area
    // (200), the units of the last count, areain one past the last area, nationup the report's.
    censusofarea(200);
    if (lastarea >= 0)
        countofnation(lastarea, lastnation);
    areain = 201;
    nationup = n;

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

    // A select for every character rather than a branch: 2,400 lines (bench: createturn).
    for (int line = 0; line < textlines; ++line) {
        char* row = turntext[line];
        for (int c = 0; c < linewidth; ++c)
            row[c] = row[c] == 0 ? ' ' : row[c];
        row[linewidth] = '\n';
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

std::string turnreportof(const piecestable& b, int nation)
{
    static piecestable shown;
    static char kepttext[turnlines][40];
    int owners[100], incomes[6], combat[201];
    takeboard(shown);
    std::memcpy(kepttext, turntext, sizeof kepttext);
    std::memcpy(owners, ownership, sizeof owners);
    std::memcpy(incomes, money, sizeof incomes);
    std::memcpy(combat, conflict, sizeof combat);
    const int chosen = nationup;

    putboard(b);
    nationup = nation;
    evaluateownership();
    calculatemoney();
    createturn();
    std::string out = turnfiletext();

    putboard(shown);
    std::memcpy(turntext, kepttext, sizeof kepttext);
    std::memcpy(ownership, owners, sizeof owners);
    std::memcpy(money, incomes, sizeof incomes);
    std::memcpy(conflict, combat, sizeof combat);
    nationup = chosen;
    return out;
}

bool writeturnfile(const char* name)
{
    const std::string content = turnfiletext();
    return writefilesafely(name, content.data(), content.size());
}
