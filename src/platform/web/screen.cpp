// screen.cpp: the emulated VGA on the page's canvas, through the DAC, at most once per
// animation frame and only when what it shows changed.
#include <cstdint>

#include "platform/emulated/picture.h"
#include "platform/web/web.h"

namespace {

uint8_t rgba[640 * 480 * 4]; // the screen through the DAC

// Only the band of rows that changed goes to the canvas: a moving pointer costs the page a
// strip of the picture, not all of it.
void show()
{
    int w = vgawidth(), h = vgaheight(), y0 = 0, y1 = 0;
    if (w > 0) {
        picturechangedrows(&y0, &y1);
        picturergba(rgba, y0, y1); // the rows outside it are as the canvas has them
    }
    webshow(rgba, w, h, y0, y1); // 0 x 0: a text mode, black
    picturemarkshown();
}

// A palette arrives while the one before it was never on the canvas: show that one first, at
// the next animation frame, so every step of a quick sequence (the flash of a refused drop)
// stays up for a frame.
void hold()
{
    while (!webframeready())
        websleep(1);
    show();
}

} // namespace

void screenopen()
{
    pictureholdeach(hold);
}

void screenmayshow()
{
    if (picturechanged() && webframeready())
        show();
}
