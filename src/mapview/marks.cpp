// marks.cpp: the marks of what changed since an earlier board, drawn over the map and under
// the pieces: a line from where a moved piece stood, a frame around a new one, a see-through
// ghost of one that is gone. Under the pieces, so that no mark ever hides a piece.
//
// A line takes the colour of its piece's own body and an edge that stands out from it (black
// for a light colour, white for a dark one), so it reads on light land, dark sea and every
// nation's ground alike, on both world pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "mapview/mapview.h"
#include "model/changes.h"
#include "model/gamelog.h"
#include "model/pieces.h"
#include "model/state.h"
#include "screen/atload.h"
#include "screen/screen.h"
#include "screen/text.h"

int showchanges;
int marksfollowboard;
piecestable earlierboard;
piecestable markedboard;
int marksbylog;
uint8_t sameslot[maxnoofsprites];
long markedgeneration;
slotchange boardchanges[maxnoofsprites];
char notice[noticesize];
int noticex;
int noticey;

void resetmarks()
{
    showchanges = 0;
    marksfollowboard = 1;
    std::memset(&earlierboard, 0, sizeof earlierboard);
    std::memset(&markedboard, 0, sizeof markedboard);
    marksbylog = 0;
    std::memset(sameslot, 0, sizeof sameslot);
    markedgeneration = -1;
    std::memset(boardchanges, 0, sizeof boardchanges);
    std::memset(notice, 0, sizeof notice);
    noticex = 0;
    noticey = 0;
}

namespace {

const atload initialmarks(resetmarks);

constexpr uint8_t black = 0;
constexpr uint8_t white = 15; // frames, and the edge of a dark line
constexpr int screenw = 320, screenh = 200;

void outlinerect(int x0, int y0, int x1, int y1, uint8_t colour)
{
    for (int x = x0; x <= x1; ++x) {
        plot(x, y0, colour);
        plot(x, y1, colour);
    }
    for (int y = y0; y <= y1; ++y) {
        plot(x0, y, colour);
        plot(x1, y, colour);
    }
}

// Cuts the segment to the screen and a few pixels around it (Liang-Barsky): a piece that
// moved from far outside the view gives a line of a few hundred points, never one of the
// thousands its ends lie apart at magnification 10. False when none of it is on the screen.
bool clipsegment(int& x0, int& y0, int& x1, int& y1)
{
    const double lo[2] = {-4, -4}, hi[2] = {screenw + 3, screenh + 3};
    const double p[2] = {double(x0), double(y0)}, d[2] = {double(x1 - x0), double(y1 - y0)};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (p[k] < lo[k] || p[k] > hi[k])
                return false;
            continue;
        }
        double a = (lo[k] - p[k]) / d[k], b = (hi[k] - p[k]) / d[k];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    x1 = int(p[0] + t1 * d[0]);
    y1 = int(p[1] + t1 * d[1]);
    x0 = int(p[0] + t0 * d[0]);
    y0 = int(p[1] + t0 * d[1]);
    return true;
}

// Each point of the line from (x0, y0) to (x1, y1), in order.
template <class F>
void forline(int x0, int y0, int x1, int y1, F f)
{
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        f(x0, y0);
        if (x0 == x1 && y0 == y1)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// How light a colour of the palette looks, 0..63 (its green counts most).
int lightness(uint8_t colour)
{
    const uint8_t* rgb = &palette[3 * colour];
    return ((rgb[0] & 63) * 3 + (rgb[1] & 63) * 6 + (rgb[2] & 63)) / 10;
}

// The parts of a piece's sprite: its outline (the colour of its border cells), its body (the
// colour most of the rest has) and its symbol (everything else, which shows its kind). Found
// from the art itself, so the marks follow whatever colours the data set gives the pieces.
struct spriteparts {
    int outline = -1, body = -1;
};
spriteparts partsof(int type)
{
    spriteparts p;
    const spritesize size = drawnsize(type);
    const int w = size.w, h = size.h;
    if (w == 0 || h == 0)
        return p;
    p.outline = spritetable[type][0][0];
    int count[256] = {};
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int cell = spritetable[type][r][c];
            if (cell != -1 && cell != p.outline)
                ++count[cell & 255];
        }
    const int* most = std::max_element(count, count + 256);
    p.body = *most > 0 ? int(most - count) : p.outline;
    return p;
}

// The colour of a moved piece's line: its body's, or white for a type that has no sprite.
uint8_t linecolour(int type)
{
    const int body = partsof(type).body;
    return body >= 0 ? uint8_t(body) : white;
}

uint8_t edgeof(uint8_t colour)
{
    return lightness(colour) < 24 ? white : black;
}

