// cursor.cpp: the board's own mouse pointer and the area-name bar under it.
//
// The cursor lives in the back buffer over a saved copy of what it covers, and only the
// pixels it touches go to the screen, so it can follow the pointer on every poll without
// a frame being redrawn.
#include <cstring>

#include "mapview/mapview.h"
#include "model/state.h"
#include "screen/pc.h"
#include "screen/screen.h"
#include "screen/text.h"

int mousebutton;
long leftpresses;
int oldmousex;
int oldmousey;
int firstmouse;
uint8_t background[16][16];

void resetcursor()
{
    mousebutton = 0;
    leftpresses = 0;
    oldmousex = 0;
    oldmousey = 0;
    firstmouse = 0;
    std::memset(background, 0, sizeof background);
}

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

// True when the whole 16x16 cursor area at (px, py) lies on the screen: it is then moved a
// row of 16 bytes at a time, which is what lets the idle loop refresh on every poll.
bool wholearea(int px, int py)
{
    const int x = px / 2;
    return x >= 0 && x + 16 <= 320 && py >= 0 && py + 16 <= 200;
}

void restorebackground(int px, int py)
{
    if (wholearea(px, py)) {
        uint8_t* to = &screensafe[py * 320 + px / 2];
        for (int r = 0; r < 16; ++r)
            std::memcpy(to + r * 320, background[r], 16);
        return;
    }
    forcursorarea(px, py, [](int r, int c, int i) { screensafe[i] = background[r][c]; });
}

void savebackground(int px, int py)
{
    if (wholearea(px, py)) {
        const uint8_t* from = &screensafe[py * 320 + px / 2];
        for (int r = 0; r < 16; ++r)
            std::memcpy(background[r], from + r * 320, 16);
        return;
    }
    forcursorarea(px, py, [](int r, int c, int i) { background[r][c] = screensafe[i]; });
}

void copytoscreen(int px, int py)
{
    uint8_t* const video = screen;
    if (wholearea(px, py)) {
        const int at = py * 320 + px / 2;
        for (int r = 0; r < 16; ++r)
            std::memcpy(video + at + r * 320, screensafe + at + r * 320, 16);
        return;
    }
    forcursorarea(px, py, [video](int, int, int i) { video[i] = screensafe[i]; });
}

} // namespace

void cursorrefresh()
{
    int x = 0, y = 0, buttons = 0;
    pcmousestate(&x, &y, &buttons);
    mousex = x;
    mousey = y;
    if ((buttons & 1) != 0 && (mousebutton & 1) == 0)
        ++leftpresses; // down after a reading that found it up: a new press
    mousebutton = buttons;
    mbutton1 = buttons & 1;

    // Restore first, then save: an old and a new area that overlap come out right.
    if (firstmouse != 0)
        restorebackground(oldmousex, oldmousey);
    savebackground(mousex, mousey);

    // The cursor always shows all 16x16 cells, whatever size the sprite measured; the cursor
    // area is the part of them on the screen.
    if (mouseshape >= 0 && mouseshape < spritecount && pcpointershown())
        drawcells(mousex / 2, mousey, spritetable[mouseshape], 16, 16);

    if (notice[0] != 0)
        drawnotice();
    else if (printname == 1)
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
    pointerpoint();

    // At the right and bottom scroll limits of 3, 6, 7 and 9 the point can be one past the
    // picture; areaat answers 128 there, a border line, which has no name.
    int a = areaat(truex, truey);

    printbox(0, 0, 168, 10);
    std::memset(text, 0, sizeof text);
    if (a >= 0 && a <= 200) // the name table ends at 200: anything above has no name
        for (int i = 0; i + 1 < int(sizeof areaname[a]) && areaname[a][i] != 0; ++i)
            text[i] = areaname[a][i];
    printstring(1, 1, 128);

    uint8_t* const video = screen;
    for (int y = 0; y < 10; ++y)
        std::memcpy(video + y * 320, screensafe + y * 320, 168);

    if (showchanges == 1)
        drawchangecounts(a);
}
