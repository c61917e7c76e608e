// main.cpp: mkdata, the generator of the data set and of the compiled 8x8 font.
//   mkdata DATADIR OUTDIR          the ten data-set files from the sources in DATADIR
//   mkdata --preview DIR DATADIR   PNG previews of every picture, page and the sprite sheet
//   mkdata --font FONT.TXT OUT.CPP the character bitmaps as C++
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "font.h"

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--font") == 0)
        return writefontcpp(argv[2], argv[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: mkdata DATADIR OUTDIR | --preview DIR DATADIR | --font FONT.TXT OUT.CPP\n");
    return 2;
}