// Where the view draws a piece and whether it does, as drawsprites decides it.
struct onscreen {
    int x, y;   // the top-left pixel of its sprite
    bool drawn; // its point lies in the piece window
};
onscreen placeof(int px, int py, int m)
{
    return {(px - mapx) * m, (py - mapy) * m, inpiecewindow(px, py, m)};
}

// How much wider than a pixel the marks of a move, the frames of new pieces and the dots
// around ghosts are drawn either side at magnification m: where the pieces stand far apart
// (4 and up) they stay clear of the pieces and still read on a phone's screen, where a
// picture point is smaller.
int markweight(int m)
{
    return m >= 6 ? 2 : m >= 4 ? 1 : 0;
}

// The piece as it was, seen through: its symbol (so its kind) whole, with a rim of its body
// around the symbol, the rest of the body and the outline on every other pixel, the ground
// showing between. It reads as the piece, and plainly not as one standing there.
void drawghost(int x, int y, int type)
{
    const spritesize size = drawnsize(type);
    const int w = size.w, h = size.h;
    if (w == 0 || h == 0)
        return;
    const spriteparts parts = partsof(type);
    auto cellat = [&](int r, int c) {
        return r >= 0 && r < h && c >= 0 && c < w ? spritetable[type][r][c] : -1;
    };
    auto symbol = [&](int r, int c) {
        const int cell = cellat(r, c);
        return cell != -1 && cell != parts.outline && cell != parts.body;
    };
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int cell = cellat(r, c);
            if (cell == -1)
                continue;
            const bool whole = symbol(r, c) || (cell == parts.body && (symbol(r - 1, c) || symbol(r + 1, c) ||
                                                                       symbol(r, c - 1) || symbol(r, c + 1)));
            if (whole || ((x + c + y + r) & 1) == 0)
                plot(x + c, y + r, uint8_t(cell));
        }
    // Its place edged in dots of the colour that stands out from its body, a pixel clear of
    // it: a dark ghost on grey land, or one half under the pieces standing there, still shows
    // where it was, and dots never read as a new piece's frame.
    const uint8_t edge = edgeof(uint8_t(parts.body));
    for (int ring = 0; ring <= markweight(magnification); ++ring) {
        const int x0 = x - 2 - ring, y0 = y - 2 - ring, x1 = x + w + 1 + ring, y1 = y + h + 1 + ring;
        for (int px = x0; px <= x1; ++px)
            for (const int py : {y0, y1})
                if (((px + py) & 1) == 0)
                    plot(px, py, edge);
        for (int py = y0 + 1; py < y1; ++py)
            for (const int px : {x0, x1})
                if (((px + py) & 1) == 0)
                    plot(px, py, edge);
    }
}

// A line from (x0, y0) to (x1, y1), r pixels either side of its middle.
void thickline(int x0, int y0, int x1, int y1, int r, uint8_t colour)
{
    if (!clipsegment(x0, y0, x1, y1))
        return;
    forline(x0, y0, x1, y1, [&](int x, int y) { fillrect(x - r, y - r, x + r, y + r, colour); });
}

// The line of a moved piece at magnification 2 and up, from the middle of where it stood to
// the middle of where it stands (under the piece), and a square on the earlier point. Drawn
// in two passes, the edges of every line first, so that crossing lines keep their colours.
void drawmove(int i, int m, bool edge)
{
    const int type = markedboard.object[i];
    const spritesize size = drawnsize(type);
    const int w = size.w, h = size.h;
    const onscreen was = placeof(earlierboard.spritex[i], earlierboard.spritey[i], m);
    const onscreen is = placeof(markedboard.spritex[i], markedboard.spritey[i], m);
    const int x0 = was.x + w / 2, y0 = was.y + h / 2, x1 = is.x + w / 2, y1 = is.y + h / 2;
    const uint8_t colour = linecolour(type);
    const int k = markweight(m);
    if (edge) {
        thickline(x0, y0, x1, y1, 1 + k, edgeof(colour));
        fillrect(x0 - 3 - k, y0 - 3 - k, x0 + 3 + k, y0 + 3 + k, edgeof(colour));
    } else {
        thickline(x0, y0, x1, y1, k, colour);
        fillrect(x0 - 2 - k, y0 - 2 - k, x0 + 2 + k, y0 + 2 + k, colour);
        fillrect(x0 - k / 2, y0 - k / 2, x0 + k / 2, y0 + k / 2, edgeof(colour));
    }
}

