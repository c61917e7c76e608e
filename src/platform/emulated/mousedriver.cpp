// mousedriver.cpp: the mouse driver's buttons, latch and wheel count between two reads.
#include "platform/emulated/mousedriver.h"

int mouseheld;
int mouselatched;
bool mousenew;
int wheelnotches;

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

void mousedriverreset()
{
    mouselatched = 0;
    mousenew = false;
    wheelnotches = 0;
}

int mousebuttonsread()
{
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
