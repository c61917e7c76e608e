// textfile.cpp: a made file written whole from memory.
#include "textfile.h"

#include <cstdio>

#include "output.h"

bool writetext(const std::string& path, const std::string& text)
{
    outputfile output(path);
    std::FILE* f = output.file();
    const bool ok = f && output.close(std::fwrite(text.data(), 1, text.size(), f) == text.size());
    if (!ok)
        std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
    return ok;
}
