// areatable.h: the board's table of areas, compiled from the area plan (data/areas.txt).
#pragma once
#include <string>

// Writes the names, default owners, income values and value positions of every land area
// and sea zone of the plan as the C++ definition of areadefaults (src/model/areas.h).
bool writeareascpp(const std::string& plan, const std::string& out);
