// output.h: a generated file written whole, so that no build step ever reads one half made.
#pragma once

#include <cstdio>
#include <string>

// Writing goes into a new file beside path, of this process's own name; close() renames it
// onto path only when every byte is out. A file not closed so (a failure, an early return)
// is removed, and path stays as it was.
class outputfile {
public:
    explicit outputfile(const std::string& name);
    ~outputfile();
    outputfile(const outputfile&) = delete;
    outputfile& operator=(const outputfile&) = delete;

    std::FILE* file() const { return f; } // null when the new file cannot be made
    bool close(bool ok = true);           // closes; when ok and all went well, puts it in place

private:
    std::string path, newpath;
    std::FILE* f = nullptr;
};
