// input.cpp: the scripted PC's keyboard poll and its mouse driver.
#include "platform/emulated/finger.h"
#include "platform/emulated/keybuffer.h"
#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"
#include "screen/pc.h"

namespace {

// The driver's pointer: the position the script gave, clamped to the mode's range only when
// it is answered, so a mode change does not lose where the script put it.
int pointerx = 320;
int pointery = 100;
int buttons = 0;        // bit 0 left, bit 1 right
int wheel = 0;          // notches turned and not yet read
int panx = 0, pany = 0; // the two-finger pan not yet read

int clamp(int v, int low, int high)
{
    return v < low ? low : v > high ? high : v;
}

void answeredpointer(int* x, int* y)
{
    int rows = pcgetmode() == 0x12 ? 480 : 200; // the driver's range: 480 rows in mode 12h
    *x = clamp(pointerx, 0, 639);
    *y = clamp(pointery, 0, rows - 1);
}

} // namespace

bool pckeywaiting()
{
    scriptpoll();
    const bool waiting = keyqueued();
    scriptkeyanswer(waiting);
    return waiting;
}

void pcmousereset()
{
    // The driver puts its pointer in the middle of the screen; buttons held stay held.
    pointerx = 320;
    pointery = pcgetmode() == 0x12 ? 240 : 100;
    wheel = 0;
    panx = pany = 0;
}

int pcmousewheel()
{
    const int n = wheel;
    wheel = 0;
    scriptwheelread();
    return n;
}

void turnwheel(int notches)
{
    wheel += notches;
}

void pcmousepan(int* dx, int* dy)
{
    *dx = panx;
    *dy = pany;
    panx = pany = 0;
    scriptwheelread();
}

void dragview(int dx, int dy)
{
    panx += dx;
    pany += dy;
}

// A script types its names as keys, whatever the board says of its entry.
void pctextentry(pctextline) {}

// A script's pointer is a mouse's: drawn where the script put it.
bool pcpointershown()
{
    return true;
}

void pcmousestate(int* x, int* y, int* b)
{
    scriptpoll();
    int ax, ay;
    answeredpointer(&ax, &ay);
    if (x)
        *x = ax;
    if (y)
        *y = ay;
    if (b)
        *b = buttons;
    scriptmouseanswer(ax, ay, buttons);
}

void setmouseposition(int x, int y)
{
    pointerx = x;
    pointery = y;
}

void setmousebutton(int bit, bool down)
{
    if (down)
        buttons |= bit;
    else
        buttons &= ~bit;
}

void inputreset()
{
    keyreset();
    resetfinger();
    pointerx = 320;
    pointery = 100;
    buttons = 0;
    wheel = 0;
    panx = pany = 0;
}

void scriptmouse(int* x, int* y, int* b)
{
    int ax, ay;
    answeredpointer(&ax, &ay);
    if (x)
        *x = ax;
    if (y)
        *y = ay;
    if (b)
        *b = buttons;
}
