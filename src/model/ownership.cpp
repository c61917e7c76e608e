// ownership.cpp: who controls each land area, and each nation's income.
#include <cstring>

#include "model/areas.h"
#include "model/pieces.h"
#include "model/rules.h"
#include "model/state.h"
#include "screen/text.h"

void evaluateownership()
{
    std::memset(ownership, 0, sizeof ownership);
    for (const areadefault& a : areadefaults)
        if (a.number < 100)
            ownership[a.number] = a.owner;

    // Markers in slot order, so the highest slot in an area decides. Sea zones, border
    // lines and points off the picture (areaat gives 128) have no owner to change.
    for (int i = 0; i < maxnoofsprites; ++i) {
        if (spriteon[i] == 0 || !iscontrolmarker(object[i]))
            continue;
        const int a = areaat(spritex[i], spritey[i]);
        if (a < 100)
            ownership[a] = piecenation(object[i]);
    }
}

void calculatemoney()
{
    evaluateownership();
    std::memset(money, 0, sizeof money);
    for (int a = 0; a < 100; ++a)
        money[ownership[a]] += value[a];
}

void bigdiss(long numberin)
{
    // Seven digits is all the field holds; a larger number (no caller has one) shows as
    // the full field rather than as its low digits behind a blank.
    if (numberin > 9999999)
        numberin = 9999999;
    std::memset(numbers, 255, sizeof numbers);
    long r = numberin;
    for (int p = 0, d = 1000000; p < 7; ++p, d /= 10) {
        if (numberin >= d || (p == 6 && numberin >= 0)) {
            numbers[p] = static_cast<signed char>(r / d);
            r -= (r / d) * d;
        }
    }
    for (signed char& n : numbers)
        if (n < 0 || n > 9)
            n = 32;
}
