// mousedriver.cpp: the mouse driver's buttons, latch, wheel and pan counts between two reads.
#include "platform/emulated/mousedriver.h"

// Host events collect in these globals until a read takes them, so wheel turns and pans between
// two reads add up.
int mouseheld;
int mouselatched;
bool mousenew;
int wheelnotches;
int mousepanx, mousepany;

void mousebutton(int bit, bool down)
{
    if (down) {
        mouseheld |= bit;
        mouselatched |= bit;
    } else {
        mouseheld &= ~bit;
    }
    mousenew = true;
}

void mousewheelturn(int notches)
{
    wheelnotches += notches;
    mousenew = true;
}

void mousepanby(int dx, int dy)
{
    mousepanx += dx;
    mousepany += dy;
    mousenew = true;
}

void mousedriverreset()
{
    // mouseheld is kept, so a button still down is reported by the next read.
    mouselatched = 0;
    mousenew = false;
    wheelnotches = 0;
    mousepanx = mousepany = 0;
}

int mousebuttonsread()
{
    // A left click already over leaves held 0, latched 1: this read answers 1, the next 0.
    const int buttons = mouseheld | mouselatched;
    mouselatched = 0;
    mousenew = false;
    return buttons;
}

int mousewheelread()
{
    const int n = wheelnotches;
    wheelnotches = 0;
    return n;
}

void mousepanread(int* dx, int* dy)
{
    *dx = mousepanx;
    *dy = mousepany;
    mousepanx = mousepany = 0;
}
