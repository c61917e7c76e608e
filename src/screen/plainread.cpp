// plainread.cpp: a plain file read whole, through the system's own openplainfile.
#include "screen/plainfile.h"

bool readplainfile(const char* name, std::size_t most, std::string& contents)
{
    std::FILE* f = openplainfile(name);
    if (!f)
        return false;
    contents.clear();
    char chunk[16384];
    bool whole = true;
    for (std::size_t n; whole && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
        contents.append(chunk, n);
        whole = contents.size() <= most;
    }
    whole = whole && std::ferror(f) == 0;
    std::fclose(f);
    return whole;
}
