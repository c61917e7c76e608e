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
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "model/safefile.h"
#include "screen/widename.h"

namespace {

namespace fs = std::filesystem;

constexpr char newmark[] = "~kxboard-new-";
constexpr std::size_t markedlength = 200; // of the old name, in the new one (names take 255)
constexpr int linksteps = 40;             // a longer chain of links is a loop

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

std::string markedname(const std::string& target)
{
    std::string marked(1, '.');
    marked += nameof(target).substr(0, markedlength);
    marked += newmark;
    return marked;
}

std::string randomletters()
{
    static std::mt19937 twister = [] {
        std::seed_seq seed{unsigned(GetCurrentProcessId()), unsigned(std::time(nullptr)),
                           unsigned(GetTickCount())};
        return std::mt19937(seed);
    }();
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    for (int i = 0; i < 6; ++i)
        out += letters[twister() % (sizeof letters - 1)];
    return out;
}

long writerof(const std::string& name)
{
    const std::size_t at = name.rfind(newmark);
    if (name.empty() || name[0] != '.' || at == std::string::npos || at < 1)
        return 0;
    const std::string rest = name.substr(at + sizeof newmark - 1);
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 9 || rest.size() != dash + 7)
        return 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (i < dash ? !digit : i == dash ? c != '-' : !digit && !letter)
            return 0;
    }
    return std::stol(rest.substr(0, dash));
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

// A new file of its own beside target, with the bytes in it, flushed and closed; its name in
// newname.
bool writebeside(const std::string& target, const void* data, std::size_t size, std::string& newname)
{
    const std::string folder = folderof(target);
    const std::string marked = markedname(target) + std::to_string(GetCurrentProcessId()) + "-";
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

// The whole new file newname takes name only where nothing has it: a move without
// MOVEFILE_REPLACE_EXISTING, which the system refuses when the name is taken. 1 placed, 0
// taken, -1 failed; newname is gone either way.
int placenewfile(const std::string& newname, const char* name)
{
    if (MoveFileExW(widename(newname).c_str(), widename(name).c_str(), MOVEFILE_WRITE_THROUGH))
        return 1;
    const DWORD why = GetLastError();
    DeleteFileW(widename(newname).c_str());
    return why == ERROR_ALREADY_EXISTS || why == ERROR_FILE_EXISTS ? 0 : -1;
}

} // namespace

bool isnewfilename(const std::string& name)
{
    return writerof(name) > 0;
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
    removeleftoversin(folder, markedname(target));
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

int writenewfilesafely(const char* name, const void* data, std::size_t size)
{
    if (GetFileAttributesW(widename(name).c_str()) != INVALID_FILE_ATTRIBUTES)
        return 0;
    std::string newname;
    if (!writebeside(name, data, size, newname))
        return -1;
    const int placed = placenewfile(newname, name);
    if (placed == 1)
        syncfolder(folderof(name));
    return placed;
}

int writenewfilestogether(const std::vector<newfile>& files)
{
    for (const newfile& f : files)
        if (GetFileAttributesW(widename(f.name).c_str()) != INVALID_FILE_ATTRIBUTES)
            return 0;
    // Every byte on the disk first, each in a new file of its own; a folder without room for
    // all of them takes none.
    std::vector<std::string> written;
    for (const newfile& f : files) {
        std::string newname;
        if (!writebeside(f.name, f.contents.data(), f.contents.size(), newname)) {
            for (const std::string& w : written)
                DeleteFileW(widename(w).c_str());
            return -1;
        }
        written.push_back(newname);
    }
    // Then the names; should one be taken meanwhile or fail, those placed already go again.
    int result = 1;
    std::size_t placed = 0;
    for (; placed < files.size() && result == 1; ++placed)
        result = placenewfile(written[placed], files[placed].name.c_str());
    if (result != 1) {
        for (std::size_t i = 0; i + 1 < placed; ++i)
            DeleteFileW(widename(files[i].name).c_str());
        for (std::size_t i = placed; i < files.size(); ++i)
            DeleteFileW(widename(written[i]).c_str());
    }
    for (const newfile& f : files)
        syncfolder(folderof(f.name));
    return result;
}

void removesaveleftovers(const char* folder)
{
    removeleftoversin(folder, ".");
}
