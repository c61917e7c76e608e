// textfile.cpp: a made file written whole from memory.
#include "textfile.h"

#include <cstdio>

bool writetext(const std::string& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0)
        ok = false;
    if (!ok)
        std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
    return ok;
}
