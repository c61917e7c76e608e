// geowarp.h: the warp from longitude and latitude to the 320x200 picture: a plain
// equirectangular frame with its seam at the plan's meridian, bent by two thin-plate splines
// (one for x, one for y) through the anchors and pins of the plan.
#pragma once
#include <string>
#include <vector>

#include "geoplan.h"

// A thin-plate spline f(u, v) = a0 + a1 u + a2 v + sum w_i r_i^2 log r_i through its centres.
struct thinplate {
    std::vector<double> cu, cv, w;
    double a0 = 0, a1 = 0, a2 = 0;
};

// Fits the spline through the values at the centres exactly. False when the centres make the
// system singular (two centres at one point, or fewer than three not on a line).
bool fitthinplate(const std::vector<double>& u, const std::vector<double>& v,
                  const std::vector<double>& value, thinplate& out);
double evalthinplate(const thinplate& t, double u, double v);

// u is the longitude east of the seam, 0..360 across the picture (any value: the warp repeats
// every 360 degrees, 320 points).
struct worldwarp {
    double seam = 0, top = 0, bottom = 0;
    thinplate dx, dy; // offsets from the plain frame, in picture points
    // Anchor names and geographic points, to name the anchors near a fold.
    std::vector<std::string> names;
    std::vector<double> alon, alat;
};

// Picture point of (u, lat); pixel (x, y) covers x..x+1, y..y+1.
void warpu(const worldwarp& w, double u, double lat, double& x, double& y);
// The same from a longitude.
void warplonlat(const worldwarp& w, double lon, double lat, double& x, double& y);
double seamu(const worldwarp& w, double lon); // longitude east of the seam, 0..360

// Fits the warp to the plan: anchors of the land areas, pins, the seam held at x 0 (and 320),
// everything repeated 360 degrees either side so that the two edges meet.
bool fitwarp(const worldplan& plan, worldwarp& w);
