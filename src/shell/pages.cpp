// pages.cpp: the full-screen page sequences: title, help and credits.
#include <cstring>
#include <string>

#include "mapview/mapview.h"
#include "model/state.h"
#include "screen/datasetfiles.h"
#include "screen/pagetext.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace {

// Shows each page until a key or the left button, then returns to the map's mode. The
// mode set puts the mode's default colours back, so the palette is loaded again. A note is
// said over the foot of the first page.
void showpages(const char* const* pages, int count, const std::string& note = "")
{
    mode = 0x12;
    set2gmode();
    for (int i = 0; i < count; ++i) {
        std::memset(pcxname, 0, sizeof pcxname);
        std::strncpy(pcxname, pages[i], sizeof pcxname - 1);
        viewpcx12h();
        if (i == 0 && !note.empty())
            pageline(440, note);
        click();
    }
    mode = 0x13;
    set2gmode();
    setpalette();
}

// After a page the key that ended it is forgotten and the frame is composed again.
void backtoboard()
{
    input = 0;
    draw();
}

} // namespace

// At start-up nothing is loaded yet to draw a frame from: the title only shows and waits.
void loadtitle(const std::string& note)
{
    const char* const pages[] = {titlepagefile};
    showpages(pages, 1, note);
}

void showhelp()
{
    const char* const pages[] = {helppagefile, helppage2file};
    showpages(pages, 2);
    backtoboard();
}

void showcredits()
{
    const char* const pages[] = {creditspagefile};
    showpages(pages, 1);
    backtoboard();
}
