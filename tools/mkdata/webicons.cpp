// webicons.cpp: the web page's icons, for its manifest: the program's icon at the sizes a
// browser asks for to put the page on a home screen.
#include "webicons.h"

#include <cstdio>
#include <filesystem>

#include "icons.h"
#include "pictures.h"

bool writewebicons(const std::string& dir, const datasetparts& parts)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int size : webiconsizes) {
        const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
        if (ec || !writepngrgba(path, drawicon(size, parts).data(), size, size)) {
            std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
