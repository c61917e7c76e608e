// georaster.cpp: sampling the warp, tracing picture samples back, filling the countries.
#include "georaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Signed area of a triangle on the picture; a grid cell that keeps its turn gives a negative
// value, because latitude runs up and y runs down.
double turn(double x0, double y0, double x1, double y1, double x2, double y2)
{
    // The cross product is twice the area; callers use only its sign or a ratio of two values,
    // where the factor cancels. For (0,1), (1,1), (0,0) it gives -1, the sign of an unfolded cell.
    return (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
}

bool onpicture(double x, double y, double margin)
{
    return x > -margin && x < 320 + margin && y > -margin && y < 200 + margin;
}

} // namespace

// The grid is filled completely even when folds are found; the result only tells whether it is
// free of them where it reaches the picture.
bool samplewarp(const worldwarp& w, warpgrid& grid)
{
    // The splines are evaluated every degree and refined bilinearly to a quarter degree: the
    // splines are smooth at that scale, and the picture is made from this grid alone, so a
    // grid free of folds is a picture free of folds.
    const double coarse = 1.0;
    const int refine = 4;
    // u counts degrees east of the seam. The range runs 20 degrees past a full turn on both sides,
    // so the grid can still cover the picture where the warp pushes its left or right edge
    // inwards.
    const double u0 = -20, u1 = 380, lat0 = 89, lat1 = -80;
    int cu = int((u1 - u0) / coarse) + 1, cl = int((lat0 - lat1) / coarse) + 1;
    std::vector<double> cx(size_t(cu) * cl), cy(size_t(cu) * cl);
    for (int j = 0; j < cl; ++j)
        for (int i = 0; i < cu; ++i)
            warpu(w, u0 + i * coarse, lat0 - j * coarse, cx[size_t(j) * cu + i], cy[size_t(j) * cu + i]);

    grid.u0 = u0;
    grid.lat0 = lat0;
    grid.step = coarse / refine;
    // Both end nodes are kept: 401 by 170 coarse nodes become 1601 by 677 fine ones.
    grid.nu = (cu - 1) * refine + 1;
    grid.nlat = (cl - 1) * refine + 1;
    grid.x.assign(size_t(grid.nu) * grid.nlat, 0.0f);
    grid.y.assign(size_t(grid.nu) * grid.nlat, 0.0f);
    for (int j = 0; j < grid.nlat; ++j) {
        // The last fine row would start a coarse cell that does not exist. Clamping puts it at the
        // end of the last cell instead: j = 676 gives cj = 168 and fj = 1. Columns are treated the
        // same way below.
        int cj = std::min(j / refine, cl - 2);
        double fj = double(j - cj * refine) / refine;
        for (int i = 0; i < grid.nu; ++i) {
            int ci = std::min(i / refine, cu - 2);
            double fi = double(i - ci * refine) / refine;
            size_t a = size_t(cj) * cu + ci;
            auto mix = [&](const std::vector<double>& v) {
                return (1 - fj) * ((1 - fi) * v[a] + fi * v[a + 1]) +
                       fj * ((1 - fi) * v[a + cu] + fi * v[a + cu + 1]);
            };
            grid.x[size_t(j) * grid.nu + i] = float(mix(cx));
            grid.y[size_t(j) * grid.nu + i] = float(mix(cy));
        }
    }

    // Fold check on the coarse cells that reach the picture (the refined cells turn as their
    // coarse cell does, a bilinear patch being fold-free when its two triangles are). The
    // worst folds are named first: a contradictory anchor turns the map over most near itself.
    struct fold {
        double badness;
        int i, j;
    };
    std::vector<fold> folds;
    for (int j = 0; j + 1 < cl; ++j)
        for (int i = 0; i + 1 < cu; ++i) {
            size_t a = size_t(j) * cu + i, b = a + 1, c = a + cu, d = c + 1;
            // A cell is skipped only when all four corners lie more than about 4 pixels off the
            // picture, so folds further out are tolerated.
            if (!onpicture(cx[a], cy[a], 4) && !onpicture(cx[d], cy[d], 4) && !onpicture(cx[b], cy[b], 4) &&
                !onpicture(cx[c], cy[c], 4))
                continue;
            // a (u, lat), b (u+1, lat), c (u, lat-1), d (u+1, lat-1)
            double t = std::max({turn(cx[c], cy[c], cx[d], cy[d], cx[a], cy[a]),
                                 turn(cx[d], cy[d], cx[b], cy[b], cx[a], cy[a]),
                                 turn(cx[c], cy[c], cx[b], cy[b], cx[a], cy[a]),
                                 turn(cx[c], cy[c], cx[d], cy[d], cx[b], cy[b])});
            if (t >= 0)
                folds.push_back({t, i, j});
        }
    std::stable_sort(folds.begin(), folds.end(),
                     [](const fold& x, const fold& y) { return x.badness > y.badness; });
    for (size_t f = 0; f < folds.size() && f < 3; ++f) {
        double fu = u0 + (folds[f].i + 0.5) * coarse, flat = lat0 - (folds[f].j + 0.5) * coarse;
        // Turns the u of the cell's centre back into a longitude from -180 to 180: with seam
        // -94.5, u 300.5 gives 206 and then -154.
        double flon = std::fmod(fu + w.seam + 540.0, 360.0) - 180.0;
        size_t a = size_t(folds[f].j) * cu + folds[f].i;
        std::fprintf(stderr,
                     "mkdata: the warp folds near %.1f %.1f (picture %.0f, %.0f); anchors near it:", flon,
                     flat, cx[a], cy[a]);
        std::vector<std::pair<double, size_t>> near;
        for (size_t k = 0; k < w.names.size(); ++k) {
            // The difference is taken the short way round, so 179 and -179 are 2 degrees apart,
            // not 358.
            double du = std::fabs(std::fmod(w.alon[k] - flon + 540.0, 360.0) - 180.0);
            double dl = w.alat[k] - flat;
            near.push_back({du * du + dl * dl, k});
        }
        std::sort(near.begin(), near.end());
        for (size_t k = 0; k < near.size() && k < 4; ++k)
            std::fprintf(stderr, " %s (%.1f %.1f)%s", w.names[near[k].second].c_str(), w.alon[near[k].second],
                         w.alat[near[k].second], k + 1 < 4 ? "," : "\n");
    }
    if (folds.size() > 3)
        std::fprintf(stderr, "mkdata: ... %zu folded cells in all\n", folds.size());
    bool ok = folds.empty();
    return ok;
}

