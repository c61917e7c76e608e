// geowarp.cpp: thin-plate splines and the warp of the world picture.
#include "geowarp.h"

#include <cmath>
#include <cstdio>

namespace {

// The world warp is a flat longitude-latitude frame plus an offset in x and one in y, each
// interpolated smoothly between the points the plan holds. fitwarp must succeed first: it turns
// anchors and pins into offsets, which fitthinplate writes as one dense linear system for solve.
// The weights stay in worldwarp, where warpu and warplonlat read them through evalthinplate, with
// the same kernel as the fit.
double kernel(double du, double dv)
{
    double r2 = du * du + dv * dv;
    // Half of r^2 log r^2 is r^2 log r without a square root. The limit at distance 0 is 0, but
    // computing it would give NaN, and each centre meets itself in the fit.
    return r2 > 0 ? 0.5 * r2 * std::log(r2) : 0.0;
}

// Gaussian elimination with partial pivoting on an n x n system held row by row.
bool solve(std::vector<double>& a, std::vector<double>& b, int n)
{
    // Works in place: a is used up and b ends as the solution. Row swaps are needed even for good
    // input, since a thin-plate matrix has zeros on its diagonal.
    for (int c = 0; c < n; ++c) {
        int best = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[size_t(r) * n + c]) > std::fabs(a[size_t(best) * n + c]))
                best = r;
        if (std::fabs(a[size_t(best) * n + c]) < 1e-12)
            return false;
        if (best != c) {
            for (int k = 0; k < n; ++k)
                std::swap(a[size_t(c) * n + k], a[size_t(best) * n + k]);
            std::swap(b[c], b[best]);
        }
        for (int r = c + 1; r < n; ++r) {
            double f = a[size_t(r) * n + c] / a[size_t(c) * n + c];
            if (f == 0)
                continue;
            for (int k = c; k < n; ++k)
                a[size_t(r) * n + k] -= f * a[size_t(c) * n + k];
            b[r] -= f * b[c];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < n; ++k)
            s -= a[size_t(r) * n + k] * b[k];
        b[r] = s / a[size_t(r) * n + r];
    }
    return true;
}

} // namespace

bool fitthinplate(const std::vector<double>& u, const std::vector<double>& v,
                  const std::vector<double>& value, thinplate& out)
{
    int m = int(u.size());
    int n = m + 3;
    // Unknowns are the m weights, then a0, a1, a2. A row per centre demands its exact value; the
    // last three rows keep a right side of 0, so the weights, and their products with u and v, sum
    // to 0.
    std::vector<double> a(size_t(n) * n, 0.0), b(n, 0.0);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j)
            a[size_t(i) * n + j] = kernel(u[i] - u[j], v[i] - v[j]);
        a[size_t(i) * n + m] = 1;
        a[size_t(i) * n + m + 1] = u[i];
        a[size_t(i) * n + m + 2] = v[i];
        a[size_t(m) * n + i] = 1;
        a[size_t(m + 1) * n + i] = u[i];
        a[size_t(m + 2) * n + i] = v[i];
        b[i] = value[i];
    }
    if (!solve(a, b, n))
        return false;
    out.cu = u;
    out.cv = v;
    out.w.assign(b.begin(), b.begin() + m);
    out.a0 = b[m];
    out.a1 = b[m + 1];
    out.a2 = b[m + 2];
    return true;
}

double evalthinplate(const thinplate& t, double u, double v)
{
    double s = t.a0 + t.a1 * u + t.a2 * v;
    for (size_t i = 0; i < t.w.size(); ++i)
        s += t.w[i] * kernel(u - t.cu[i], v - t.cv[i]);
    return s;
}

double seamu(const worldwarp& w, double lon)
{
    // fmod keeps the sign of its first argument: with the seam at 20, longitude -10 gives -30,
    // which becomes 330.
    double u = std::fmod(lon - w.seam, 360.0);
    return u < 0 ? u + 360.0 : u;
}

void warpu(const worldwarp& w, double u, double lat, double& x, double& y)
{
    x = u * 320.0 / 360.0 + evalthinplate(w.dx, u, lat);
    y = (w.top - lat) * 200.0 / (w.top - w.bottom) + evalthinplate(w.dy, u, lat);
}

void warplonlat(const worldwarp& w, double lon, double lat, double& x, double& y)
{
    warpu(w, seamu(w, lon), lat, x, y);
}

bool fitwarp(const worldplan& plan, worldwarp& w)
{
    w = worldwarp{};
    w.seam = plan.seam;
    w.top = plan.top;
    w.bottom = plan.bottom;
    std::vector<double> xu, xv, xval, yu, yv, yval;
    auto basex = [](double u) { return u * 320.0 / 360.0; };
    auto basey = [&](double lat) { return (plan.top - lat) * 200.0 / (plan.top - plan.bottom); };
    auto add = [&](double u, double lat, bool hasx, double x, bool hasy, double y) {
        for (int copy = -1; copy <= 1; ++copy) {
            double cu = u + 360.0 * copy;
            if (hasx) {
                xu.push_back(cu);
                xv.push_back(lat);
                // The offset is the same in all three copies: u 90 held at x 85 gives 85 - 80 = 5,
                // and its copy at 450 gives 405 - 400 = 5.
                xval.push_back(x + 320.0 * copy - basex(cu));
            }
            if (hasy) {
                yu.push_back(cu);
                yv.push_back(lat);
                yval.push_back(y - basey(lat));
            }
        }
    };
    for (const planland& a : plan.lands) {
        if (!a.anchored)
            continue;
        add(seamu(w, a.lon), a.lat, true, a.tox, true, a.toy);
        w.names.push_back(a.name);
        w.alon.push_back(a.lon);
        w.alat.push_back(a.lat);
    }
    for (const planpin& p : plan.pins) {
        add(seamu(w, p.lon), p.lat, p.hasx, p.x, p.hasy, p.y);
        w.names.push_back((p.name.empty() ? "pin" : "pin " + p.name) + " (line " + std::to_string(p.line) +
                          ")");
        w.alon.push_back(p.lon);
        w.alat.push_back(p.lat);
    }
    // The seam itself: u 0 is x 0 (and so u 360 is x 320) at every latitude.
    for (int lat = -80; lat <= 80; lat += 10)
        add(0.0, lat, true, 0.0, false, 0.0);
    // An anchor, or a pin with an x, on the seam meridian at a latitude of -80, -70 and so on to
    // 80 coincides with a seam centre and fails here. The y spline has no seam centres, so its
    // points must span at least two latitudes.
    if (!fitthinplate(xu, xv, xval, w.dx) || !fitthinplate(yu, yv, yval, w.dy)) {
        std::fprintf(stderr, "mkdata: the warp cannot be fitted (two anchors or pins at one point?)\n");
        return false;
    }
    return true;
}
