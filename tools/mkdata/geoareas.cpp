// geoareas.cpp: from outlines, plan and warp to the area-index picture.
#include "geoareas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <queue>
#include <tuple>

namespace {

constexpr int W = 320, H = 200;
constexpr int scale = 4;      // samples per picture point and axis
constexpr uint8_t noarea = 0; // land that belongs to no area
constexpr uint8_t water = 1;  // water not yet given to a sea zone

double normlon(double lon)
{
    lon = std::fmod(lon + 180.0, 360.0);
    return (lon < 0 ? lon + 360.0 : lon) - 180.0;
}

// The country table: the rules of each country, in plan order.
struct ruletable {
    std::vector<std::vector<const planrule*>> of; // by country index
    int classify(uint16_t country, double lon, double lat) const
    {
        if (country == 0xffff || of[country].empty())
            return water;
        lon = normlon(lon);
        for (const planrule* r : of[country])
            if (lon >= r->lonmin && lon < r->lonmax && lat >= r->latmin && lat < r->latmax)
                return r->area == 0 ? noarea : r->area;
        return noarea;
    }
};

bool makerules(const worldplan& plan, const std::vector<geocountry>& countries, ruletable& t)
{
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < countries.size(); ++i)
        index[countries[i].name] = i;
    t.of.assign(countries.size(), {});
    for (const planrule& r : plan.rules) {
        auto it = index.find(r.country);
        if (it == index.end()) {
            std::fprintf(stderr, "areas.txt:%d: no country \"%s\" in the outlines\n", r.line,
                         r.country.c_str());
            return false;
        }
        t.of[it->second].push_back(&r);
    }
    return true;
}

bool onland(uint8_t id)
{
    return id == noarea || (id >= 16 && id <= 86);
}
bool issea(uint8_t id)
{
    return id == water || id >= 144;
}

int pixelof(const worldwarp& warp, double lon, double lat)
{
    double x, y;
    warplonlat(warp, lon, lat, x, y);
    int px = int(std::floor(x)), py = int(std::floor(y));
    if (px < 0 || px >= W || py < 0 || py >= H)
        return -1;
    return py * W + px;
}

const char* nameof(const worldplan& plan, int area)
{
    for (const planland& a : plan.lands)
        if (a.area == area)
            return a.name.c_str();
    for (const plansea& s : plan.seas)
        if (s.area == area)
            return s.name.c_str();
    return "?";
}

// Small islands that the vote loses get one point where their middle falls, when no point of
// their area lies around it already.
void rescueislands(const std::vector<geocountry>& countries, const ruletable& rules, const worldwarp& warp,
                   uint8_t* id)
{
    for (size_t ci = 0; ci < countries.size(); ++ci) {
        if (rules.of[ci].empty())
            continue;
        for (const georing& ring : countries[ci].rings) {
            auto [lolon, hilon] = std::minmax_element(ring.lon.begin(), ring.lon.end());
            auto [lolat, hilat] = std::minmax_element(ring.lat.begin(), ring.lat.end());
            if (*hilon - *lolon > 4 || *hilat - *lolat > 4)
                continue;
            double area = 0, mlon = 0, mlat = 0;
            size_t n = ring.lon.size();
            for (size_t k = 0; k < n; ++k) {
                size_t l = (k + 1) % n;
                area += ring.lon[k] * ring.lat[l] - ring.lon[l] * ring.lat[k];
                mlon += ring.lon[k];
                mlat += ring.lat[k];
            }
            if (std::fabs(area) / 2 < 0.01) // under about 120 square kilometres
                continue;
            mlon /= double(n);
            mlat /= double(n);
            int code = rules.classify(uint16_t(ci), mlon, mlat);
            if (code < 16)
                continue;
            int p = pixelof(warp, mlon, mlat);
            if (p < 0)
                continue;
            int px = p % W, py = p / W;
            bool present = false;
            for (int dy = -1; dy <= 1 && !present; ++dy)
                for (int dx = -1; dx <= 1 && !present; ++dx) {
                    int x = px + dx, y = py + dy;
                    present = x >= 0 && x < W && y >= 0 && y < H && id[y * W + x] == code;
                }
            if (!present && id[p] == water)
                id[p] = uint8_t(code);
        }
    }
}

