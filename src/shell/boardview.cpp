// boardview.cpp: what a page for a finger asks of the board (the pieces under a point, a
// piece's picture, the selection to place, the changes W marks), what the player chose there,
// and the list of the changes in words in the window (V).
#include "shell/boardview.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "mapview/mapview.h"
#include "mapview/toolbar.h"
#include "model/gamelog.h"
#include "model/pieces.h"
#include "model/state.h"
#include "screen/pc.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/carry.h"
#include "shell/commands.h"
#include "shell/scancodes.h"
#include "shell/shell.h"

namespace {

// The pieces whose sprites cover picture point (px, py), as the hit test finds them: the
// topmost (the last drawn, the highest slot) first.
int piecesat(int px, int py, int* slots, int* types, int most)
{
    int n = 0;
    for (int i = maxnoofsprites - 1; i >= 0 && n < most; --i) {
        // The drawn size is divided by magnification to compare in picture points, and both edges
        // count: w 16 at magnification 2 with spritex 100 covers px 100 to 108.
        const auto [w, h] = drawnsize(object[i]);
        if (spriteon[i] != 0 && spritey[i] <= py && py <= spritey[i] + h / magnification &&
            spritex[i] <= px && px <= spritex[i] + w / magnification) {
            slots[n] = i;
            types[n] = object[i];
            ++n;
        }
    }
    return n;
}

// x runs over 640 columns and is halved to the picture's 320 before the view is undone; rows below
// toolbartop hold no pieces.
int piecesunder(int x, int y, int* slots, int* types, int most)
{
    if (y > toolbartop || x < 0 || x > 639 || y < 0)
        return 0;
    const picturepoint p = picturepointat(x / 2, y);
    return piecesat(p.x, p.y, slots, types, most);
}

// rgba needs room for 16 x 16 x 4 = 1024 bytes. Rows are packed at the returned width, not at 16.
// On false nothing is written.
bool pieceimage(int type, uint8_t* rgba, int* w, int* h)
{
    const spritesize size = drawnsize(type);
    if (type <= 0 || type >= spritecount || size.w <= 0 || size.h <= 0)
        return false;
    *w = std::min(size.w, 16);
    *h = std::min(size.h, 16);
    for (int r = 0; r < *h; ++r)
        for (int c = 0; c < *w; ++c) {
            // A cell of -1 is transparent; the mask below still turns it into index 255, so the
            // palette read stays in range and only alpha tells it apart.
            const int cell = spritetable[type][r][c];
            uint8_t* to = rgba + 4 * (r * *w + c);
            const uint8_t* rgb = &palette[3 * (cell & 255)];
            // Widens 6 bits to 8 with rounding: 63 gives 255, 32 gives (8160 + 31) / 63 = 130.
            for (int k = 0; k < 3; ++k)
                to[k] = uint8_t(((rgb[k] & 63) * 255 + 31) / 63);
            to[3] = cell == -1 ? 0 : 255;
        }
    return true;
}

void placing(int* mode, int* nation, int* piece, int types[5 * 13])
{
    *mode = pointerup == pointerdelete ? 1 : pointerup == pointerplace ? 2 : 0;
    *nation = countryup;
    *piece = selectedpiece();
    // Units count from 1 but the table from 0: n 2, u 3 lands at 2 * 13 + 2 = 28.
    for (int n = 0; n < 5; ++n)
        for (int u = 1; u <= 13; ++u)
            types[n * 13 + u - 1] = pieceofunit(n, u);
}

// The static string keeps the returned pointer valid until the next call, which overwrites it.
const char* nameof(int type)
{
    static std::string name;
    name = piecename(type);
    return name.c_str();
}

const char* changestext()
{
    static std::string text;
    text.clear();
    for (const changeline& c : markedchanges())
        text += c.text + "\n";
    return text.c_str();
}

// Takes the first nation and unit whose piece is this type. A type of 0, which takechoices lets
// through, or one no unit has leaves the selection alone.
void choosetype(int type)
{
    for (int n = 0; n < 5; ++n)
        for (int u = 1; u <= 13; ++u)
            if (type > 0 && pieceofunit(n, u) == type) {
                countryup = n;
                unitup = u;
                pointerup = pointerplace;
                mouseshape = selectedpiece();
                draw();
                return;
            }
}

// Hands out a copy, always terminated, that later notices do not alter until this is called again.
const char* said()
{
    static char line[noticesize];
    std::memcpy(line, notice, sizeof line);
    line[sizeof line - 1] = 0;
    return line;
}

// The way from picture to pointer coordinates, aimed at the middle of the magnified point: with m
// 4, mapx 100 and x 110, sx is 42 and *mx 84. A point scrolled out of view or under the toolbar
// gives false.
bool showing(int x, int y, int* mx, int* my)
{
    const int m = magnification;
    const int sx = (x - mapx) * m + m / 2, sy = (y - mapy) * m + m / 2;
    if (x < 0 || x >= 320 || y < 0 || y >= 200 || sx < 0 || sx >= 320 || sy < 0 || sy >= toolbartop)
        return false;
    *mx = sx * 2;
    *my = sy;
    return true;
}

bool areapoint(const char* name, int* x, int* y)
{
    int area = -1;
    for (int n = 0; n <= 200 && area < 0; ++n)
        if (areaname[n][0] && std::strcmp(areaname[n], name) == 0)
            area = n;
    if (area < 0)
        return false;
    // The spot by the flag serves only if it really lies in the area; otherwise the area's own
    // pixels are searched.
    if (area < 100 && areaat(flagx[area] + 5, flagy[area] + 5) == area) {
        *x = flagx[area] + 5;
        *y = flagy[area] + 5;
        return true;
    }
    long sumx = 0, sumy = 0, count = 0;
    for (int py = 0; py < 200; ++py)
        for (int px = 0; px < 320; ++px)
            if (areaat(px, py) == area)
                sumx += px, sumy += py, ++count;
    if (count == 0)
        return false;
    // The mean of a curved or split area can fall outside it, so the pixel of the area nearest the
    // mean is taken; on a tie the first in row order stays.
    const long cx = sumx / count, cy = sumy / count;
    long best = -1;
    for (int py = 0; py < 200; ++py)
        for (int px = 0; px < 320; ++px)
            if (areaat(px, py) == area) {
                const long d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
                if (best < 0 || d < best)
                    best = d, *x = px, *y = py;
            }
    return true;
}

} // namespace

