// holdrename.cpp: a test tool, preloaded (LD_PRELOAD) into one process of a test and never
// shipped. It holds that process's rename() onto a chosen name until the test lets it go,
// so another process can be made to save the same name meanwhile, and it logs the process's
// fsync() and rename() calls, so a test can see in which order a save makes them. A new
// file's placing (renameat2() that replaces nothing, or its fallback link()) counts as a
// rename.
//   KX_HOLD_NAME=NAME  a rename whose target ends in /NAME (or is NAME) first makes the file
//                      KX_HOLD_DIR/held, then waits until KX_HOLD_DIR/go is there
//   KX_CALL_LOG=FILE   each fsync and rename appends a line to FILE: "fsync PATH" (the file
//                      or folder synced, as the system names it) or "rename FROM TO"
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void logcall(const std::string& line)
{
    if (const char* log = std::getenv("KX_CALL_LOG")) {
        if (std::FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
}

bool heldname(const char* to)
{
    const char* name = std::getenv("KX_HOLD_NAME");
    if (!name || !*name)
        return false;
    const std::size_t n = std::strlen(to), k = std::strlen(name);
    return n >= k && std::strcmp(to + n - k, name) == 0 && (n == k || to[n - k - 1] == '/');
}

// Logs a rename of from to to, and holds it there when to is the name held.
void renaming(const char* from, const char* to)
{
    logcall(std::string("rename ") + from + " " + to);
    if (heldname(to)) {
        const std::string dir = std::getenv("KX_HOLD_DIR") ? std::getenv("KX_HOLD_DIR") : ".";
        const int fd = open((dir + "/held").c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd >= 0)
            close(fd);
        while (access((dir + "/go").c_str(), F_OK) != 0)
            usleep(1000);
    }
}

} // namespace

extern "C" int rename(const char* from, const char* to)
{
    using renamecall = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<renamecall>(dlsym(RTLD_NEXT, "rename"));
    renaming(from, to);
    return real(from, to);
}

extern "C" int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned int flags)
{
    using renamecall = int (*)(int, const char*, int, const char*, unsigned int);
    static const auto real = reinterpret_cast<renamecall>(dlsym(RTLD_NEXT, "renameat2"));
    renaming(from, to);
    return real(fromdir, from, todir, to, flags);
}

extern "C" int link(const char* from, const char* to)
{
    using linkcall = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<linkcall>(dlsym(RTLD_NEXT, "link"));
    renaming(from, to);
    return real(from, to);
}

extern "C" int fsync(int fd)
{
    using fsynccall = int (*)(int);
    static const auto real = reinterpret_cast<fsynccall>(dlsym(RTLD_NEXT, "fsync"));
    char path[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
    logcall(std::string("fsync ") + (n > 0 ? path : "?"));
    return real(fd);
}
