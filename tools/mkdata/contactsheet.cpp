// contactsheet.cpp: the pieces on every ground of both world pictures and on the toolbar.
#include "contactsheet.h"

#include <algorithm>

#include "colours.h"
#include "spritesdraw.h"

namespace {

constexpr int W = 320, H = 200;
constexpr int cellw = 18, cellh = 13; // one piece (at most 15 x 9) with a margin of ground
constexpr int labelw = 16 * 8, headh = 11;
constexpr int pieces = 57;

// The grounds a piece stands on: 0 none (a border line), 1..5 a nation's land, 6 land of no
// nation, 7 land of no area, 8 the sea.
constexpr int grounds = 9;
const char* const groundnames[grounds] = {"",   "UK",        "Germany", "Japan", "Russia",
                                          "US", "no nation", "no area", "sea"};

std::vector<uint8_t> groundmap(const worldpictures& world, const worldplan& plan)
{
    int owner[256];
    std::fill(owner, owner + 256, -1);
    for (const planland& a : plan.lands)
        owner[a.area] = a.owner;
    std::vector<uint8_t> patch = patchinterior(world.borders), ground(W * H, 0);
    for (int p = 0; p < W * H; ++p) {
        int b = world.borders[p];
        bool seacolour = world.clear[p] >= colours::searamp && world.clear[p] < colours::searamp + 15;
        if (b >= 144 || (patch[p] && seacolour))
            ground[p] = 8;
        else if (patch[p])
            ground[p] = 7;
        else if (b != 128 && owner[b] >= 0)
            ground[p] = uint8_t(owner[b] == 0 ? 6 : owner[b]);
    }
    return ground;
}

// Top-left corners of `count` cells of ground g, spread over the picture: cells that lie
// mostly on g, the most covered first when g is scarce.
std::vector<int> groundcells(const std::vector<uint8_t>& ground, int g, int count)
{
    std::vector<std::pair<int, int>> scored; // share of the cell on g (of 100), corner
    for (int y = 0; y + cellh <= H; ++y)
        for (int x = 0; x + cellw <= W; ++x) {
            if (ground[(y + cellh / 2) * W + x + cellw / 2] != g)
                continue;
            int on = 0;
            for (int r = 0; r < cellh; ++r)
                for (int c = 0; c < cellw; ++c)
                    on += ground[(y + r) * W + x + c] == g;
            scored.push_back({on * 100 / (cellw * cellh), y * W + x});
        }
    std::vector<int> corners;
    for (int share = 80; share >= 0 && corners.empty(); share -= 20)
        for (auto [s, at] : scored)
            if (s >= share)
                corners.push_back(at);
    if (corners.empty())
        return corners;
    std::vector<int> picked;
    for (int k = 0; k < count; ++k)
        picked.push_back(corners[size_t(k) * corners.size() / size_t(count)]);
    return picked;
}

void text(const fontbitmaps& font, contactsheet& out, int x, int y, int colour, const std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 8; ++k) {
                int px = x + int(i) * 8 + k, py = y + r;
                if ((font.glyphs[s[i] & 127][r] & (0x80 >> k)) && px < out.width && py < out.height)
                    out.pixels[size_t(py * out.width + px)] = uint8_t(colour);
            }
}

} // namespace

void makecontactsheet(const fontbitmaps& font, const spritesheet& sheet, const worldpictures& world,
                      const worldplan& plan, contactsheet& out)
{
    const int rows = 2 * (grounds - 1) + 1;
    out.width = labelw + pieces * cellw;
    out.height = headh + rows * cellh;
    out.pixels.assign(size_t(out.width * out.height), uint8_t(colours::greyramp + 4));
    for (int t = 1; t <= pieces; ++t)
        text(font, out, labelw + (t - 1) * cellw + (t < 10 ? 5 : 1), 1, colours::white, std::to_string(t));

    std::vector<uint8_t> ground = groundmap(world, plan);
    // A cell at (x, y) of the sheet: the ground, then the piece with a margin of one column
    // and two rows, as a piece put down a little way into an area stands.
    std::vector<uint8_t> cell(size_t(cellw * cellh));
    auto put = [&](int x, int y, int type) {
        drawspriteinto(sheet, type, 1, 2, cell.data(), cellw, cellh);
        for (int r = 0; r < cellh; ++r)
            for (int c = 0; c < cellw; ++c)
                out.pixels[size_t((y + r) * out.width + x + c)] = cell[size_t(r * cellw + c)];
    };
    int row = 0;
    for (const uint8_t* picture : {world.blur, world.clear})
        for (int g = 1; g < grounds; ++g, ++row) {
            int y = headh + row * cellh;
            text(font, out, 2, y + 3, colours::white,
                 std::string(groundnames[g]) + (picture == world.blur ? " soft" : " clean"));
            std::vector<int> corners = groundcells(ground, g, pieces);
            for (int t = 1; t <= pieces && !corners.empty(); ++t) {
                int at = corners[size_t(t - 1)];
                for (int r = 0; r < cellh; ++r)
                    for (int c = 0; c < cellw; ++c)
                        cell[size_t(r * cellw + c)] = picture[at + r * W + c];
                put(labelw + (t - 1) * cellw, y, t);
            }
        }
    // The toolbar: the panel's face with its light and dark edges, as behind the piece buttons.
    int y = headh + row * cellh;
    text(font, out, 2, y + 3, colours::white, "toolbar");
    for (int t = 1; t <= pieces; ++t) {
        for (int r = 0; r < cellh; ++r)
            for (int c = 0; c < cellw; ++c)
                cell[size_t(r * cellw + c)] = uint8_t(r == 0           ? colours::panellight
                                                      : r == cellh - 1 ? colours::paneldark
                                                                       : colours::panelface);
        put(labelw + (t - 1) * cellw, y, t);
    }
}
