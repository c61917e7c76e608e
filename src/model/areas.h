// areas.h: every area of the board with its starting values, compiled from data/areas.txt
// at build time (mkdata --areas): the one place the names, default owners, income values and
// value positions are written.
#pragma once

struct areadefault {
    int number;       // land 16..86, sea 144..200
    const char* name; // at most 19 characters
    int owner;        // default controlling nation 1..5, 0 none; sea zones 0
    int value;        // income value 0..12; sea zones 0
    int flagx, flagy; // world-picture point of the drawn value's top-left
};

// The 71 land areas and 57 sea zones, in number order.
constexpr int areadefaultcount = 71 + 57;
extern const areadefault areadefaults[areadefaultcount];
