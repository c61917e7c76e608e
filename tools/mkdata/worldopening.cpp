// worldopening.cpp: the opening position (data/opening.txt) placed on the area-index picture.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "geoplan.h"
#include "sourcefile.h"
#include "sprites.h"
#include "world.h"

namespace {

constexpr int W = 320, H = 200;

// One COUNT KIND pair of the opening; a line with three pairs gives three orders. readopening lets
// through only nation 1..5, kind 1..8, count 1..50 and an area in 16..86 or 144..200, and
// buildopening relies on those ranges.
struct order {
    int area, nation, kind, count;
};

// Place in the list counted from 1, or 0 for an unknown name, so callers can test it with `!`. The
// piece types are computed from this number, so the order of the names must not change.
int nationnumber(const std::string& s)
{
    static const char* names[] = {"UK", "Germany", "Japan", "Russia", "US"};
    for (int i = 0; i < 5; ++i)
        if (s == names[i])
            return i + 1;
    return 0;
}

// The order carries meaning: 1 and 2 are land units, 3 and 4 aircraft, 5 to 8 ships. The checks in
// readopening and the marker rule in buildopening compare against these bounds.
int kindnumber(const std::string& s)
{
    static const char* names[] = {"infantry", "armor",     "fighter",    "bomber",
                                  "sub",      "transport", "battleship", "carrier"};
    for (int i = 0; i < 8; ++i)
        if (s == names[i])
            return i + 1;
    return 0;
}

// Appends to orders in file order, which later decides the slots, and stops at the first fault.
bool readopening(const std::string& path, std::vector<order>& orders)
{
    sourcefile src(path);
    if (!src.opened())
        return false;
    std::string line;
    while (src.next(line)) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string nation;
        int area;
        if (!(words >> area))
            continue;
        if (!(words >> nation) || !nationnumber(nation))
            return src.fault("expected: AREA NATION COUNT KIND [COUNT KIND ...]");
        if (!((area >= 16 && area <= 86) || (area >= 144 && area <= 200)))
            return src.fault("no land area 16..86 or sea zone 144..200");
        int count;
        std::string kind;
        bool any = false;
        while (words >> count) {
            if (!(words >> kind) || !kindnumber(kind) || count < 1 || count > 50)
                return src.fault("expected COUNT (1..50) and KIND");
            // Aircraft pass both tests below, so they may stand on land or at sea.
            bool ship = kindnumber(kind) >= 5;
            if (ship && area < 144)
                return src.fault("ships stand in sea zones");
            if (!ship && kindnumber(kind) <= 2 && area >= 144)
                return src.fault("land units stand on land");
            orders.push_back({area, nationnumber(nation), kindnumber(kind), count});
            any = true;
        }
        // The loop ends whenever no count can be read. At the true end of the line eof is set; a
        // stray word leaves it clear. `any` catches a nation with no pairs after it.
        if (!words.eof() || !any)
            return src.fault("expected COUNT KIND pairs after the nation");
    }
    return true;
}

// Where the pieces of one area go: on a point of the area, the piece's footprint at the
// start-up magnification (2) inside the area, off the value numerals and off the pieces
// already there where the area has room, and near the middle of the area otherwise.
struct placer {
    const uint8_t* borders;
    std::vector<uint8_t> numeral; // 1 inside any value box
    std::vector<uint8_t> taken;   // footprints of the pieces placed so far
    std::vector<uint8_t> anchors; // points that already hold a piece's top-left

