// safefile.cpp: saving a file through a new one beside it, so a failed save loses nothing.
#include "model/safefile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Opens a new file beside name that did not exist before (so no other file is ever
// clobbered), and gives its name back in tempname.
std::FILE* opennewfile(const std::string& name, std::string& tempname)
{
    for (int n = 0; n < 1000; ++n) {
        tempname = name + ".new" + std::to_string(n);
        if (std::FILE* f = std::fopen(tempname.c_str(), "wbx"))
            return f;
        std::error_code ec;
        if (!fs::exists(tempname, ec) || ec)
            return nullptr; // not a name clash: the folder itself cannot take a new file
    }
    return nullptr;
}

} // namespace

bool writefilesafely(const char* name, const void* data, std::size_t size)
{
    const std::string target = name;
    if (target.empty() || target.back() == '/')
        return false;

    // A file that is there but may not be written (read-only, a folder) is refused, as a
    // plain overwrite would be; the rename below would otherwise replace it regardless.
    std::error_code ec;
    const bool existed = fs::exists(target, ec);
    if (existed) {
        std::FILE* probe = std::fopen(name, "r+b");
        if (!probe)
            return false;
        std::fclose(probe);
    }

    std::string tempname;
    std::FILE* f = opennewfile(target, tempname);
    if (!f)
        return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && existed) { // the replacement keeps the old file's permissions
        const fs::file_status old = fs::status(target, ec);
        if (!ec)
            fs::permissions(tempname, old.permissions(), ec);
    }
    if (ok) {
        fs::rename(tempname, target, ec);
        ok = !ec;
    }
    if (!ok)
        std::remove(tempname.c_str());
    return ok;
}
