// sprites.cpp: reading the sprite art, checking the drawn sizes, writing spvurn.spt.
#include "sprites.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "output.h"

namespace {

// Turns text drawings into a sheet of 16x16 cells, checks the sheet and writes it out as text.
// readspriteart clears the sheet, reads the legend and then the art files, collecting a file's
// drawings before any is painted. One table of sprites already defined is shared by the art files,
// so a number drawn twice is caught across files and a needed one left out is found at the end.
// placeof says how a sprite number is used, both for that last test and for checkspritesizes.
// Checking and writing need a sheet already filled, as its cells have no starting values.
constexpr int nations = 5;

// nationcolours is indexed by nation 1..5, so entry 0 stays empty. No character may be in both
// maps, which readlegend checks.
struct legend {
    std::map<char, int> colours;                    // characters of every sprite
    std::map<char, int> nationcolours[nations + 1]; // characters that take a nation's colour
};

struct reader {
    std::string path;
    int lineno = 0;
    bool fault(const std::string& why) const
    {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), lineno, why.c_str());
        return false;
    }
};

// A line of blanks or a lone CR counts as a comment too. In an art file it therefore adds no row:
// an empty row inside a drawing has to be spelt with a transparent character.
bool iscomment(const std::string& line)
{
    size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == ';';
}

bool readlegend(const std::string& path, legend& lg)
{
    std::ifstream in(path);
    reader rd{path};
    if (!in)
        return rd.fault("cannot read the legend");
    std::string line;
    while (std::getline(in, line)) {
        ++rd.lineno;
        if (iscomment(line))
            continue;
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "colour") {
            std::string ch;
            int colour;
            // Only these fixed characters may be transparent. Nation colours start at 0, so the
            // sprites made from one drawing have the same outline for every nation.
            if (!(words >> ch >> colour) || ch.size() != 1 || colour < -1 || colour > 255)
                return rd.fault("a colour line is \"colour C N\", N -1 (transparent) or 0..255");
            if (lg.colours.count(ch[0]))
                return rd.fault("character given twice");
            lg.colours[ch[0]] = colour;
        } else if (what == "nation") {
            int n;
            if (!(words >> n) || n < 1 || n > nations)
                return rd.fault("a nation line is \"nation N C colour C colour ...\", N 1..5");
            std::string ch;
            int colour;
            while (words >> ch >> colour) {
                if (ch.size() != 1 || colour < 0 || colour > 255)
                    return rd.fault("a nation colour is one character and 0..255");
                // A nation may have several lines; a character given again takes the later colour.
                lg.nationcolours[n][ch[0]] = colour;
            }
            // A word that is no number, as in "nation 1 A x", also ends the loop, but short of the
            // line's end, which eof tells apart.
            if (!words.eof())
                return rd.fault("a nation colour is one character and 0..255");
        } else {
            return rd.fault("a legend line is \"colour ...\" or \"nation ...\"");
        }
    }
    // Equal counts, together with each character of nation 1 being found in nation n, make the two
    // sets the same. paint relies on this: a drawing that works for one nation works for all five.
    for (int n = 2; n <= nations; ++n) {
        bool same = lg.nationcolours[n].size() == lg.nationcolours[1].size();
        for (auto& [ch, colour] : lg.nationcolours[1])
            same = same && lg.nationcolours[n].count(ch);
        if (!same)
            return rd.fault("every nation must give the same characters");
    }
    // paint looks among the fixed colours first, so a shared character would hide the nation's
    // colour.
    for (auto& [ch, colour] : lg.nationcolours[1])
        if (lg.colours.count(ch))
            return rd.fault(std::string("character '") + ch + "' is both a colour and a nation's");
    return true;
}

// One drawing: its rows, and the sprites it becomes (with the nation whose colours it takes).
struct drawing {
    std::string name;
    std::vector<std::pair<int, int>> targets; // sprite, nation (0: none)
    std::vector<std::string> rows;
    int lineno = 0;
};

// Paints the same rows into each target, with only the nation's colours changing. Cells right of a
// short row or below the last row become transparent. The first unknown character ends the work,
// leaving the sheet partly painted.
bool paint(const drawing& d, const legend& lg, spritesheet& sheet, const reader& rd)
{
    for (auto [s, n] : d.targets) {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                int colour = -1;
                if (r < int(d.rows.size()) && c < int(d.rows[r].size())) {
                    char ch = d.rows[r][c];
                    auto fixed = lg.colours.find(ch);
                    if (fixed != lg.colours.end()) {
                        colour = fixed->second;
                    } else if (n > 0 && lg.nationcolours[n].count(ch)) {
                        colour = lg.nationcolours[n].at(ch);
                    } else {
                        reader at = rd;
                        at.lineno = d.lineno + 1 + r;
                        return at.fault(std::string("character '") + ch + "' is not in the legend" +
                                        (n ? "" : " (nation colours need \"nation K\")"));
                    }
                }
                sheet.cells[s][r][c] = int16_t(colour);
            }
        sheet.names[s] = d.name;
    }
    return true;
}