// Water goes to the sea zone whose seed is nearest over water (8 steps, 5 straight and 7
// diagonal), across the seam too, so a zone is one body of water and its edges lie halfway
// between seeds. Water that no seed reaches (closed lakes) is of no area.
bool layseas(const worldplan& plan, const worldwarp& warp, uint8_t* id)
{
    std::vector<int> dist(W * H, 1 << 30);
    using item = std::tuple<int, int, int, uint8_t>; // distance, order, point, zone
    std::priority_queue<item, std::vector<item>, std::greater<item>> q;
    int order = 0;
    bool ok = true;
    for (const plansea& s : plan.seas)
        for (size_t k = 0; k < s.lon.size(); ++k) {
            int p = pixelof(warp, s.lon[k], s.lat[k]);
            if (p < 0 || !issea(id[p])) {
                std::fprintf(stderr, "mkdata: the seed %.1f %.1f of %s (%d) lies %s\n", s.lon[k], s.lat[k],
                             s.name.c_str(), s.area, p < 0 ? "off the picture" : "on land");
                ok = false;
                continue;
            }
            dist[p] = 0;
            q.push({0, order++, p, uint8_t(s.area)});
        }
    std::vector<uint8_t> zone(W * H, 0);
    while (!q.empty()) {
        auto [d, o, p, z] = q.top();
        q.pop();
        if (zone[p] != 0 || d > dist[p])
            continue;
        zone[p] = z;
        int px = p % W, py = p / W;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy)
                    continue;
                int x = (px + dx + W) % W, y = py + dy;
                if (y < 0 || y >= H)
                    continue;
                int n = y * W + x;
                if (!issea(id[n]) || zone[n] != 0)
                    continue;
                int nd = d + (dx && dy ? 7 : 5);
                if (nd < dist[n]) {
                    dist[n] = nd;
                    q.push({nd, order++, n, z});
                }
            }
    }
    // Water the seeds do not reach: a small pocket the picture closed off (the Adriatic behind
    // a strait too narrow for the picture) joins the zone nearest to it; a large body of
    // closed water (the Caspian) stays of no area.
    std::vector<int> pocket(W * H, -1);
    for (int p = 0; p < W * H; ++p) {
        if (!issea(id[p]) || zone[p] || pocket[p] >= 0)
            continue;
        std::vector<int> members{p};
        pocket[p] = p;
        for (size_t k = 0; k < members.size(); ++k) {
            int m = members[k], mx = m % W, my = m / W;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int x = (mx + dx + W) % W, y = my + dy;
                    if (y < 0 || y >= H)
                        continue;
                    int n = y * W + x;
                    if (issea(id[n]) && !zone[n] && pocket[n] < 0) {
                        pocket[n] = p;
                        members.push_back(n);
                    }
                }
        }
        if (members.size() > 60)
            continue;
        int best = -1, bestd = 1 << 30;
        for (int m : members)
            for (int r = 0; r < W * H; ++r) {
                if (!zone[r])
                    continue;
                int dx = std::abs(r % W - m % W), dy = r / W - m / W;
                dx = std::min(dx, W - dx);
                int d = dx * dx + dy * dy;
                if (d < bestd) {
                    bestd = d;
                    best = zone[r];
                }
            }
        for (int m : members)
            zone[m] = uint8_t(best);
    }
    for (int p = 0; p < W * H; ++p)
        if (issea(id[p]))
            id[p] = zone[p] ? zone[p] : noarea;
    return ok;
}

// A value box belongs to its area: land of another area inside it is taken over (a point in two
// boxes becomes a border point), so the numeral never stands on a neighbour.
void claimboxes(const worldplan& plan, uint8_t* id, std::vector<uint8_t>& boxof)
{
    boxof.assign(W * H, 0);
    for (const planland& a : plan.lands) {
        if (a.value == 0)
            continue;
        for (int y = a.flagy; y < a.flagy + 10; ++y)
            for (int x = a.flagx; x < a.flagx + 10; ++x) {
                int p = y * W + x;
                boxof[p] = boxof[p] ? 255 : uint8_t(a.area);
            }
    }
    for (int p = 0; p < W * H; ++p) {
        if (!boxof[p] || !onland(id[p]) || id[p] == noarea)
            continue;
        id[p] = boxof[p] == 255 ? noarea : boxof[p];
    }
}

// A line of 128 between any two different areas: of two neighbouring points (8 neighbours) of
// different areas, the one of the larger area gives way, so coasts are drawn on the water and
// a one-point island keeps its point. A point of a value box is never given up for another area.
void drawborders(const uint8_t* id, const std::vector<uint8_t>& boxof, uint8_t* out)
{
    long size[256] = {0};
    for (int p = 0; p < W * H; ++p)
        ++size[id[p]];
    auto yields = [&](int p, int q) { // does p give way to q?
        bool pkeep = boxof[p] == id[p], qkeep = boxof[q] == id[q];
        if (pkeep != qkeep)
            return qkeep;
        if (size[id[p]] != size[id[q]])
            return size[id[p]] > size[id[q]];
        return id[p] > id[q];
    };
    std::vector<uint8_t> mark(W * H, 0);
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int p = y * W + x;
            if (id[p] == noarea)
                continue;
            for (const auto& s : steps) {
                int nx = x + s[0], ny = y + s[1];
                if (nx < 0 || nx >= W || ny >= H)
                    continue;
                int q = ny * W + nx;
                if (id[q] == noarea || id[q] == id[p])
                    continue;
                mark[yields(p, q) ? p : q] = 1;
            }
        }
    // An area that would lose every point keeps them; its neighbours give way instead.
    long left[256] = {0};
    for (int p = 0; p < W * H; ++p)
        if (!mark[p])
            ++left[id[p]];
    for (int p = 0; p < W * H; ++p) {
        if (left[id[p]] != 0 || id[p] == noarea)
            continue;
        mark[p] = 0;
        int x = p % W, y = p / W;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && nx < W && ny >= 0 && ny < H && id[ny * W + nx] != id[p])
                    mark[ny * W + nx] = 1;
            }
    }
    for (int p = 0; p < W * H; ++p)
        out[p] = (mark[p] || id[p] == noarea) ? 128 : id[p];
}