// The functions are passed by position, so their order must not change.
void giveboardview()
{
    pconboardview({piecesunder, pieceimage, placing, nameof, changestext, said, showing, areapoint});
}

std::vector<changeline> markedchanges()
{
    if (showchanges != 1)
        return {};
    static piecestable later;
    // When the marks follow the board, the live board is compared, and the carried piece must be
    // hidden again once takeboard is done; otherwise the stored markedboard is used.
    if (marksfollowboard == 1) {
        const int s = showcarried(); // a carried piece counts where it was picked up
        takeboard(later);
        hidecarried(s);
        if (markedgeneration != boardlog.generation)
            followmarks();
    } else {
        later = markedboard;
    }
    return changelist(earlierboard, later, marksbylog == 1 ? sameslot : nullptr);
}

// The list is built afresh, so line must count in the changes as they stand now.
bool gotochange(int line)
{
    const std::vector<changeline> list = markedchanges();
    if (line < 0 || line >= int(list.size()))
        return false;
    const changeline& c = list[std::size_t(line)];
    const int m = magnification;
    // Half the visible width is taken off: at m 2 that is 80, so a change at x 200 gives mapx 120.
    // The height uses toolbartop, since the toolbar hides the rows below.
    mapx = std::clamp(c.x - 320 / m / 2, 0, mapxlimit);
    mapy = std::clamp(c.y - toolbartop / m / 2, 0, mapylimit);
    createmap();
    shownotice(c.text);
    draw();
    return true;
}

// A negative answer means no choice. The change comes last, so its view and notice are what
// remain.
void takechoices()
{
    if (const int type = pcchosentype(); type >= 0)
        choosetype(type);
    if (const int line = pcchosenchange(); line >= 0)
        gotochange(line);
}

