// safefile.cpp: saving a file through a new one beside it, so a failed save loses nothing.
//
// The new file is NAME.newN, N the first of 0..999 free, made beside the file it replaces and
// renamed over it only when every byte is written. A save killed midway leaves that new file
// behind, the old one whole; the next save of the name and the board's start remove such
// leftovers, and only files of exactly that naming.
#include "model/safefile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int newnames = 1000; // NAME.new0 .. NAME.new999

// The file a save of name writes: name itself, or, where name is a symbolic link, the file
// it leads to (a link to a link followed on), so the link stays and its target is replaced
// in the target's own folder. A loop of links ends after 40 steps, as the system's own do.
fs::path savetarget(const fs::path& name)
{
    fs::path p = name;
    for (int step = 0; step < 40; ++step) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec))
            return p;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
            return p;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

// Is entry a leftover of a save of base: base + ".new" + N, N written as the board writes it
// (0..999, no leading zero), and a plain file (not a link, not a folder)?
bool leftoverof(const fs::directory_entry& entry, const std::string& base)
{
    const std::string name = entry.path().filename().string();
    if (name.size() <= base.size() + 4 || name.compare(0, base.size(), base) != 0 ||
        name.compare(base.size(), 4, ".new") != 0)
        return false;
    const std::string n = name.substr(base.size() + 4);
    if (n.size() > 3 || (n.size() > 1 && n[0] == '0') ||
        n.find_first_not_of("0123456789") != std::string::npos)
        return false;
    std::error_code ec;
    return !entry.is_symlink(ec) && entry.is_regular_file(ec);
}

void removeleftoversof(const fs::path& target)
{
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string base = target.filename().string();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (leftoverof(e, base))
            fs::remove(e.path(), ec);
}

// Opens a new file beside name that did not exist before (so no other file is ever
// clobbered), and gives its name back in tempname.
std::FILE* opennewfile(const std::string& name, std::string& tempname)
{
    for (int n = 0; n < newnames; ++n) {
        tempname = name + ".new" + std::to_string(n);
        if (std::FILE* f = std::fopen(tempname.c_str(), "wbx"))
            return f;
        std::error_code ec;
        if (!fs::exists(tempname, ec) || ec)
            return nullptr; // not a name clash: the folder itself cannot take a new file
    }
    return nullptr;
}

// The bytes into a new file beside target, flushed and closed; its name in tempname.
bool writebeside(const std::string& target, const void* data, std::size_t size, std::string& tempname)
{
    std::FILE* f = opennewfile(target, tempname);
    if (!f)
        return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::remove(tempname.c_str());
    return ok;
}

} // namespace

bool writefilesafely(const char* name, const void* data, std::size_t size)
{
    if (!name[0] || std::string(name).back() == '/')
        return false;
    const std::string target = savetarget(name).string();

    // A file that is there but may not be written (read-only, a folder) is refused, as a
    // plain overwrite would be; the rename below would otherwise replace it regardless.
    std::error_code ec;
    const bool existed = fs::exists(target, ec);
    if (existed) {
        std::FILE* probe = std::fopen(target.c_str(), "r+b");
        if (!probe)
            return false;
        std::fclose(probe);
    }

    removeleftoversof(target);
    std::string tempname;
    if (!writebeside(target, data, size, tempname))
        return false;
    if (existed) { // the replacement keeps the old file's permissions
        const fs::file_status old = fs::status(target, ec);
        if (!ec)
            fs::permissions(tempname, old.permissions(), ec);
    }
    fs::rename(tempname, target, ec);
    if (ec)
        std::remove(tempname.c_str());
    return !ec;
}

int writenewfilesafely(const char* name, const void* data, std::size_t size)
{
    std::string tempname;
    if (!writebeside(name, data, size, tempname))
        return -1;
    // The name is claimed by creating it, which fails when anything of that name is there;
    // only then is the whole new file renamed onto the empty one just made.
    std::FILE* claim = std::fopen(name, "wbx");
    if (!claim) {
        std::error_code ec;
        const bool taken = fs::exists(fs::symlink_status(name, ec)) && !ec;
        std::remove(tempname.c_str());
        return taken ? 0 : -1;
    }
    std::fclose(claim);
    std::error_code ec;
    fs::rename(tempname, name, ec);
    if (ec) {
        std::remove(tempname.c_str());
        std::remove(name);
        return -1;
    }
    return 1;
}

void removesaveleftovers(const char* folder, bool (*ownname)(const std::string& name))
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        const size_t at = name.rfind(".new");
        if (at == std::string::npos || at == 0)
            continue;
        const std::string base = name.substr(0, at);
        if (ownname(base) && leftoverof(e, base))
            fs::remove(e.path(), ec);
    }
}
