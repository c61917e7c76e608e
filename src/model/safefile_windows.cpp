// safefile_windows.cpp: saving a file through a new one beside it, on Windows.
//
// As on the other systems: each save writes a new file of its own beside the old one, made
// with an exclusive create under a name that holds the board's mark and the writer's process
// number, locked (LockFileEx) while it is written, flushed to the disk, then moved over the old
// name in one step (MoveFileExW, which replaces the old file and returns once the move is on the
// disk), and the folder flushed. Leftovers of saves killed midway go once their process has
// ended and nobody holds their lock. A symbolic link is followed to its target, which is
// replaced there; a console, a pipe or a device (CON, NUL, a named pipe) is written into or
// refused, as special says. Permissions are the folder's, as every new file's on Windows.
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/newfiles.h"
#include "model/safefile.h"
#include "screen/widename.h"

using namespace saving;

namespace {

namespace fs = std::filesystem;

constexpr int linksteps = 40; // a longer chain of links is a loop

bool isseparator(char c)
{
    return c == '/' || c == '\\';
}

std::size_t lastseparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

std::string folderof(const std::string& path)
{
    const std::size_t cut = lastseparator(path);
    if (cut == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    if (cut == 0 || (cut == 2 && path[1] == ':'))
        return path.substr(0, cut + 1);
    return path.substr(0, cut);
}

std::string nameof(const std::string& path)
{
    const std::size_t cut = lastseparator(path);
    if (cut == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
    return path.substr(cut + 1);
}

// The file a save of name writes: name itself, or, where name is a symbolic link, the file it
// leads to (a link to a link followed on); false for a loop.
bool savetarget(const std::string& name, std::string& target)
{
    target = name;
    for (int step = 0; step < linksteps; ++step) {
        std::error_code ec;
        const fs::path at = fs::path(widename(target));
        if (!fs::is_symlink(fs::symlink_status(at, ec)))
            return true;
        const fs::path to = fs::read_symlink(at, ec);
        if (ec)
            return false;
        target = utf8name((to.is_absolute() ? to : fs::path(widename(folderof(target))) / to).wstring());
    }
    return false;
}

// Is process pid still running? One the system will not let us look at is taken for running.
bool running(long pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool alive = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return alive;
}

bool lockwhole(HANDLE h, DWORD flags)
{
    OVERLAPPED at = {};
    return LockFileEx(h, flags, 0, MAXDWORD, MAXDWORD, &at) != 0;
}

void removeifleftover(const std::string& folder, const std::string& name)
{
    const long pid = writerof(name);
    if (pid <= 0 || running(pid))
        return;
    const std::wstring path = widename(folder + "\\" + name);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | DELETE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
        !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
        lockwhole(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY)) {
        FILE_DISPOSITION_INFO gone = {};
        gone.DeleteFile = TRUE;
        SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone);
    }
    CloseHandle(h);
}

void removeleftoversin(const std::string& folder, const std::string& prefix)
{
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(widename(folder)), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = utf8name(it->path().filename().wstring());
        if (name.compare(0, prefix.size(), prefix) == 0)
            removeifleftover(folder, name);
    }
}

bool writeall(HANDLE h, const void* data, std::size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : DWORD(size);
        DWORD n = 0;
        if (!WriteFile(h, at, chunk, &n, nullptr) || n == 0)
            return false;
        at += n;
        size -= n;
    }
    return true;
}

// The folder's entries to the disk, so that the move survives a power cut, where the file
// system lets a folder be flushed; the move has been made all the same.
void syncfolder(const std::string& folder)
{
    HANDLE h = CreateFileW(widename(folder).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        FlushFileBuffers(h);
        CloseHandle(h);
    }
}

} // namespace

unsigned long saving::processnumber()
{
    return GetCurrentProcessId();
}

bool saving::nametaken(const std::string& name)
{
    return GetFileAttributesW(widename(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool saving::writebeside(const std::string& target, const void* data, std::size_t size, std::string& newname)
{
    const std::string folder = folderof(target);
    const std::string marked = writersname(nameof(target));
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        newname = folder + "\\" + marked + randomletters();
        h = CreateFileW(widename(newname).c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    if (h == INVALID_HANDLE_VALUE)
        return false;
    lockwhole(h, LOCKFILE_EXCLUSIVE_LOCK); // held until the file is closed: it is being written
    bool ok = writeall(h, data, size);
    ok = ok && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    if (!ok)
        DeleteFileW(widename(newname).c_str());
    return ok;
}

namespace {

// What a name opens when it is no file on a disk (CON, NUL, a pipe), or nothing.
HANDLE openspecial(const std::string& name, DWORD& type)
{
    HANDLE h = CreateFileW(widename(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    type = h == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : GetFileType(h);
    if (h != INVALID_HANDLE_VALUE && type == FILE_TYPE_DISK) {
        CloseHandle(h);
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

} // namespace

// The whole new file newname takes name only where nothing has it: a move without
// MOVEFILE_REPLACE_EXISTING, which the system refuses when the name is taken.
int saving::placenewfile(const std::string& newname, const std::string& name)
{
    if (MoveFileExW(widename(newname).c_str(), widename(name).c_str(), MOVEFILE_WRITE_THROUGH))
        return 1;
    const DWORD why = GetLastError();
    DeleteFileW(widename(newname).c_str());
    return why == ERROR_ALREADY_EXISTS || why == ERROR_FILE_EXISTS ? 0 : -1;
}

void saving::removefile(const std::string& name)
{
    DeleteFileW(widename(name).c_str());
}

void saving::syncfolderof(const std::string& name)
{
    syncfolder(folderof(name));
}

bool writefilesafely(const char* name, const void* data, std::size_t size, specialfile special)
{
    if (!name[0] || isseparator(std::string(name).back()))
        return false;
    std::string target;
    if (!savetarget(name, target))
        return false;
    const DWORD attributes = GetFileAttributesW(widename(target).c_str());
    const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    if (!existed && GetLastError() != ERROR_FILE_NOT_FOUND) {
        // Not there as a file: a device (CON, NUL) or a pipe is written into where it is.
        DWORD type = FILE_TYPE_UNKNOWN;
        HANDLE h = openspecial(target, type);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        bool ok = special == specialfile::writeinto && writeall(h, data, size);
        ok = CloseHandle(h) && ok;
        return ok;
    }
    if (existed && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (existed) {
        DWORD type = FILE_TYPE_UNKNOWN;
        HANDLE h = openspecial(target, type);
        if (h != INVALID_HANDLE_VALUE) {
            bool ok = special == specialfile::writeinto && writeall(h, data, size);
            ok = CloseHandle(h) && ok;
            return ok;
        }
    }
    // A file that may not be written is refused, as a plain overwrite would be; the move below
    // would otherwise replace it regardless.
    if (existed && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;

    const std::string folder = folderof(target);
    removeleftoversin(folder, markedname(nameof(target)));
    std::string newname;
    if (!writebeside(target, data, size, newname))
        return false;
    if (!MoveFileExW(widename(newname).c_str(), widename(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(widename(newname).c_str());
        return false;
    }
    syncfolder(folder);
    return true;
}

void removesaveleftovers(const char* folder)
{
    removeleftoversin(folder, ".");
}
