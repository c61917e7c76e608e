// main.cpp: mkdata, the generator of the data set, the compiled 8x8 font and table of areas.
//   mkdata DATADIR OUTDIR          the ten data-set files from the sources in DATADIR
//   mkdata --web DATADIR OUTDIR    the same for the web page, with its own help and credits
//   mkdata --preview DIR DATADIR   PNG previews of every picture, page, the sprite sheet and
//                                  the pieces on every ground
//   mkdata --font FONT.TXT OUT.CPP the character bitmaps as C++
//   mkdata --areas AREAS.TXT OUT.CPP  the table of areas as C++
//   mkdata --visions IN.PNG OUT.PNG  the picture (a kxplay shot) as each colour vision sees it
//   mkdata --icons DATADIR ICONDIR WINDOWICON.CPP
//                                  the program's icon at each size (ICONDIR/NxN/apps/kxboard.png)
//                                  and the window's icon as C++
//   mkdata --webicons DATADIR DIR  the web page's icons (DIR/icon-192.png, icon-512.png)
//   mkdata --ico OUT.ICO PNG...    a Windows icon file of the PNG icons given
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "areatable.h"
#include "font.h"
#include "icons.h"
#include "pages.h"
#include "palette.h"
#include "pictures.h"
#include "preview.h"
#include "sprites.h"
#include "textfile.h"
#include "visionsheet.h"
#include "webicons.h"
#include "winicon.h"
#include "world.h"
#include "screen/datasetfiles.h"

namespace {

// Everything is made in memory first, so a fault in any source leaves no half-made data set.
bool makeparts(const std::string& datadir, datasetparts& parts)
{
    if (!readfont(datadir + "/font.txt", parts.font))
        return false;
    if (!readcolourplan(datadir + "/palette.txt", parts.palette))
        return false;
    if (!readspriteart(datadir + "/sprites", parts.sheet) || !checkspritesizes(parts.sheet))
        return false;
    if (!buildworld(datadir, parts.world))
        return false;
    if (!buildopening(datadir, parts.world.borders, parts.opening))
        return false;
    pagesources src{&parts.font, parts.palette, &parts.sheet, &parts.world};
    return buildpages(datadir + "/pages", src, dataset::desktop, parts.pages) &&
           buildpages(datadir + "/pages", src, dataset::web, parts.webpages);
}

bool makedirectory(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "mkdata: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool writedataset(const std::string& out, const datasetparts& parts, dataset set)
{
    if (!makedirectory(out))
        return false;
    const std::string dir = out + "/";
    bool ok = writepalettefile(dir + palettefile, parts.palette) &&
              writepcx320(dir + borderpicturefile, parts.world.borders, parts.palette) &&
              writepcx320(dir + softworldfile, parts.world.blur, parts.palette) &&
              writepcx320(dir + cleanworldfile, parts.world.clear, parts.palette) &&
              writespritefile(dir + spritefile, parts.sheet) && writetext(dir + openingfile, parts.opening);
    for (const pagepicture& page : set == dataset::web ? parts.webpages : parts.pages)
        ok = ok && writepcx640(out + "/" + page.file, page.pixels.data(), page.rgb16);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--font") == 0) {
        std::string parent = std::filesystem::path(argv[3]).parent_path().string();
        return (parent.empty() || makedirectory(parent)) && writefontcpp(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "--areas") == 0) {
        std::string parent = std::filesystem::path(argv[3]).parent_path().string();
        return (parent.empty() || makedirectory(parent)) && writeareascpp(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "--visions") == 0)
        return writevisions(argv[2], argv[3]) ? 0 : 1;
    // The parts are large (three pictures, four pages): off the stack.
    auto parts = std::make_unique<datasetparts>();
    if (argc == 4 && std::strcmp(argv[1], "--preview") == 0) {
        std::string dir = argv[2], datadir = argv[3];
        return makeparts(datadir, *parts) && makedirectory(dir) && writepreviews(dir, datadir, *parts) ? 0
                                                                                                       : 1;
    }
    if (argc == 5 && std::strcmp(argv[1], "--icons") == 0)
        return makeparts(argv[2], *parts) && writeicons(argv[3], argv[4], *parts) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "--webicons") == 0)
        return makeparts(argv[2], *parts) && writewebicons(argv[3], *parts) ? 0 : 1;
    if (argc >= 4 && std::strcmp(argv[1], "--ico") == 0)
        return writewindowsicon(argv[2], std::vector<std::string>(argv + 3, argv + argc)) ? 0 : 1;
    if (argc == 3 && argv[1][0] != '-')
        return makeparts(argv[1], *parts) && writedataset(argv[2], *parts, dataset::desktop) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "--web") == 0)
        return makeparts(argv[2], *parts) && writedataset(argv[3], *parts, dataset::web) ? 0 : 1;
    std::fprintf(
        stderr,
        "usage: mkdata [--web] DATADIR OUTDIR | --preview DIR DATADIR | --font FONT.TXT OUT.CPP"
        " | --areas AREAS.TXT OUT.CPP | --visions IN.PNG OUT.PNG"
        " | --icons DATADIR ICONDIR WINDOWICON.CPP | --webicons DATADIR DIR | --ico OUT.ICO PNG...\n");
    return 2;
}
