// safefile.cpp: saving a file through a new one beside it, so a failed save loses nothing.
//
// Each save writes its own new file, made with an exclusive create under a name that holds
// the board's mark and the writer's process number (so two boards, or two kxturns, saving one
// name at once never share or remove each other's), and holds a lock on it while it writes.
// The new file is synced, renamed over the old one, and the folder synced: the name then
// holds one whole file, the last one renamed. A save killed midway leaves its new file; the
// next save of the name and the board's start take such files away once their writer has
// ended and nobody holds their lock, and never any file of another name.
#include "model/safefile.h"

#include "model/newfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

using namespace saving;

namespace {

constexpr int linksteps = 40; // a longer chain of links is a loop, as for the system

std::string folderof(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameof(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path that names one of a process's open files rather than a file of a folder:
// /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N or /proc/PID/fd/N. -1 when path is none
// of these; N when it is one of this process's own; -2 when another process's.
int descriptorof(const std::string& path)
{
    std::string rest;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"})
        if (path.compare(0, std::strlen(prefix), prefix) == 0)
            rest = path.substr(std::strlen(prefix));
    bool own = !rest.empty();
    if (rest.empty() && path.compare(0, 6, "/proc/") == 0) {
        const std::size_t fd = path.find("/fd/", 6);
        const std::string pid = fd == std::string::npos ? "" : path.substr(6, fd - 6);
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        own = pid == std::to_string(getpid());
        rest = path.substr(fd + 4);
    }
    if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return own ? std::stoi(rest) : -2;
}

// Where a chain of links from a name ends.
enum class linkend { file, loop, descriptor };

// The file a save of name writes: name itself, or, where name is a symbolic link, the file
// it leads to (a link to a link followed on), so the link stays and its target is replaced
// in the target's own folder. A chain that passes through an open file of a process
// (/dev/stdout is a link to /proc/self/fd/1) ends there, with its number in descriptor: what
// that descriptor has open is the file, whatever file it is, opened as its opener chose
// (appending, at an offset), and no save may follow it to a path and replace it.
linkend savetarget(const std::string& name, std::string& target, int& descriptor)
{
    target = name;
    for (int step = 0; step < linksteps; ++step) {
        descriptor = descriptorof(target);
        if (descriptor != -1)
            return linkend::descriptor;
        struct stat st = {};
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return linkend::file;
        std::string to(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(target.c_str(), to.data(), to.size());
        if (n < 0 || std::size_t(n) >= to.size())
            return linkend::loop;
        to.resize(std::size_t(n));
        target = to[0] == '/' ? to : folderof(target) + "/" + to;
    }
    return linkend::loop;
}

// Removes folder/name when it is a new file whose writer is gone: the process of its name
// has ended and no one holds its lock (which the writer takes at once and keeps while it
// writes; between its close and the rename only the first test keeps the file, as the
// writer is still alive then).
void removeifleftover(const std::string& folder, const std::string& name)
{
    const long pid = writerof(name);
    if (pid <= 0 || (kill(pid_t(pid), 0) == 0 || errno != ESRCH))
        return;
    const std::string path = folder + "/" + name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat st = {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
        unlink(path.c_str());
    close(fd);
}

void removeleftoversin(const std::string& folder, const std::string& prefix)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0)
            removeifleftover(folder, name);
    }
    closedir(dir);
}

bool writeall(int fd, const void* data, std::size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= std::size_t(n);
    }
    return true;
}

// The folder's entries to the disk, so that a rename survives a power cut. Some file systems
// cannot sync a folder; the rename has been made all the same.
void syncfolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Whether folder lets a file in it be renamed and removed: a folder marked append-only or
// immutable takes new files but lets none of them go, so a save's new file could neither
// take its name nor be taken away again, and a failed save would leave one more at each try.
bool folderletsgo(const std::string& folder)
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return true; // the save finds out itself
    int flags = 0;
    const bool marked =
        ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
    close(fd);
    return !marked;
#else
    (void)folder;
    return true;
#endif
}

