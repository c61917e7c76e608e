// pan.cpp: the view dragged with two fingers: the picture follows them, point for point.
#include <algorithm>

#include "mapview/mapview.h"
#include "model/state.h"

int panrestx;
int panresty;

void resetpan()
{
    panrestx = 0;
    panresty = 0;
}

// As the scroll keys scroll it: within the limits, the view rebuilt and redrawn; but by the
// distance the fingers went, and only when the origin moves, so a pan at a limit costs nothing.
void panmap(int dx, int dy)
{
    const int m = magnification;
    panrestx += dx;
    panresty += dy;
    const int px = panrestx / (2 * m), py = panresty / m; // whole picture points, towards 0
    panrestx -= px * 2 * m;
    panresty -= py * m;
    // Fingers moving right bring the part of the picture left of the view into it.
    const int x = std::clamp(mapx - px, 0, mapxlimit), y = std::clamp(mapy - py, 0, mapylimit);
    if (x != mapx - px)
        panrestx = 0; // at a limit: nothing owed to a pan back
    if (y != mapy - py)
        panresty = 0;
    if (x == mapx && y == mapy)
        return;
    mapx = x;
    mapy = y;
    createmap();
    draw();
}
