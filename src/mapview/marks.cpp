// marks.cpp: the marks of what changed since an earlier board, drawn over the pieces: a line
// from where a moved piece stood, a frame around a new one, a dimmed ghost of one that is gone.
//
// Every mark is edged in black, so it reads on light land, dark sea and the pieces of every
// nation alike, on both world pictures.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "mapview/mapview.h"
#include "model/changes.h"
#include "model/state.h"
#include "screen/screen.h"
#include "screen/text.h"

int showchanges;
piecestable earlierboard;
piecestable markedboard;
slotchange boardchanges[maxnoofsprites];
char notice[48];
int noticex, noticey;

namespace {

constexpr uint8_t edgecolour = 0;   // black
constexpr uint8_t framecolour = 15; // white: frames, and the lines of pieces of no nation
constexpr int screenw = 320, screenh = 200;

void plot(int x, int y, uint8_t colour)
{
    if (x >= 0 && x < screenw && y >= 0 && y < screenh)
        screensafe[y * screenw + x] = colour;
}

void fillrect(int x0, int y0, int x1, int y1, uint8_t colour)
{
    for (int y = std::max(y0, 0); y <= std::min(y1, screenh - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, screenw - 1); ++x)
            screensafe[y * screenw + x] = colour;
}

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

int spritew(int type)
{
    return type >= 0 && type < spritecount ? spritesizex[type] : 0;
}
int spriteh(int type)
{
    return type >= 0 && type < spritecount ? spritesizey[type] : 0;
}

uint8_t nationcolour(int type)
{
    const int n = piecenation(type);
    return n >= 1 && n <= 5 ? uint8_t(nationalcolor[n]) : framecolour;
}

// Where the view draws a piece and whether it does, as drawsprites decides it.
struct onscreen {
    int x, y;   // the top-left pixel of its sprite
    bool drawn; // its point lies in the piece window
};
onscreen placeof(int px, int py, int m)
{
    return {(px - mapx) * m, (py - mapy) * m,
            mapx < px && px < mapx + 310 / m && mapy < py && py < mapy + 190 / m};
}

// The sprite on every other pixel, black between: the piece as it was, plainly not a piece.
void drawghost(int x, int y, int type)
{
    if (type < 0 || type >= spritecount)
        return;
    for (int r = 0; r < spriteh(type); ++r)
        for (int c = 0; c < spritew(type); ++c) {
            const int cell = spritetable[type][r][c];
            if (cell != -1)
                plot(x + c, y + r, ((x + c + y + r) & 1) != 0 ? edgecolour : uint8_t(cell));
        }
}

// The line of a moved piece, from the middle of where it stood to the middle of where it
// stands, left out over the piece itself so that the piece stays plain to see; the earlier
// point gets a square. Drawn in two passes: the black edge of every line first, so that
// crossing lines keep their colours.
void drawmove(int i, int m, bool edge)
{
    const int type = markedboard.object[i];
    const int w = spritew(type), h = spriteh(type);
    const onscreen was = placeof(earlierboard.spritex[i], earlierboard.spritey[i], m);
    const onscreen is = placeof(markedboard.spritex[i], markedboard.spritey[i], m);
    int x0 = was.x + w / 2, y0 = was.y + h / 2, x1 = is.x + w / 2, y1 = is.y + h / 2;
    const bool piecethere = is.drawn && markedboard.spriteon[i] == 1;
    const uint8_t colour = edge ? edgecolour : nationcolour(type);
    const int r = edge ? 1 : 0;
    auto onpiece = [&](int x, int y) {
        return piecethere && x >= is.x && x < is.x + w && y >= is.y && y < is.y + h;
    };
    if (clipsegment(x0, y0, x1, y1))
        forline(x0, y0, x1, y1, [&](int x, int y) {
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (!onpiece(x + dx, y + dy))
                        plot(x + dx, y + dy, colour);
        });
    const int cx = was.x + w / 2, cy = was.y + h / 2;
    if (edge)
        fillrect(cx - 3, cy - 3, cx + 3, cy + 3, edgecolour);
    else {
        fillrect(cx - 2, cy - 2, cx + 2, cy + 2, colour);
        plot(cx, cy, edgecolour);
    }
}

// A white frame, edged in black inside and out, a pixel clear of the piece's sprite.
void drawframe(int i, int m)
{
    const int type = markedboard.object[i];
    const onscreen is = placeof(markedboard.spritex[i], markedboard.spritey[i], m);
    if (!is.drawn || markedboard.spriteon[i] != 1)
        return;
    const int x1 = is.x + spritew(type), y1 = is.y + spriteh(type);
    outlinerect(is.x - 3, is.y - 3, x1 + 2, y1 + 2, edgecolour);
    outlinerect(is.x - 2, is.y - 2, x1 + 1, y1 + 1, framecolour);
    outlinerect(is.x - 1, is.y - 1, x1, y1, edgecolour);
}

} // namespace

void drawchanges()
{
    const int m = std::clamp(magnification, 1, 10);
    takeboard(markedboard);
    compareboards(earlierboard, markedboard, boardchanges);
    for (int i = 0; i < maxnoofsprites; ++i)
        if (boardchanges[i].gone) {
            const onscreen was = placeof(earlierboard.spritex[i], earlierboard.spritey[i], m);
            if (was.drawn)
                drawghost(was.x, was.y, earlierboard.object[i]);
        }
    for (bool edge : {true, false})
        for (int i = 0; i < maxnoofsprites; ++i)
            if (boardchanges[i].moved)
                drawmove(i, m, edge);
    for (int i = 0; i < maxnoofsprites; ++i)
        if (boardchanges[i].added)
            drawframe(i, m);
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

// One row of 39 characters fits the screen; a longer notice (a five-unit marker's name is
// long) goes on in a second row, broken at a space.
void drawnotice()
{
    constexpr int rowchars = 39;
    std::string line(notice, strnlen(notice, sizeof notice));
    std::string second;
    if (line.size() > rowchars) {
        std::size_t cut = line.rfind(' ', rowchars);
        if (cut == std::string::npos || cut == 0)
            cut = rowchars;
        second = line.substr(cut + (line[cut] == ' ' ? 1 : 0));
        line.resize(cut);
    }
    const std::size_t longest = std::max(line.size(), second.size());
    const int width = std::min(8 * int(longest) + 2, screenw);
    const int height = second.empty() ? 10 : 20;
    printbox(0, 0, width, height);
    for (int row = 0; row < 2; ++row) {
        std::memset(text, 0, sizeof text);
        std::strncpy(text, (row == 0 ? line : second).c_str(), sizeof text - 1);
        printstring(1, 1 + 10 * row, 128);
    }
    uint8_t* const video = screen;
    for (int y = 0; y < height; ++y)
        std::memcpy(video + y * 320, screensafe + y * 320, width);
}