// At magnification 1 the pieces of a busy area cover it whole, so the moves are shown over
// them, and few: the moves of one nation from one area to another are one arrow, from where
// those pieces stood on the whole to where they stand, with a dot at its start; a piece set
// straight within its area has none. Each arrow is a pixel wide in its edge colour (a light
// one a pixel more in white), so it crosses a piece by three rows (five) at most and leaves
// it plain to see.
void drawmovesatone()
{
    struct run {
        long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int count = 0, type = 0;
    };
    std::map<std::tuple<int, int, int>, run> runs; // (nation, earlier area, later area)
    for (int i = 0; i < maxnoofsprites; ++i) {
        if (!boardchanges[i].moved)
            continue;
        const int type = markedboard.object[i];
        const spritesize size = drawnsize(type);
        const int w = size.w, h = size.h;
        const int from = areaat(earlierboard.spritex[i], earlierboard.spritey[i]);
        const int to = areaat(markedboard.spritex[i], markedboard.spritey[i]);
        if (from == to)
            continue; // a piece set straight within its area: shown from magnification 2 up
        run& r = runs[{piecenation(type), from, to}];
        r.x0 += earlierboard.spritex[i] - mapx + w / 2;
        r.y0 += earlierboard.spritey[i] - mapy + h / 2;
        r.x1 += markedboard.spritex[i] - mapx + w / 2;
        r.y1 += markedboard.spritey[i] - mapy + h / 2;
        r.type = type;
        ++r.count;
    }
    // Three passes: a light arrow's black edge alone would read as one more of the pieces it
    // crosses, drawn as they are in its body's colour and black (Japan's yellow), so a light
    // arrow is edged once more, in white, outside the black.
    for (const int width : {2, 1, 0})
        for (const auto& [key, r] : runs) {
            const int x0 = int(r.x0 / r.count), y0 = int(r.y0 / r.count);
            const int x1 = int(r.x1 / r.count), y1 = int(r.y1 / r.count);
            const uint8_t body = linecolour(r.type);
            if (width == 2 && edgeof(body) != black)
                continue;
            const uint8_t colour = width == 2 ? white : width == 1 ? edgeof(body) : body;
            thickline(x0, y0, x1, y1, width, colour);
            fillrect(x0 - 1 - width, y0 - 1 - width, x0 + 1 + width, y0 + 1 + width, colour);
            // The head, so that a short line still says which way it went.
            const double dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
            if (length < 4)
                continue;
            const double ux = dx / length, uy = dy / length;
            for (const int side : {-1, 1})
                thickline(x1, y1, int(std::lround(x1 - 3 * ux + 2 * side * uy)),
                          int(std::lround(y1 - 3 * uy - 2 * side * ux)), width, colour);
        }
}

// A white frame, edged in black inside and out, a pixel clear of the piece's sprite: whole
// under the pieces (over is false); over them, its white line alone, so that a new piece in
// a stack is framed plainly and its neighbours lose a pixel's line at most.
void drawframe(int i, int m, bool over)
{
    const int type = markedboard.object[i];
    const onscreen is = placeof(markedboard.spritex[i], markedboard.spritey[i], m);
    if (!is.drawn || markedboard.spriteon[i] == 0)
        return;
    const spritesize size = drawnsize(type);
    const int x1 = is.x + size.w, y1 = is.y + size.h, k = markweight(m);
    if (!over) {
        outlinerect(is.x - 3 - k, is.y - 3 - k, x1 + 2 + k, y1 + 2 + k, black);
        outlinerect(is.x - 1, is.y - 1, x1, y1, black);
    }
    for (int ring = 0; ring <= k; ++ring)
        outlinerect(is.x - 2 - ring, is.y - 2 - ring, x1 + 1 + ring, y1 + 1 + ring, white);
}

// A change out of view is pointed to at the edge of the view: a small wedge where the way
// from the middle of the view to the change leaves it, its tip towards the change, in the
// piece's colour and edged as its line is. Over the pieces, so that it is never hidden.
constexpr int viewbottom = 179; // the last row of the map above the toolbar

void drawpointer(int sx, int sy, int type)
{
    const double cx = screenw / 2.0, cy = (viewbottom + 1) / 2.0, dx = sx - cx, dy = sy - cy;
    // Where the way leaves the view, held a few pixels inside it.
    const double t = std::min(std::abs(dx) > 0 ? (cx - 4) / std::abs(dx) : 1e9,
                              std::abs(dy) > 0 ? (cy - 4) / std::abs(dy) : 1e9);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 1 || t >= 1)
        return;
    const double tipx = cx + dx * t, tipy = cy + dy * t, ux = dx / length, uy = dy / length;
    const uint8_t body = linecolour(type);
    for (const bool edge : {true, false}) {
        const uint8_t colour = edge ? edgeof(body) : body;
        const int width = edge ? 1 : 0;
        // The wedge: lines from its tip back along the way, fanned out to a base 8 pixels wide.
        for (int across = -4; across <= 4; ++across)
            thickline(int(std::lround(tipx)), int(std::lround(tipy)),
                      int(std::lround(tipx - 7 * ux + across * uy)),
                      int(std::lround(tipy - 7 * uy - across * ux)), width, colour);
    }
}

