// icons.cpp: the program's icon at each size and as SVG, and the window icon compiled into kxboard.
#include "icons.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "gameicon.h"
#include "iconart.h"
#include "pictures.h"
#include "output.h"
#include "svg.h"
#include "textfile.h"

namespace {

// The counters of the icon: a UK infantry, a German armor and a Russian infantry, as the
// sprite numbers (nation - 1) * 8 + kind.
constexpr int ukinfantry = 1, germanarmor = 10, russianinfantry = 25;

// How each size is laid out: the map's magnification, the counters' magnification, and
// how many counters stand on it (the largest sizes have room for a small stack).
struct layout {
    int size, mapzoom, piecezoom, pieces;
};
constexpr layout layouts[] = {
    {16, 1, 1, 1}, {32, 1, 2, 1}, {48, 2, 3, 1}, {64, 2, 3, 2}, {128, 4, 5, 3}, {256, 8, 9, 3},
};

// The scalable icon is the largest drawn: its pixels are the SVG's rectangles.
constexpr int svgsize = 256;

layout layoutfor(int size)
{
    for (const layout& l : layouts)
        if (l.size == size)
            return l;
    return {size, std::max(1, size / 32), std::max(1, size / 24), size >= 64 ? 2 : 1};
}

// Corners of radius size/8 (none at 16, where a pixel each is cut), and the dark frame's width.
int cornerradius(int size)
{
    return size <= 16 ? 1 : size / 8;
}

int framewidth(int size)
{
    return std::max(1, size / 48);
}

// Inside the rounded square?
bool inside(int x, int y, int size)
{
    int r = cornerradius(size);
    int cx = x < r ? r : x >= size - r ? size - r - 1 : x;
    int cy = y < r ? r : y >= size - r ? size - r - 1 : y;
    if (cx == x || cy == y)
        return true;
    int dx = 2 * (x - cx) + (x < cx ? 1 : -1), dy = 2 * (y - cy) + (y < cy ? 1 : -1);
    return dx * dx + dy * dy <= 4 * r * r;
}

// The map and the counters on it, the whole square.
iconcanvas iconart(int size, const datasetparts& parts)
{
    const layout l = layoutfor(size);
    iconcanvas c(size, parts);
    drawiconmap(c, parts, 0, 0, size, size, l.mapzoom);

    // The counters, a stack stepping down to the right, centred as a whole.
    const int stack[] = {germanarmor, ukinfantry, russianinfantry};
    int w = 0, h = 0;
    spritedrawnsize(parts.sheet, ukinfantry, w, h);
    const int step = (w * l.piecezoom) / 2;
    const int extent = w * l.piecezoom + step * (l.pieces - 1);
    const int x0 = (size - extent) / 2, y0 = (size - (h * l.piecezoom + step * (l.pieces - 1))) / 2;
    for (int i = 0; i < l.pieces; ++i)
        drawiconsprite(c, parts, stack[l.pieces == 1 ? 1 : i], x0 + i * step, y0 + i * step, l.piecezoom);
    return c;
}

// The scalable icon: the art's pixels as rectangles, clipped to the rounded square and framed
// by smooth outlines of the same size as the pixel icons'.
std::string iconsvg(const datasetparts& parts)
{
    const iconcanvas art = iconart(svgsize, parts);
    const int r = cornerradius(svgsize), f = framewidth(svgsize);
    const std::string s = std::to_string(svgsize);
    const std::string half = std::to_string(f / 2) + (f % 2 ? ".5" : "");
    const std::string inner = std::to_string(svgsize - f);
    const std::string innerr = std::to_string(r - f / 2) + (f % 2 ? ".5" : "");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- Made by mkdata (its icons) from the board's art: its pixels as rectangles. -->\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s + " " + s +
           "\">\n"
           "<clipPath id=\"corners\"><rect width=\"" +
           s + "\" height=\"" + s + "\" rx=\"" + std::to_string(r) +
           "\"/></clipPath>\n"
           "<g clip-path=\"url(#corners)\" shape-rendering=\"crispEdges\">\n" +
           svgpixels(art.rgba, svgsize, svgsize) +
           "</g>\n"
           "<rect x=\"" +
           half + "\" y=\"" + half + "\" width=\"" + inner + "\" height=\"" + inner + "\" rx=\"" + innerr +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"" + std::to_string(f) + "\"/>\n</svg>\n";
}

bool writewindowicon(const std::string& path, const std::vector<uint8_t>& rgba)
{
    outputfile output(path);
    std::FILE* f = output.file();
    if (!f)
        return false;
    std::fprintf(f, "// Made by mkdata --icons from the board's art: the window's icon, %dx%d RGBA.\n",
                 windowiconsize, windowiconsize);
    std::fprintf(f, "#include \"platform/sdl/windowicon.h\"\n\n");
    std::fprintf(f, "const unsigned char windowicon[%d] = {\n", windowiconsize * windowiconsize * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        std::fprintf(f, "%s%u,%s", i % 16 == 0 ? "    " : "", rgba[i], i % 16 == 15 ? "\n" : "");
    std::fprintf(f, "};\n");
    return output.close();
}

bool makefolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        std::fprintf(stderr, "mkdata: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
    return !ec;
}

bool writepng(const std::string& path, const std::vector<uint8_t>& rgba, int size)
{
    if (writepngrgba(path, rgba.data(), size, size))
        return true;
    std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

std::vector<uint8_t> drawicon(int size, const datasetparts& parts)
{
    iconcanvas c = iconart(size, parts);

    // A dark frame of a whole pixel width, and clear corners.
    const int frame = framewidth(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!inside(x, y, size)) {
                c.clear(x, y);
                continue;
            }
            bool edge = false;
            for (int d = 1; d <= frame && !edge; ++d)
                edge = !inside(x - d, y, size) || !inside(x + d, y, size) || !inside(x, y - d, size) ||
                       !inside(x, y + d, size) || x < d || y < d || x >= size - d || y >= size - d;
            if (edge)
                c.putrgb(x, y, 0, 0, 0);
        }
    return c.rgba;
}

bool writeicons(const std::string& dir, const std::string& cpp, const datasetparts& parts)
{
    for (int size : iconsizes) {
        const std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size);
        if (!makefolder(folder + "/apps") || !makefolder(folder + "/mimetypes") ||
            !writepng(folder + "/apps/kxboard.png", drawicon(size, parts), size) ||
            !writepng(folder + "/mimetypes/" + gameiconname + ".png", drawgameicon(size, parts), size))
            return false;
    }
    if (!makefolder(dir + "/scalable/apps") || !makefolder(dir + "/scalable/mimetypes") ||
        !writetext(dir + "/scalable/apps/kxboard.svg", iconsvg(parts)) ||
        !writetext(dir + "/scalable/mimetypes/" + gameiconname + ".svg", gameiconsvg(parts)))
        return false;
    std::filesystem::path parent = std::filesystem::path(cpp).parent_path();
    if (!parent.empty() && !makefolder(parent.string()))
        return false;
    if (!writewindowicon(cpp, drawicon(windowiconsize, parts))) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", cpp.c_str());
        return false;
    }
    return true;
}
