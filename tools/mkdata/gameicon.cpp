// gameicon.cpp: the game files' icon, a sheet with the board's art on it.
#include "gameicon.h"

#include <algorithm>

#include "iconart.h"
#include "svg.h"

namespace {

constexpr int ukinfantry = 1; // the counter on the sheet
constexpr int svgsize = 256;  // the scalable icon's own size

// The sheet's colours: paper, its outline, the turned-down corner.
constexpr uint8_t paper[3] = {244, 241, 232}, outline[3] = {60, 60, 60}, fold[3] = {208, 203, 188};

// Where everything lies at a size: the sheet, its corner, the art's square box.
struct sheetplan {
    int left, top, right, bottom; // the sheet, right and bottom exclusive
    int corner;                   // the turned-down corner's side
    int line;                     // the outline's width
    int artx, arty, art;          // the art's box, a square
    int mapzoom, piecezoom;       // piecezoom 0: no room for the counter
};

sheetplan planfor(int size, const datasetparts& parts)
{
    sheetplan p{};
    p.left = size * 5 / 32;
    p.right = size - p.left;
    p.top = std::max(1, size / 16);
    p.bottom = size - p.top;
    p.corner = size * 3 / 16;
    p.line = std::max(1, size / 64);
    const int margin = std::max(1, size / 16);
    const int w = p.right - p.left - 2 * margin, h = p.bottom - p.top - p.corner - 2 * margin;
    p.art = std::min(w, h);
    p.artx = p.left + (p.right - p.left - p.art) / 2;
    p.arty = p.bottom - margin - p.art;
    p.mapzoom = std::max(1, size / 64);
    int sw = 0, sh = 0;
    spritedrawnsize(parts.sheet, ukinfantry, sw, sh);
    p.piecezoom = std::max(sw, sh) > 0 ? p.art * 2 / 3 / std::max(sw, sh) : 0;
    return p;
}

// On the sheet (the corner cut off along its diagonal)? In the turned-down corner?
bool onsheet(const sheetplan& p, int x, int y)
{
    return x >= p.left && x < p.right && y >= p.top && y < p.bottom && x - (p.right - p.corner) < y - p.top;
}

bool infold(const sheetplan& p, int x, int y)
{
    return onsheet(p, x, y) && x >= p.right - p.corner && y < p.top + p.corner;
}

// The art: the map in its box, a thin dark frame, the counter standing in the middle.
void drawart(iconcanvas& c, const datasetparts& parts, const sheetplan& p)
{
    drawiconmap(c, parts, p.artx, p.arty, p.art, p.art, p.mapzoom);
    for (int i = 0; i < p.art; ++i) {
        c.putrgb(p.artx + i, p.arty, outline[0], outline[1], outline[2]);
        c.putrgb(p.artx + i, p.arty + p.art - 1, outline[0], outline[1], outline[2]);
        c.putrgb(p.artx, p.arty + i, outline[0], outline[1], outline[2]);
        c.putrgb(p.artx + p.art - 1, p.arty + i, outline[0], outline[1], outline[2]);
    }
    if (p.piecezoom == 0)
        return;
    int sw = 0, sh = 0;
    spritedrawnsize(parts.sheet, ukinfantry, sw, sh);
    drawiconsprite(c, parts, ukinfantry, p.artx + (p.art - sw * p.piecezoom) / 2,
                   p.arty + (p.art - sh * p.piecezoom) / 2, p.piecezoom);
}

std::string number(int n)
{
    return std::to_string(n);
}

} // namespace

std::vector<uint8_t> drawgameicon(int size, const datasetparts& parts)
{
    const sheetplan p = planfor(size, parts);
    iconcanvas c(size, parts);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!onsheet(p, x, y))
                continue;
            bool edge = false;
            for (int d = 1; d <= p.line && !edge; ++d)
                edge = !onsheet(p, x - d, y) || !onsheet(p, x + d, y) || !onsheet(p, x, y - d) ||
                       !onsheet(p, x, y + d);
            // The fold's own edges: along the diagonal and where it meets the sheet below and left.
            const bool foldedge =
                infold(p, x, y) && (x < p.right - p.corner + p.line || y >= p.top + p.corner - p.line);
            const uint8_t* rgb = edge || foldedge ? outline : infold(p, x, y) ? fold : paper;
            c.putrgb(x, y, rgb[0], rgb[1], rgb[2]);
        }
    drawart(c, parts, p);
    return c.rgba;
}

std::string gameiconsvg(const datasetparts& parts)
{
    const sheetplan p = planfor(svgsize, parts);
    iconcanvas art(svgsize, parts);
    drawart(art, parts, p);
    const std::string s = number(svgsize), lw = number(p.line);
    const int cx = p.right - p.corner, cy = p.top + p.corner;
    auto rgb = [](const uint8_t* c) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c[0], c[1], c[2]);
        return std::string(hex);
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- Made by mkdata (its icons) from the board's art: a game file of kxboard. -->\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s + " " + s + "\">\n<path fill=\"" + rgb(paper) +
           "\" stroke=\"" + rgb(outline) + "\" stroke-width=\"" + lw + "\" stroke-linejoin=\"round\" d=\"M" +
           number(p.left) + " " + number(p.top) + "H" + number(cx) + "L" + number(p.right) + " " +
           number(cy) + "V" + number(p.bottom) + "H" + number(p.left) + "z\"/>\n<path fill=\"" + rgb(fold) +
           "\" stroke=\"" + rgb(outline) + "\" stroke-width=\"" + lw + "\" stroke-linejoin=\"round\" d=\"M" +
           number(cx) + " " + number(p.top) + "V" + number(cy) + "H" + number(p.right) +
           "z\"/>\n<g shape-rendering=\"crispEdges\">\n" + svgpixels(art.rgba, svgsize, svgsize) +
           "</g>\n</svg>\n";
}
