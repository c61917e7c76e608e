// world.cpp: the three world pictures: the area-index picture and the two painted worlds.
#include "world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "colours.h"
#include "geoareas.h"
#include "geooutline.h"
#include "geoplan.h"
#include "georaster.h"
#include "geowarp.h"

namespace {

constexpr int W = 320, H = 200;

// The first of the seven shades of a kind of land.
int landof(int owner)
{
    if (owner < 0)
        return colours::unclaimedland;
    switch (owner) {
    case 1: return colours::ukland;
    case 2: return colours::germanyland;
    case 3: return colours::japanland;
    case 4: return colours::russialand;
    case 5: return colours::usland;
    default: return colours::neutralland;
    }
}

// Chamfer distance (3 straight, 4 diagonal, so 3 is one point) from every point to the nearest
// point where `from` is set.
std::vector<int> distanceto(const std::vector<uint8_t>& from)
{
    std::vector<int> d(W * H);
    const int far = 1 << 20;
    for (int p = 0; p < W * H; ++p)
        d[p] = from[p] ? 0 : far;
    auto relax = [&](int p, int x, int y, int cost) {
        if (x >= 0 && x < W && y >= 0 && y < H)
            d[p] = std::min(d[p], d[y * W + x] + cost);
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int p = y * W + x;
            relax(p, x - 1, y, 3);
            relax(p, x, y - 1, 3);
            relax(p, x - 1, y - 1, 4);
            relax(p, x + 1, y - 1, 4);
        }
    for (int y = H - 1; y >= 0; --y)
        for (int x = W - 1; x >= 0; --x) {
            int p = y * W + x;
            relax(p, x + 1, y, 3);
            relax(p, x, y + 1, 3);
            relax(p, x + 1, y + 1, 4);
            relax(p, x - 1, y + 1, 4);
        }
    return d;
}

// Smooth value noise over the globe, -1..1, from a fixed hash: the same place always gets
// the same relief, whatever the warp does to it.
double lattice(int i, int j, int octave)
{
    uint32_t h = uint32_t(i) * 73856093u ^ uint32_t(j) * 19349663u ^ uint32_t(octave) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffff) / 32767.5 - 1.0;
}

double relief(double lon, double lat)
{
    double sum = 0, amp = 1, total = 0, size = 6.0;
    for (int o = 0; o < 3; ++o) {
        double fu = (lon + 360.0) / size, fv = (lat + 90.0) / size;
        int i = int(std::floor(fu)), j = int(std::floor(fv));
        double a = fu - i, b = fv - j;
        a = a * a * (3 - 2 * a);
        b = b * b * (3 - 2 * b);
        int period = int(std::lround(360.0 / size));
        auto at = [&](int ii, int jj) { return lattice(((ii % period) + period) % period, jj, o); };
        double v = (1 - b) * ((1 - a) * at(i, j) + a * at(i + 1, j)) +
                   b * ((1 - a) * at(i, j + 1) + a * at(i + 1, j + 1));
        sum += v * amp;
        total += amp;
        amp *= 0.55;
        size /= 2;
    }
    return sum / total;
}

// The soft world: land shaded as if lit from the north-west over a relief that rises away
// from the coast, lighter at the shore; water lighter in the shallows and deeper offshore.
// The flat world: one tone per nation, one for the sea. Both draw 128 exactly where the
// area-index picture has it, but inside a patch of no area (patchinterior).
void paint(const worldplan& plan, const worldlayout& lay, worldpictures& world)
{
    int owner[256];
    std::fill(owner, owner + 256, 0);
    for (const planland& a : plan.lands)
        owner[a.area] = a.owner;
    std::vector<uint8_t> patch = patchinterior(lay.borders);
    std::vector<uint8_t> island(W * H), iswater(W * H);
    for (int p = 0; p < W * H; ++p) {
        island[p] = lay.land[p];
        iswater[p] = !lay.land[p];
    }
    std::vector<int> inland = distanceto(iswater), offshore = distanceto(island);
    std::vector<double> height(W * H, 0.0);
    for (int p = 0; p < W * H; ++p) {
        if (!lay.land[p])
            continue;
        double d = std::min(inland[p], 36) / 3.0;
        double n = std::isnan(lay.lon[p]) ? 0.0 : relief(lay.lon[p], lay.lat[p]);
        height[p] = std::sqrt(d) * 1.0 + n * 1.8;
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int p = y * W + x;
            uint8_t b = lay.borders[p];
            if (b == 128 && !patch[p]) {
                world.blur[p] = world.clear[p] = 128;
                continue;
            }
            bool water = b == 128 ? !lay.land[p] : b >= 144;
            if (water) {
                double depth = std::min(offshore[p], 24) / 3.0; // points from the coast
                double n = std::isnan(lay.lon[p]) ? 0.0 : relief(lay.lon[p] * 0.7, lay.lat[p] * 0.7);
                int i = std::clamp(int(std::lround(0.6 + std::sqrt(depth) * 1.6 + n * 0.9)), 0, 6);
                world.blur[p] = uint8_t(colours::searamp + i);
                world.clear[p] = uint8_t(colours::searamp + 3);
                continue;
            }
            int land = landof(b == 128 ? -1 : owner[b]);
            auto h = [&](int xx, int yy) {
                xx = std::clamp(xx, 0, W - 1);
                yy = std::clamp(yy, 0, H - 1);
                return lay.land[yy * W + xx] ? height[yy * W + xx] : 0.0;
            };
            double slope = h(x - 1, y - 1) - h(x + 1, y + 1);
            double d = std::min(inland[p], 36) / 3.0;
            int shore = inland[p] <= 3 ? -1 : 0;
            int i = std::clamp(int(std::lround(1.8 + d * 0.15 - slope * 2.0)) + shore, 0,
                               colours::landshades - 1);
            world.blur[p] = uint8_t(land + i);
            world.clear[p] = uint8_t(land + colours::landmiddle);
        }
}

} // namespace

std::vector<uint8_t> patchinterior(const uint8_t* borders)
{
    auto dark = [&](int x, int y) { return x < 0 || x >= W || y < 0 || y >= H || borders[y * W + x] == 128; };
    std::vector<uint8_t> inside(W * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = dark(x + dx, y + dy);
            inside[y * W + x] = all ? 1 : 0;
        }
    return inside;
}

bool buildworld(const std::string& datadir, worldpictures& world)
{
    worldplan plan;
    std::vector<geocountry> countries;
    if (!readplan(datadir + "/areas.txt", plan) || !readoutlines(datadir + "/world/outlines.txt", countries))
        return false;
    worldwarp warp;
    if (!fitwarp(plan, warp))
        return false;
    warpgrid grid;
    if (!samplewarp(warp, grid))
        return false;
    auto lay = std::make_unique<worldlayout>();
    // The pictures are made even when the areas fail their checks, for looking at the fault.
    bool ok = buildareas(plan, countries, warp, grid, *lay);
    std::memcpy(world.borders, lay->borders, sizeof world.borders);
    paint(plan, *lay, world);
    return ok;
}