// A heading line opens a drawing and the lines after it are its rows, so a drawing is complete
// only at the next heading or at the end of the file. Painting waits until the whole file has been
// read.
bool readartfile(const std::string& path, const legend& lg, spritesheet& sheet, bool* defined)
{
    std::ifstream in(path);
    reader rd{path};
    if (!in)
        return rd.fault("cannot read the art");
    std::vector<drawing> drawings;
    std::string line;
    while (std::getline(in, line)) {
        ++rd.lineno;
        // A CR left on the line would count as a cell, and a full row of 16 would be refused as
        // 17.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (iscomment(line))
            continue;
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "sprite" || what == "nations") {
            drawing d;
            d.lineno = rd.lineno;
            int first = -1, step = 0, nation = 0;
            if (what == "sprite") {
                words >> first;
                // "nation K" is optional, so the next word is tried and, if it is another, the
                // stream goes back to let that word begin the name. clear comes first because
                // seekg does nothing on a failed stream.
                std::streampos at = words.tellg();
                std::string word;
                if (words >> word && word == "nation") {
                    if (!(words >> nation) || nation < 1 || nation > nations)
                        return rd.fault("\"nation K\" takes K 1..5");
                } else {
                    words.clear();
                    words.seekg(at);
                }
                if (first < 0 || first >= spritesinsheet)
                    return rd.fault("a sprite number is 0..99");
                d.targets.push_back({first, nation});
            } else {
                // The last of the five sprites must still be in the sheet. "nations 1 8" makes 1,
                // 9, 17, 25 and 33, for nations 1 to 5 in turn.
                if (!(words >> first >> step) || first < 0 || step < 1 ||
                    first + (nations - 1) * step >= spritesinsheet)
                    return rd.fault("\"nations FIRST STEP\": five sprites FIRST + (n-1)*STEP");
                for (int n = 1; n <= nations; ++n)
                    d.targets.push_back({first + (n - 1) * step, n});
            }
            std::getline(words >> std::ws, d.name);
            // Marked when the heading is read, before painting, so a repeat is reported at the
            // second heading, whichever file the first was in.
            for (auto [s, n] : d.targets) {
                if (defined[s])
                    return rd.fault("sprite " + std::to_string(s) + " drawn twice");
                defined[s] = true;
            }
            drawings.push_back(d);
            continue;
        }
        // This also catches a misspelt heading, which would otherwise be taken for a row.
        if (line.find_first_of(" \t") != std::string::npos)
            return rd.fault("an art row has no blanks; start a drawing with \"sprite N\"");
        if (drawings.empty())
            return rd.fault("art row before the first \"sprite N\" or \"nations N STEP\"");
        drawing& d = drawings.back();
        if (line.size() > 16 || d.rows.size() == 16)
            return rd.fault("a sprite is at most 16 x 16");
        d.rows.push_back(line);
    }
    for (const drawing& d : drawings)
        if (!paint(d, lg, sheet, rd))
            return false;
    return true;
}

// What each sprite is drawn as, which bounds its art.
enum class use { unused, cursor, piece, icon, fixedicon, numeral };

// checkspritesizes compares maxw and maxh only for pieces, icons and sprite 68; for other sprites
// they limit nothing.
struct place {
    use how;
    int maxw, maxh; // for pieces and small icons: the toolbar button's hit area
};

place placeof(int s)
{
    if (s == 0 || s == 58)
        return {use::cursor, 16, 16};
    if (s >= 1 && s <= 40) {
        // Eight kinds for each of five nations: sprite 9 is kind 1 of nation 2, and sprite 19 is
        // kind 3 of nation 3. A derived width is at most 15, so in the places 17 wide only the
        // height can be exceeded.
        int kind = (s - 1) % 8 + 1;
        return kind <= 2 ? place{use::piece, 9, 9} : place{use::piece, 17, 9};
    }
    if (s >= 41 && s <= 47)
        return {use::piece, 17, 9};
    if (s >= 48 && s <= 57)
        return {use::piece, 13, 9};
    if (s == 60 || s == 61)
        return {use::icon, 9, 9};
    if ((s >= 62 && s <= 67) || s == 83 || s == 84)
        return {use::fixedicon, 16, 16};
    if (s == 68)
        return {use::numeral, 8, 8}; // also the values button: an 8x8 icon
    if (s >= 69 && s <= 79)
        return {use::numeral, 0, 0};
    if (s >= 80 && s <= 82)
        return {use::icon, 8, 8};
    // Sprites 59 and 85..99 end here and may be left undrawn.
    return {use::unused, 0, 0};
}

} // namespace