int chosenunderpointer()
{
    const int chosen = pcchosenpiece();
    if (chosen < 0 || chosen >= maxnoofsprites)
        return -1;
    // Room for every slot, so the chosen piece cannot be missed because the list was cut short.
    static int slots[maxnoofsprites], types[maxnoofsprites];
    const int n = piecesat(truex, truey, slots, types, maxnoofsprites);
    return std::find(slots, slots + n, chosen) != slots + n ? chosen : -1;
}

namespace {

// The rows of the list: each change wrapped to the box, with the change it belongs to.
struct listrow {
    std::string text;
    // Index into the list of markedchanges, as gotochange takes it; wrapped rows of one change
    // share it.
    int change;
};

// (180 - 22) / 10 gives 15 rows; the last starts at 158 and its 8-pixel characters end inside the
// box.
constexpr int listtop = 0, listheight = 180, rowsshown = (listheight - 22) / 10;

void drawlist(const std::vector<listrow>& rows, int first, int changes)
{
    // Redrawing the map first wipes the previous box; the new one reaches the screen only with
    // transfer.
    draw();
    mouseoff();
    drawbox(linesboxleft, listtop, linesboxwidth, listheight);
    std::string title =
        std::to_string(changes) + (changes == 1 ? " change" : " changes") + ": click one to see it";
    std::memset(text, 0, sizeof text);
    // Copying at most 79 characters into the zeroed buffer keeps the terminator.
    std::strncpy(text, title.c_str(), sizeof text - 1);
    printstring(linesboxleft + 8, listtop + 6, 15);
    for (int r = 0; r < rowsshown && first + r < int(rows.size()); ++r) {
        std::memset(text, 0, sizeof text);
        std::strncpy(text, rows[std::size_t(first + r)].text.c_str(), sizeof text - 1);
        printstring(linesboxleft + 8, listtop + 18 + 10 * r, 15);
    }
    transfer();
}

} // namespace

void showchangelist()
{
    const std::vector<changeline> list = markedchanges();
    if (list.empty()) {
        messagebox(showchanges == 1 ? "Nothing changed." : "No changes marked (W).");
        draw();
        return;
    }
    std::vector<listrow> rows;
    for (std::size_t i = 0; i < list.size(); ++i)
        for (const std::string& row : wraplines(list[i].text, linesboxcolumns))
            rows.push_back({row, int(i)});
    // The furthest first row: 25 rows give 10, and a list that fits gives 0, so it cannot scroll.
    const int last = std::max(0, int(rows.size()) - rowsshown);
    int first = 0;
    int chosen = -1;
    for (;;) {
        drawlist(rows, first, int(list.size()));
        int buttons = 0;
        // Cleared before each wait, or the last key would count again.
        input = 0;
        mbutton1 = 0;
        while (input == 0 && mbutton1 == 0) {
            scankey();
            pcmousestate(&mousex, &mousey, &buttons);
            mbutton1 = buttons & 1;
            forgetwheel();
        }
        if (mbutton1 != 0) {
            while ((buttons & 1) != 0) // acts at the release, as the toolbar does
                pcmousestate(&mousex, &mousey, &buttons);
            // Row 47 gives (47 - 18) / 10 = 2, the third row shown. Division rounds toward zero,
            // so a click on the title would also give 0; the test of mousey below keeps it out.
            const int x = mousex / 2, r = (mousey - listtop - 18) / 10;
            if (x >= linesboxleft && x < linesboxleft + linesboxwidth && mousey >= listtop + 18 &&
                r < rowsshown && first + r < int(rows.size()))
                chosen = rows[std::size_t(first + r)].change;
            break;
        }
        const int step = input == scanup     ? -1
                         : input == scandown ? 1
                         : input == scanpgup ? -rowsshown
                         : input == scanpgdn ? rowsshown
                                             : 0;
        // Any key that does not scroll closes the list with nothing chosen.
        if (step == 0)
            break;
        first = std::clamp(first + step, 0, last);
    }
    // The closing key or click is used up here, so it is not left set for whatever reads these
    // next.
    input = 0;
    mbutton1 = 0;
    // A successful gotochange has already redrawn the map; in the other cases draw must remove the
    // box.
    if (chosen < 0 || !gotochange(chosen))
        draw();
}