bool checkresult(const worldplan& plan, const uint8_t* borders)
{
    bool ok = true;
    long count[256] = {0};
    for (int p = 0; p < W * H; ++p)
        ++count[borders[p]];
    for (const planland& a : plan.lands)
        if (!count[a.area]) {
            std::fprintf(stderr, "mkdata: land area %d %s has no point in the picture\n", a.area,
                         a.name.c_str());
            ok = false;
        }
    for (const plansea& s : plan.seas)
        if (!count[s.area]) {
            std::fprintf(stderr, "mkdata: sea zone %d %s has no point in the picture\n", s.area,
                         s.name.c_str());
            ok = false;
        }
    for (const planland& a : plan.lands) {
        if (a.value == 0)
            continue;
        uint8_t at = borders[a.flagy * W + a.flagx];
        if (at != a.area) {
            std::fprintf(stderr, "mkdata: the value position %d, %d of %s (%d) lies in %d %s\n", a.flagx,
                         a.flagy, a.name.c_str(), a.area, at, nameof(plan, at));
            ok = false;
        }
        for (int y = a.flagy; y < a.flagy + 10; ++y)
            for (int x = a.flagx; x < a.flagx + 10; ++x) {
                uint8_t b = borders[y * W + x];
                if (b != a.area && b != 128 && b < 144) {
                    std::fprintf(stderr, "mkdata: the value box of %s (%d) reaches %d %s at %d, %d\n",
                                 a.name.c_str(), a.area, b, nameof(plan, b), x, y);
                    ok = false;
                    y = a.flagy + 10;
                    break;
                }
            }
    }
    return ok;
}

} // namespace

bool buildareas(const worldplan& plan, const std::vector<geocountry>& countries, const worldwarp& warp,
                const warpgrid& grid, worldlayout& out)
{
    ruletable rules;
    if (!makerules(plan, countries, rules))
        return false;
    countryraster raster;
    fillcountries(countries, raster);
    std::vector<float> su, slat;
    tracesamples(grid, scale, su, slat);

    // Each point takes the area most of its samples fall in.
    std::vector<uint8_t> id(W * H);
    const int sw = W * scale;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int count[256] = {0};
            int best = water, bestcount = 0;
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) {
                    size_t s = size_t(y * scale + j) * sw + x * scale + i;
                    int code = water;
                    if (!std::isnan(su[s])) {
                        double lon = su[s] + warp.seam;
                        code = rules.classify(raster.lookup(lon, slat[s]), lon, slat[s]);
                    }
                    if (++count[code] > bestcount) {
                        bestcount = count[code];
                        best = code;
                    }
                }
            id[y * W + x] = uint8_t(best);
            size_t mid = size_t(y * scale + scale / 2) * sw + x * scale + scale / 2;
            out.lon[y * W + x] = std::isnan(su[mid]) ? su[mid] : float(normlon(su[mid] + warp.seam));
            out.lat[y * W + x] = slat[mid];
        }

    // A point the warp brings nothing to is a tear: the edges pinned past the poles.
    int torn = 0;
    for (int p = 0; p < W * H; ++p)
        torn += std::isnan(out.lon[p]) ? 1 : 0;
    if (torn) {
        std::fprintf(stderr, "mkdata: the warp leaves %d picture points without a place on the globe\n",
                     torn);
        return false;
    }
    rescueislands(countries, rules, warp, id.data());
    for (const planisland& s : plan.islands) {
        int p = pixelof(warp, s.lon, s.lat);
        if (p < 0) {
            std::fprintf(stderr, "mkdata: the island %.2f %.2f of area %d lies off the picture\n", s.lon,
                         s.lat, s.area);
            return false;
        }
        // Stamped over anything: Gibraltar is a point of Spain's coast, Midway and Wake open sea.
        id[p] = uint8_t(s.area);
    }
    for (int p = 0; p < W * H; ++p)
        out.land[p] = onland(id[p]) ? 1 : 0;

    // From here on a fault does not stop the work, so that the picture can still be looked at.
    bool ok = layseas(plan, warp, id.data());
    std::vector<uint8_t> boxof;
    claimboxes(plan, id.data(), boxof);
    drawborders(id.data(), boxof, out.borders);
    return checkresult(plan, out.borders) && ok;
}