    // Tries each point of the area as the piece's top-left and keeps the lowest score, the first
    // in row order on a tie. It fails only for an area without points; a crowded area still gets a
    // place. Each call marks taken and anchors, so the order of calls changes the result.
    bool place(int area, int fw, int fh, int& px, int& py)
    {
        std::vector<int> points;
        long sx = 0, sy = 0;
        for (int p = 0; p < W * H; ++p)
            if (borders[p] == area) {
                points.push_back(p);
                sx += p % W;
                sy += p / W;
            }
        if (points.empty())
            return false;
        double cx = double(sx) / points.size(), cy = double(sy) / points.size();
        double best = 1e18;
        int bestp = -1;
        for (int p : points) {
            int x = p % W, y = p / W;
            long cost = 0;
            for (int dy = 0; dy < fh; ++dy)
                for (int dx = 0; dx < fw; ++dx) {
                    int xx = x + dx, yy = y + dy;
                    // Must come before q is used: past the right edge q would land on the next
                    // row, past the bottom outside the arrays.
                    if (xx >= W || yy >= H) {
                        cost += 1000;
                        continue;
                    }
                    int q = yy * W + xx;
                    if (borders[q] != area)
                        cost += 1000;
                    if (numeral[q])
                        cost += 300;
                    cost += 100 * taken[q];
                }
            // Two pieces on one point hide the lower one for good: only an area without
            // another point may stack them.
            cost += 100000 * anchors[p];
            // Distance is a mild pull: 10 right and 10 below the mean point adds 100, as much as
            // covering one taken point.
            double score = cost + 0.5 * ((x - cx) * (x - cx) + (y - cy) * (y - cy));
            if (score < best) {
                best = score;
                bestp = p;
            }
        }
        px = bestp % W;
        py = bestp / W;
        anchors[bestp] = 1;
        // The footprint is marked even where it spills into a neighbouring area, so pieces placed
        // there later avoid it too. The count stops at 255 so that the byte cannot wrap to 0.
        for (int dy = 0; dy < fh; ++dy)
            for (int dx = 0; dx < fw; ++dx)
                if (px + dx < W && py + dy < H)
                    taken[(py + dy) * W + px + dx] = std::min(255, taken[(py + dy) * W + px + dx] + 1);
        return true;
    }
};

} // namespace

// gamefile is touched only once every piece has a place, so a failure leaves it as it was.
bool buildopening(const std::string& datadir, const uint8_t* borders, std::string& gamefile)
{
    std::vector<order> orders;
    worldplan plan;
    if (!readopening(datadir + "/opening.txt", orders) || !readplan(datadir + "/areas.txt", plan))
        return false;
    auto sheet = std::make_unique<spritesheet>();
    if (!readspriteart(datadir + "/sprites", *sheet))
        return false;

    placer where{borders, std::vector<uint8_t>(W * H, 0), std::vector<uint8_t>(W * H, 0),
                 std::vector<uint8_t>(W * H, 0)};
    for (const planland& a : plan.lands)
        if (a.value > 0)
            for (int y = a.flagy; y < a.flagy + 10; ++y)
                for (int x = a.flagx; x < a.flagx + 10; ++x)
                    where.numeral[y * W + x] = 1;

    // The pieces in slot order: each order's five-unit markers first, then its single units.
    std::vector<int> types;
    std::vector<int> areas;
    for (const order& o : orders) {
        int count = o.count;
        // Twelve infantry of nation 2 become two markers of type 48 + 2 - 1 = 49 and two single
        // units of type 8 + 1 = 9. Single units take types 1..40, infantry markers 48..52, armor
        // markers 53..57.
        if (o.kind <= 2)
            for (; count >= 5; count -= 5) {
                types.push_back((o.kind == 1 ? 48 : 53) + o.nation - 1);
                areas.push_back(o.area);
            }
        for (int i = 0; i < count; ++i) {
            types.push_back((o.nation - 1) * 8 + o.kind);
            areas.push_back(o.area);
        }
    }
    if (types.size() > 999) {
        std::fprintf(stderr, "mkdata: the opening has %zu pieces; a board holds 999\n", types.size());
        return false;
    }

    // Slot 0 stays all zero, so pieces fill slots 1..999; unused slots stay zero as well.
    std::vector<int> object(1000, 0), x(1000, 0), y(1000, 0), on(1000, 0);
    for (size_t i = 0; i < types.size(); ++i) {
        int w = 0, h = 0;
        spritedrawnsize(*sheet, types[i], w, h);
        // Footprint in picture points at magnification 2, at least one point.
        int fw = std::max(1, (w + 1) / 2), fh = std::max(1, (h + 1) / 2);
        int px, py;
        if (!where.place(areas[i], fw, fh, px, py)) {
            std::fprintf(stderr, "mkdata: area %d of the opening has no point in the picture\n", areas[i]);
            return false;
        }
        object[i + 1] = types[i];
        x[i + 1] = px;
        y[i + 1] = py;
        on[i + 1] = 1;
    }
    gamefile.clear();
    // A thousand slots of four numbers make the 4000, written slot by slot: type, x, y, on.
    for (int s = 0; s < 1000; ++s)
        gamefile += std::to_string(object[s]) + " " + std::to_string(x[s]) + " " + std::to_string(y[s]) +
                    " " + std::to_string(on[s]) + " ";
    return true;
}