// Inverts the warp by painting: each grid cell is drawn as two triangles on the picture, enlarged
// by scale, and every sample centre inside one receives the u and latitude interpolated from its
// corners. Samples that no triangle covers stay NaN.
void tracesamples(const warpgrid& grid, int scale, std::vector<float>& u, std::vector<float>& lat)
{
    const int sw = 320 * scale, sh = 200 * scale;
    u.assign(size_t(sw) * sh, std::numeric_limits<float>::quiet_NaN());
    lat.assign(size_t(sw) * sh, std::numeric_limits<float>::quiet_NaN());
    auto triangle = [&](int i0, int j0, int i1, int j1, int i2, int j2) {
        size_t k0 = size_t(j0) * grid.nu + i0, k1 = size_t(j1) * grid.nu + i1, k2 = size_t(j2) * grid.nu + i2;
        double x0 = grid.x[k0] * scale, y0 = grid.y[k0] * scale;
        double x1 = grid.x[k1] * scale, y1 = grid.y[k1] * scale;
        double x2 = grid.x[k2] * scale, y2 = grid.y[k2] * scale;
        // The bounding box is clipped to the picture, so triangles outside it end here with an
        // empty range.
        int minx = std::max(0, int(std::floor(std::min({x0, x1, x2}))));
        int maxx = std::min(sw - 1, int(std::ceil(std::max({x0, x1, x2}))));
        int miny = std::max(0, int(std::floor(std::min({y0, y1, y2}))));
        int maxy = std::min(sh - 1, int(std::ceil(std::max({y0, y1, y2}))));
        if (minx > maxx || miny > maxy)
            return;
        double area = turn(x0, y0, x1, y1, x2, y2);
        if (area == 0)
            return;
        for (int sy = miny; sy <= maxy; ++sy)
            for (int sx = minx; sx <= maxx; ++sx) {
                double px = sx + 0.5, py = sy + 0.5;
                // Each weight is the share of the triangle opposite its corner. Dividing by the
                // signed area makes inside weights positive whichever way the triangle turns.
                double b0 = turn(px, py, x1, y1, x2, y2) / area;
                double b1 = turn(x0, y0, px, py, x2, y2) / area;
                double b2 = 1 - b0 - b1;
                // The small tolerance keeps rounding from dropping a sample that lies on an edge
                // shared by two triangles; if both accept it, the later one overwrites.
                const double e = -1e-9;
                if (b0 < e || b1 < e || b2 < e)
                    continue;
                size_t s = size_t(sy) * sw + sx;
                u[s] = float(grid.u0 + grid.step * (b0 * i0 + b1 * i1 + b2 * i2));
                // Row numbers grow southward, hence the minus, while u grows with the column.
                lat[s] = float(grid.lat0 - grid.step * (b0 * j0 + b1 * j1 + b2 * j2));
            }
    };
    for (int j = 0; j + 1 < grid.nlat; ++j)
        for (int i = 0; i + 1 < grid.nu; ++i) {
            // The two halves share the diagonal from upper right to lower left, so together they
            // cover the cell without a gap.
            triangle(i, j, i + 1, j, i, j + 1);
            triangle(i + 1, j, i + 1, j + 1, i, j + 1);
        }
}

