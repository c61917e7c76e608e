// cursor.cpp: the board's own mouse pointer and the area-name bar under it.
//
// The cursor lives in the back buffer over a saved copy of what it covers, and only the
// pixels it touches go to the screen, so it can follow the pointer on every poll without
// a frame being redrawn.
#include <algorithm>
#include <cstring>

#include "mapview/mapview.h"
#include "model/state.h"
#include "screen/pc.h"
#include "screen/screen.h"
#include "screen/text.h"

int mousebutton;
int oldmousex, oldmousey;
int firstmouse;
uint8_t background[16][16];

namespace {

// Calls f(cell row, cell column, back-buffer index) for every pixel of the 16x16 cursor
// area at pointer position (px, py) that lies on the screen.
template <class F>
void forcursorarea(int px, int py, F f)
{
    int x0 = px / 2, y0 = py;
    for (int r = 0; r < 16; ++r) {
        int y = y0 + r;
        if (y < 0 || y > 199)
            continue;
        for (int c = 0; c < 16; ++c) {
            int x = x0 + c;
            if (x >= 0 && x <= 319)
                f(r, c, y * 320 + x);
        }
    }
}

void restorebackground(int px, int py)
{
    forcursorarea(px, py, [](int r, int c, int i) { screensafe[i] = background[r][c]; });
}

void copytoscreen(int px, int py)
{
    forcursorarea(px, py, [](int, int, int i) { screen[i] = screensafe[i]; });
}

} // namespace

void cursorrefresh()
{
    int x = 0, y = 0, buttons = 0;
    pcmousestate(&x, &y, &buttons);
    mousex = x;
    mousey = y;
    mousebutton = buttons;
    mbutton1 = buttons & 1;

    // Restore first, then save: an old and a new area that overlap come out right.
    if (firstmouse != 0)
        restorebackground(oldmousex, oldmousey);
    forcursorarea(mousex, mousey, [](int r, int c, int i) { background[r][c] = screensafe[i]; });

    // The cursor always shows all 16x16 cells, whatever size the sprite measured.
    if (mouseshape >= 0 && mouseshape < spritecount) {
        const int16_t(*cells)[16] = spritetable[mouseshape];
        forcursorarea(mousex, mousey, [cells](int r, int c, int i) {
            if (cells[r][c] != -1)
                screensafe[i] = uint8_t(cells[r][c]);
        });
    }

    if (printname == 1)
        drawname();

    copytoscreen(mousex, mousey);
    if (firstmouse != 0)
        copytoscreen(oldmousex, oldmousey); // wipes the old cursor from the screen
}

void cursorremember()
{
    oldmousex = mousex;
    oldmousey = mousey;
    firstmouse = 1;
}

void updatemouse()
{
    cursorrefresh();
    cursorremember();
}

void mouseoff()
{
    restorebackground(mousex, mousey);
}

// The bar is drawn after the cursor, so it hides the cursor where the two meet.
void drawname()
{
    int m = std::clamp(magnification, 1, 10);
    truex = (mousex / 2) / m + mapx;
    truey = mousey / m + mapy;

    // At the right and bottom scroll limits of 3, 6, 7 and 9 the point can be one past the
    // picture; areaat answers 128 there, a border line, which has no name.
    int a = areaat(truex, truey);

    printbox(0, 0, 168, 10);
    std::memset(text, 0, sizeof text);
    if (a >= 0 && a <= 200) // the name table ends at 200: anything above has no name
        for (int i = 0; i + 1 < int(sizeof areaname[a]) && areaname[a][i] != 0; ++i)
            text[i] = areaname[a][i];
    printstring(1, 1, 128);

    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 168; ++x)
            screen[y * 320 + x] = screensafe[y * 320 + x];
}
