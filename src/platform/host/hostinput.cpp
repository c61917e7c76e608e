// hostinput.cpp: the keyboard BIOS's poll and the mouse driver's calls over a host's events.
#include "platform/host/hostinput.h"

#include "platform/emulated/keybuffer.h"
#include "platform/emulated/mousedriver.h"
#include "platform/emulated/vga.h"
#include "screen/pc.h"

bool pckeywaiting()
{
    hostpoll(true);
    return keyqueued();
}

void pcmousereset()
{
    mousedriverreset();
}

int pcmousewheel()
{
    return mousewheelread();
}

void pcmousepan(int* dx, int* dy)
{
    mousepanread(dx, dy);
}

void pcmousestate(int* x, int* y, int* buttons)
{
    hostpoll(false);
    hostpointer(vgamode == 0x12 ? 480 : 200, x, y);
    *buttons = mousebuttonsread();
}
