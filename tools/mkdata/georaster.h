// georaster.h: the steps between outlines and the area-index picture: the warp sampled on a
// grid (and checked for folds), the picture's sample points traced back to longitude and
// latitude, and the countries filled on a fine longitude-latitude raster.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "geooutline.h"
#include "geowarp.h"

// The warp sampled every `step` degrees of u and latitude over the whole picture and a
// margin around it.
struct warpgrid {
    double u0 = 0, lat0 = 0, step = 0; // node (i, j) is u0 + i step, lat0 - j step
    int nu = 0, nlat = 0;
    std::vector<float> x, y; // picture point of each node, row by row
};

// Samples the warp and refines it bilinearly. Prints the anchors near each fold (a cell of the
// grid turned over) and returns false if there is one over the picture.
bool samplewarp(const worldwarp& w, warpgrid& grid);

// The geographic point of each sample of the picture at `scale` samples per point and axis
// (row by row, (320 scale) x (200 scale)); NaN where the warp brings no point.
void tracesamples(const warpgrid& grid, int scale, std::vector<float>& u, std::vector<float>& lat);

// Countries filled even-odd on a raster of 0.05 degrees, longitude -180..180, latitude
// 86..-62. Each cell holds a country index, or 0xffff for open sea.
struct countryraster {
    static constexpr double north = 86, south = -62, cell = 0.05;
    int cols = 0, rows = 0;
    std::vector<uint16_t> at;
    uint16_t lookup(double lon, double lat) const;
};

void fillcountries(const std::vector<geocountry>& countries, countryraster& raster);
