// input.cpp: the scripted PC's keyboard BIOS (a 15-key queue, shift flags) and mouse driver.
#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"
#include "screen/pc.h"

namespace {

// The BIOS keeps 16 slots of which one stays empty, so 15 keys fit; a key beyond is dropped.
constexpr int queuesize = 15;
uint16_t keyqueue[queuesize]; // scan code << 8 | character code, oldest at keyhead
int keyhead = 0;
int keycount = 0;
int shiftflags = 0;           // bit 0 right Shift, bit 1 left Shift

// The driver's pointer: the position the script gave, clamped to the mode's range only when
// it is answered, so a mode change does not lose where the script put it.
int pointerx = 320;
int pointery = 100;
int buttons = 0;              // bit 0 left, bit 1 right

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
    return keycount > 0;
}

uint16_t pcreadkey()
{
    // Callers ask pckeywaiting first; an empty queue answers 0, no key.
    if (keycount == 0)
        return 0;
    uint16_t key = keyqueue[keyhead];
    keyhead = (keyhead + 1) % queuesize;
    keycount--;
    return key;
}

int pcshiftflags()
{
    return shiftflags;
}

void pcmousereset()
{
    // The driver puts its pointer in the middle of the screen; buttons held stay held.
    pointerx = 320;
    pointery = pcgetmode() == 0x12 ? 240 : 100;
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
    scriptmouseread();
}

bool queuekey(uint16_t key)
{
    if (keycount == queuesize)
        return false;
    keyqueue[(keyhead + keycount) % queuesize] = key;
    keycount++;
    return true;
}

void setshiftflags(int flags)
{
    shiftflags = flags & 3;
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
    keyhead = keycount = 0;
    shiftflags = 0;
    pointerx = 320;
    pointery = 100;
    buttons = 0;
}

int scriptkeysqueued()
{
    return keycount;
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