void drawpointers(int m)
{
    for (int i = 0; i < maxnoofsprites; ++i) {
        const slotchange& c = boardchanges[i];
        if (!c.moved && !c.added && !c.gone)
            continue;
        const piecestable& board = c.gone && !c.added ? earlierboard : markedboard;
        const int type = board.object[i];
        const onscreen at = placeof(board.spritex[i], board.spritey[i], m);
        if (at.drawn)
            continue;
        const spritesize size = drawnsize(type);
        drawpointer(at.x + size.w / 2, at.y + size.h / 2, type);
    }
}

} // namespace

void followmarks()
{
    marksbylog = followlogfrom(boardlog, earlierboard, sameslot) ? 1 : 0;
    markedgeneration = boardlog.generation;
}

void drawchanges()
{
    const int m = magnification;
    if (marksfollowboard == 1) {
        takeboard(markedboard);
        if (markedgeneration != boardlog.generation)
            followmarks(); // a step since: the log tells which piece is which again
    }
    compareboards(earlierboard, markedboard, boardchanges, marksbylog == 1 ? sameslot : nullptr);
    for (int i = 0; i < maxnoofsprites; ++i)
        if (boardchanges[i].gone) {
            const onscreen was = placeof(earlierboard.spritex[i], earlierboard.spritey[i], m);
            if (was.drawn)
                drawghost(was.x, was.y, earlierboard.object[i]);
        }
    if (m > 1)
        for (const bool edge : {true, false})
            for (int i = 0; i < maxnoofsprites; ++i)
                if (boardchanges[i].moved)
                    drawmove(i, m, edge);
    for (int i = 0; i < maxnoofsprites; ++i)
        if (boardchanges[i].added)
            drawframe(i, m, false);
}

void drawchangesover()
{
    const int m = magnification;
    if (m == 1)
        drawmovesatone();
    for (int i = 0; i < maxnoofsprites; ++i)
        if (boardchanges[i].added)
            drawframe(i, m, true);
    if (m > 1)
        drawpointers(m);
}

void drawnewpiecesover()
{
    const int m = magnification;
    for (int i = 0; i < maxnoofsprites; ++i) {
        if (!boardchanges[i].added || markedboard.spriteon[i] == 0)
            continue;
        const onscreen is = placeof(markedboard.spritex[i], markedboard.spritey[i], m);
        if (!is.drawn)
            continue;
        drawasprite(is.x, is.y, markedboard.object[i]);
        drawframe(i, m, true);
    }
}

void drawchangecounts(int area)
{
    const areachanges c = countareachanges(area, earlierboard, markedboard, boardchanges);
    std::snprintf(text, sizeof text, "In %d Out %d New %d Gone %d", c.movedin, c.movedout, c.added, c.gone);
    const int width = 8 * int(std::strlen(text)) + 2;
    printbox(0, 10, width, 20);
    printstring(1, 11, 128);
    uint8_t* const video = screen;
    for (int y = 10; y < 20; ++y)
        std::memcpy(video + y * 320, screensafe + y * 320, width);
}

// A row holds 39 characters; a longer notice goes on in further rows, each broken at a space.
void drawnotice()
{
    constexpr int rowchars = 39, maxrows = 4;
    std::string rest(notice, strnlen(notice, sizeof notice));
    std::string rows[maxrows];
    int n = 0;
    while (!rest.empty() && n < maxrows) {
        std::size_t cut = rest.size();
        if (cut > rowchars) {
            cut = rest.rfind(' ', rowchars);
            if (cut == std::string::npos || cut == 0)
                cut = rowchars;
        }
        rows[n++] = rest.substr(0, cut);
        rest.erase(0, cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
    }
    std::size_t longest = 0;
    for (int r = 0; r < n; ++r)
        longest = std::max(longest, rows[r].size());
    const int width = std::min(8 * int(longest) + 2, screenw);
    const int height = 10 * std::max(n, 1);
    printbox(0, 0, width, height);
    for (int r = 0; r < n; ++r) {
        std::memset(text, 0, sizeof text);
        std::strncpy(text, rows[r].c_str(), sizeof text - 1);
        printstring(1, 1 + 10 * r, 128);
    }
    uint8_t* const video = screen;
    for (int y = 0; y < height; ++y)
        std::memcpy(video + y * 320, screensafe + y * 320, width);
}