// Accepts longitudes beyond 180 by wrapping them: 190 falls in the column of -170. The result is
// an index into the countries given to fillcountries, or 0xffff for no country or a latitude off
// the raster.
uint16_t countryraster::lookup(double lon, double lat) const
{
    lon = std::fmod(lon + 180.0, 360.0);
    if (lon < 0)
        lon += 360.0;
    int c = int(lon / cell), r = int((north - lat) / cell);
    // The test against north is needed because the conversion to int rounds toward zero, so a
    // point just above the raster would otherwise land in row 0.
    if (c < 0 || c >= cols || r < 0 || r >= rows || lat > north)
        return 0xffff;
    return at[size_t(r) * cols + c];
}

// Scanline filling, one country at a time: ring edges leave their crossings on each row's centre
// line, and the cells between pairs of sorted crossings get the country's index. Where countries
// overlap, the later one wins.
void fillcountries(const std::vector<geocountry>& countries, countryraster& raster)
{
    raster.cols = int(std::lround(360.0 / raster.cell));
    raster.rows = int(std::lround((raster.north - raster.south) / raster.cell));
    raster.at.assign(size_t(raster.cols) * raster.rows, 0xffff);
    std::vector<std::vector<float>> crossings(raster.rows);
    for (size_t ci = 0; ci < countries.size(); ++ci) {
        int rlo = raster.rows, rhi = -1;
        for (const georing& ring : countries[ci].rings) {
            double lo = *std::min_element(ring.lon.begin(), ring.lon.end());
            double hi = *std::max_element(ring.lon.begin(), ring.lon.end());
            // Fill the ring at the shifts of 360 degrees that bring it onto the raster.
            for (int shift = -720; shift <= 720; shift += 360) {
                // A ring from 170 to 190 is taken twice, as it stands and shifted to -190 to -170,
                // so both sides of the 180 degree line are filled.
                if (hi + shift < -180 || lo + shift >= 180)
                    continue;
                size_t n = ring.lon.size();
                for (size_t k = 0; k < n; ++k) {
                    double x0 = (ring.lon[k] + shift + 180.0) / raster.cell;
                    double y0 = (raster.north - ring.lat[k]) / raster.cell;
                    double x1 = (ring.lon[(k + 1) % n] + shift + 180.0) / raster.cell;
                    double y1 = (raster.north - ring.lat[(k + 1) % n]) / raster.cell;
                    // A horizontal edge crosses no row centre, and would divide by zero below.
                    if (y0 == y1)
                        continue;
                    double ya = std::min(y0, y1), yb = std::max(y0, y1);
                    // rows whose centre r + 0.5 lies in [ya, yb)
                    int r0 = std::max(0, int(std::ceil(ya - 0.5)));
                    int r1 = std::min(raster.rows - 1, int(std::ceil(yb - 0.5)) - 1);
                    for (int r = r0; r <= r1; ++r) {
                        double yc = r + 0.5;
                        crossings[r].push_back(float(x0 + (yc - y0) * (x1 - x0) / (y1 - y0)));
                    }
                    if (r0 <= r1) {
                        rlo = std::min(rlo, r0);
                        rhi = std::max(rhi, r1);
                    }
                }
            }
        }
        for (int r = rlo; r <= rhi; ++r) {
            std::vector<float>& xs = crossings[r];
            std::sort(xs.begin(), xs.end());
            // Crossings of all the country's rings are paired together, so a hole needs no
            // marking: 2, 5, 7, 9 fills cells 2 to 4 and 7 to 8.
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                // cells whose centre c + 0.5 lies in [xs[k], xs[k+1])
                int c0 = std::max(0, int(std::ceil(xs[k] - 0.5)));
                int c1 = std::min(raster.cols - 1, int(std::ceil(xs[k + 1] - 0.5)) - 1);
                for (int c = c0; c <= c1; ++c)
                    raster.at[size_t(r) * raster.cols + c] = uint16_t(ci);
            }
            // The lists are reused, and leftovers would be paired with the next country's
            // crossings.
            xs.clear();
        }
    }
}