// A fault in the legend or in an art file stops the reading at once, but missing sprites are all
// listed. After false the sheet may be partly filled.
bool readspriteart(const std::string& dir, spritesheet& sheet)
{
    for (auto& sprite : sheet.cells)
        for (auto& row : sprite)
            std::fill(std::begin(row), std::end(row), int16_t(-1));
    for (auto& name : sheet.names)
        name.clear();
    legend lg;
    if (!readlegend(dir + "/legend.txt", lg))
        return false;
    std::vector<std::string> files;
    std::error_code ec;
    // Given ec, a directory that cannot be opened makes an empty loop instead of an exception; ec
    // is tested after it.
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "legend.txt")
            files.push_back(entry.path().string());
    if (ec) {
        std::fprintf(stderr, "mkdata: cannot list %s\n", dir.c_str());
        return false;
    }
    // Directory order is unspecified; sorting makes the first fault reported the same on every
    // system.
    std::sort(files.begin(), files.end());
    bool defined[spritesinsheet] = {};
    for (const std::string& f : files)
        if (!readartfile(f, lg, sheet, defined))
            return false;
    bool ok = true;
    for (int s = 0; s < spritesinsheet; ++s)
        if (placeof(s).how != use::unused && !defined[s]) {
            std::fprintf(stderr, "mkdata: sprite %d is not drawn in %s\n", s, dir.c_str());
            ok = false;
        }
    return ok;
}

// With row 0 opaque in columns 0..4 and clear in column 5, w is 5; with column 0 opaque in rows
// 0..6 and clear in row 7, h is 7. A size of 0 also means "not found yet", so a clear cell in
// column 0 or row 0 does not end its search. A wholly transparent sprite is therefore 1x1, not
// 0x0.
void spritedrawnsize(const spritesheet& sheet, int s, int& w, int& h)
{
    w = h = 0;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c)
            if (sheet.cells[s][r][c] == -1 && w == 0)
                w = c;
        if (sheet.cells[s][r][0] == -1 && h == 0)
            h = r;
    }
}

bool checkspritesizes(const spritesheet& sheet)
{
    bool ok = true;
    // Notes the fault and lets the checks go on, so one run lists the faults of all sprites.
    auto fault = [&](int s, const std::string& why) {
        std::fprintf(stderr, "mkdata: sprite %d (%s): %s\n", s, sheet.names[s].c_str(), why.c_str());
        ok = false;
    };
    for (int s = 0; s < spritesinsheet; ++s) {
        place p = placeof(s);
        int w, h;
        spritedrawnsize(sheet, s, w, h);
        // The block the board draws; a cursor and the fixed icons show all 16x16 cells.
        int drawnw = w, drawnh = h;
        if (p.how == use::cursor || p.how == use::fixedicon)
            drawnw = drawnh = 16;
        // Numerals show a fixed 10x10 block, whatever their transparent cells would give. Sprite
        // 68 is also a button, so its derived size is tested below as well.
        if (p.how == use::numeral)
            drawnw = drawnh = 10;
        if (p.how == use::piece || p.how == use::icon || s == 68) {
            // A size is 0 when no clear cell was found for it, as in a sprite opaque in all its
            // cells.
            if (w < 1 || h < 1)
                fault(s, "draws as nothing (no transparent cell right of its top row or under "
                         "its left column)");
            if (w > p.maxw || h > p.maxh)
                fault(s, "drawn " + std::to_string(w) + "x" + std::to_string(h) +
                             ", more than its button's " + std::to_string(p.maxw) + "x" +
                             std::to_string(p.maxh));
        }
        // A piece is also the place-mode cursor, which shows all its cells: what lies outside
        // the drawn block would show only there.
        if (p.how != use::cursor && p.how != use::fixedicon)
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 16; ++c)
                    if (sheet.cells[s][r][c] != -1 && (r >= drawnh || c >= drawnw)) {
                        fault(s, "cell at row " + std::to_string(r) + ", column " + std::to_string(c) +
                                     " lies outside the drawn block");
                        // Ends both loops, so a sprite gets this message once and not for every
                        // stray cell.
                        r = c = 16;
                    }
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                if (sheet.cells[s][r][c] == 0) {
                    fault(s, "colour 0 shows as 128 on the board; use 128");
                    r = c = 16;
                }
    }
    return ok;
}

// Sprites follow in number order with 16 lines each and nothing between them, so a reader finds
// sprite s only by counting: sprite 2 starts after 32 lines. The result of close is the result of
// the whole writing.
bool writespritefile(const std::string& path, const spritesheet& sheet)
{
    outputfile output(path);
    std::FILE* f = output.file();
    if (!f) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
        return false;
    }
    for (int s = 0; s < spritesinsheet; ++s)
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c)
                std::fprintf(f, c ? " %d" : "%d", sheet.cells[s][r][c]);
            std::fprintf(f, "\r\n");
        }
    return output.close();
}
