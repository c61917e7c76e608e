// ownershipviews.cpp: the two pictures of who controls what: the income box and the control map.
#include <cstring>

#include "mapview/mapview.h"
#include "model/rules.h"
#include "model/state.h"
#include "screen/screen.h"
#include "screen/text.h"

void drawtotalmoney()
{
    printbox(20, 20, 180, 105);
    std::strcpy(text, "IPCs on the board");
    shadowprint(30, 30, 15);
    for (int n = 1; n <= 5; ++n) {
        // The five rows land at y = 45 to 85, inside the box that ends at 105.
        const int y = 35 + 10 * n;
        std::strcpy(text, playername[n]);
        shadowprint(40, y, 15);
        bigdiss(money[n]);
        // A 32 becomes 255, which a signed char holds as -1, before the number is printed.
        for (signed char& c : numbers)
            if (c == 32)
                c = static_cast<signed char>(255);
        printbignumber(100, y);
    }
    transfer();
}

void drawcontrolmap()
{
    evaluateownership();
    std::memcpy(screensafe, borders, screenbytes);
    for (int p = 0; p < screenbytes; ++p) {
        const int b = borders[p];
        // Codes from 100 to borderline - 1 take nationalcolor[0] instead of indexing ownership; a
        // pixel equal to borderline matches neither branch and keeps the byte copied from borders.
        if (b < borderline)
            screensafe[p] = uint8_t(nationalcolor[b < 100 ? ownership[b] : 0]);
        else if (b > borderline)
            screensafe[p] = 134;
    }
    transfer();
}