// A new file of its own beside target, with the bytes in it, synced and closed; its name in
// newname. Where old is given (the file it replaces), the new one gets its permissions.
bool writebeside(const std::string& target, const void* data, std::size_t size, const struct stat* old,
                 std::string& newname)
{
    const std::string folder = folderof(target);
    if (!folderletsgo(folder))
        return false;
    const std::string marked = writersname(nameof(target));
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        newname = folder + "/" + marked + randomletters();
        fd = open(newname.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    flock(fd, LOCK_EX); // held until the file is closed: it is being written
    bool ok = writeall(fd, data, size);
    if (ok && old) {
        fchmod(fd, old->st_mode & 07777);
        if (geteuid() == 0 && fchown(fd, old->st_uid, old->st_gid) != 0) {
            // the owner stays root: the file is still whole and saved
        }
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok)
        unlink(newname.c_str());
    return ok;
}

// Into a device, a FIFO or standard output, where it is: nothing there to replace.
bool writeinto(const std::string& target, const void* data, std::size_t size)
{
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    bool ok = writeall(fd, data, size);
    ok = close(fd) == 0 && ok;
    return ok;
}

} // namespace

unsigned long saving::processnumber()
{
    return static_cast<unsigned long>(getpid());
}

bool saving::nametaken(const std::string& name)
{
    struct stat st = {};
    return lstat(name.c_str(), &st) == 0;
}

bool saving::writebeside(const std::string& name, const void* data, std::size_t size, std::string& newname)
{
    return ::writebeside(name, data, size, nullptr, newname);
}

void saving::removefile(const std::string& name)
{
    unlink(name.c_str());
}

void saving::syncfolderof(const std::string& name)
{
    syncfolder(folderof(name));
}

bool writefilesafely(const char* name, const void* data, std::size_t size, specialfile special)
{
    if (!name[0] || std::string(name).back() == '/')
        return false;
    std::string target;
    int descriptor = -1;
    const linkend end = savetarget(name, target, descriptor);
    if (end == linkend::loop)
        return false;
    // Standard output and the like: written into as the descriptor stands (a file opened to
    // append is appended to), only where special says so and only for this process's own.
    if (end == linkend::descriptor)
        return special == specialfile::writeinto && descriptor >= 0 && writeall(descriptor, data, size);
    // What name leads to, links followed by the system: something other than a plain file
    // (a folder, a device, a FIFO) is never replaced.
    struct stat old = {};
    bool existed = stat(name, &old) == 0;
    if (!existed && errno != ENOENT)
        return false; // a loop of links, or a folder on the way that cannot be searched
    if (existed && !S_ISREG(old.st_mode))
        return !S_ISDIR(old.st_mode) && special == specialfile::writeinto && writeinto(name, data, size);
    existed = stat(target.c_str(), &old) == 0;
    if (!existed && errno != ENOENT)
        return false;
    if (existed && !S_ISREG(old.st_mode))
        return false; // changed under the save's feet
    // A file that is there but may not be written is refused, as a plain overwrite would be;
    // the rename below would otherwise replace it regardless.
    if (existed && access(target.c_str(), W_OK) != 0)
        return false;

    const std::string folder = folderof(target);
    removeleftoversin(folder, markedname(nameof(target)));
    std::string newname;
    if (!writebeside(target, data, size, existed ? &old : nullptr, newname))
        return false;
    if (rename(newname.c_str(), target.c_str()) != 0) {
        unlink(newname.c_str());
        return false;
    }
    syncfolder(folder);
    return true;
}

// The whole new file newname takes name only where nothing has it: a rename that replaces
// nothing, or a second link to it, both refused by the system when the name is taken. 1
// placed, 0 taken, -1 failed; newname is gone either way.
int saving::placenewfile(const std::string& newname, const std::string& name)
{
    enum { untried, placed, taken, failed } result = untried;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (renameat2(AT_FDCWD, newname.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
        result = placed;
    else if (errno == EEXIST)
        result = taken;
    if (result == untried) {
        if (link(newname.c_str(), name.c_str()) == 0)
            result = placed;
        else if (errno == EEXIST)
            result = taken;
        if (result == placed)
            unlink(newname.c_str());
    }
#endif
    if (result == untried) {
        // Where the file system has neither (and on the page, whose files are kept when they
        // are renamed into its folder): the name claimed by an exclusive create, then the
        // whole file renamed onto the empty one just made.
        const int claim = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (claim < 0) {
            result = errno == EEXIST ? taken : failed;
        } else {
            close(claim);
            result = rename(newname.c_str(), name.c_str()) == 0 ? placed : failed;
            if (result == failed)
                unlink(name.c_str());
        }
    }
    if (result != placed) {
        unlink(newname.c_str());
        return result == taken ? 0 : -1;
    }
    return 1;
}

void removesaveleftovers(const char* folder)
{
    removeleftoversin(folder, ".");
}
