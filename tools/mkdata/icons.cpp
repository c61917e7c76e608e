// icons.cpp: the program's icon at each size, and the window icon compiled into kxboard.
#include "icons.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "palette.h"
#include "pictures.h"

namespace {

// The counters of the icon: a UK infantry, a German armor and a Russian infantry, as the
// sprite numbers (nation - 1) * 8 + kind.
constexpr int ukinfantry = 1, germanarmor = 10, russianinfantry = 25;

// The map point the icon's map is centred on: the Channel, between Britain and France.
constexpr int centrex = 84, centrey = 38;

// How each size is laid out: the map's magnification, the counters' magnification, and
// how many counters stand on it (the largest sizes have room for a small stack).
struct layout {
    int size, mapzoom, piecezoom, pieces;
};
constexpr layout layouts[] = {
    {16, 1, 1, 1}, {32, 1, 2, 1}, {48, 2, 3, 1}, {64, 2, 3, 2}, {128, 4, 5, 3}, {256, 8, 9, 3},
};

layout layoutfor(int size)
{
    for (const layout& l : layouts)
        if (l.size == size)
            return l;
    return {size, std::max(1, size / 32), std::max(1, size / 24), size >= 64 ? 2 : 1};
}

struct canvas {
    int size;
    std::vector<uint8_t> rgba;
    uint8_t rgb8[768];

    void put(int x, int y, int colour)
    {
        if (x < 0 || y < 0 || x >= size || y >= size)
            return;
        uint8_t* p = &rgba[size_t(y * size + x) * 4];
        p[0] = rgb8[colour * 3], p[1] = rgb8[colour * 3 + 1], p[2] = rgb8[colour * 3 + 2], p[3] = 255;
    }
};

// The drawn part of a sprite at a whole magnification, its top left corner at (x, y).
void drawsprite(canvas& c, const spritesheet& sheet, int s, int x, int y, int zoom)
{
    int w = 0, h = 0;
    spritedrawnsize(sheet, s, w, h);
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k)
            if (int v = sheet.cells[s][r][k]; v >= 0)
                for (int dy = 0; dy < zoom; ++dy)
                    for (int dx = 0; dx < zoom; ++dx)
                        c.put(x + k * zoom + dx, y + r * zoom + dy, v);
}

// Inside the rounded square? Corners of radius size/8 (none at 16, where a pixel each is cut).
bool inside(int x, int y, int size)
{
    int r = size <= 16 ? 1 : size / 8;
    int cx = x < r ? r : x >= size - r ? size - r - 1 : x;
    int cy = y < r ? r : y >= size - r ? size - r - 1 : y;
    if (cx == x || cy == y)
        return true;
    int dx = 2 * (x - cx) + (x < cx ? 1 : -1), dy = 2 * (y - cy) + (y < cy ? 1 : -1);
    return dx * dx + dy * dy <= 4 * r * r;
}

bool writewindowicon(const std::string& path, const std::vector<uint8_t>& rgba)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f, "// Made by mkdata --icons from the board's art: the window's icon, %dx%d RGBA.\n",
                 windowiconsize, windowiconsize);
    std::fprintf(f, "#include \"platform/sdl/windowicon.h\"\n\n");
    std::fprintf(f, "const unsigned char windowicon[%d] = {\n", windowiconsize * windowiconsize * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        std::fprintf(f, "%s%u,%s", i % 16 == 0 ? "    " : "", rgba[i], i % 16 == 15 ? "\n" : "");
    std::fprintf(f, "};\n");
    return std::fclose(f) == 0;
}

} // namespace

std::vector<uint8_t> drawicon(int size, const datasetparts& parts)
{
    const layout l = layoutfor(size);
    canvas c{size, std::vector<uint8_t>(size_t(size * size) * 4, 0), {}};
    palettergb8(parts.palette, c.rgb8);

    // The map, whole picture points of the soft world picture, centred on the Channel.
    const int span = (size + l.mapzoom - 1) / l.mapzoom;
    const int left = centrex - span / 2, top = centrey - span / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int px = std::clamp(left + x / l.mapzoom, 0, 319), py = std::clamp(top + y / l.mapzoom, 0, 199);
            c.put(x, y, parts.world.blur[py * 320 + px]);
        }

    // The counters, a stack stepping down to the right, centred as a whole.
    const int stack[] = {germanarmor, ukinfantry, russianinfantry};
    int w = 0, h = 0;
    spritedrawnsize(parts.sheet, ukinfantry, w, h);
    const int step = (w * l.piecezoom) / 2;
    const int extent = w * l.piecezoom + step * (l.pieces - 1);
    const int x0 = (size - extent) / 2, y0 = (size - (h * l.piecezoom + step * (l.pieces - 1))) / 2;
    for (int i = 0; i < l.pieces; ++i)
        drawsprite(c, parts.sheet, stack[l.pieces == 1 ? 1 : i], x0 + i * step, y0 + i * step, l.piecezoom);

    // A dark frame of a whole pixel width, and clear corners.
    const int frame = std::max(1, size / 48);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &c.rgba[size_t(y * size + x) * 4];
            if (!inside(x, y, size)) {
                p[0] = p[1] = p[2] = p[3] = 0;
            } else {
                bool edge = false;
                for (int d = 1; d <= frame && !edge; ++d)
                    edge = !inside(x - d, y, size) || !inside(x + d, y, size) || !inside(x, y - d, size) ||
                           !inside(x, y + d, size) || x < d || y < d || x >= size - d || y >= size - d;
                if (edge)
                    p[0] = p[1] = p[2] = 0, p[3] = 255;
            }
        }
    return c.rgba;
}

bool writeicons(const std::string& dir, const std::string& cpp, const datasetparts& parts)
{
    for (int size : iconsizes) {
        std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec || !writepngrgba(folder + "/kxboard.png", drawicon(size, parts).data(), size, size)) {
            std::fprintf(stderr, "mkdata: cannot write %s/kxboard.png\n", folder.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(cpp).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    if (ec || !writewindowicon(cpp, drawicon(windowiconsize, parts))) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", cpp.c_str());
        return false;
    }
    return true;
}
