// datafile.cpp: the one place that decides where a data-set file is read from.
#include "screen/datafile.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <set>
#include <system_error>

#include "screen/plainfile.h"

std::string installeddatafolder;

namespace {

namespace fs = std::filesystem;

// A readable file, not a folder (a folder opens as a stream that reads nothing).
bool readablefile(const fs::path& p)
{
    std::error_code ec;
#ifdef _WIN32
    return fs::is_regular_file(p, ec) && _waccess(p.c_str(), 4) == 0;
#else
    return fs::is_regular_file(p, ec) && access(p.c_str(), R_OK) == 0;
#endif
}

// The running program's own file.
fs::path selfpath(std::error_code& ec)
{
#ifdef _WIN32
    std::wstring name(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
    if (n == 0 || n >= name.size()) {
        ec = std::error_code(int(GetLastError()), std::system_category());
        return {};
    }
    name.resize(n);
    ec.clear();
    return fs::path(name);
#else
    return fs::read_symlink("/proc/self/exe", ec);
#endif
}

const std::string& installfolder()
{
    if (installeddatafolder.empty()) {
        std::error_code ec;
        fs::path self = selfpath(ec);
#ifdef _WIN32
        // On Windows the programs and their data folder are one folder (the zip's, the
        // installer's): data beside the programs.
        if (!ec)
            installeddatafolder = (self.parent_path() / "data").string();
#else
        if (!ec)
            installeddatafolder = (self.parent_path().parent_path() / "share" / "kxboard").string();
#endif
    }
    return installeddatafolder;
}

} // namespace

std::string programname()
{
    std::error_code ec;
    fs::path self = selfpath(ec);
#ifdef _WIN32
    return ec ? std::string("kxboard") : self.stem().string(); // without its .exe
#else
    return ec ? std::string("kxboard") : self.filename().string();
#endif
}

std::string datafilepath(const char* name)
{
    if (readablefile(name))
        return name;
    fs::path installed = fs::path(installfolder()) / name;
    if (!installfolder().empty() && readablefile(installed))
        return installed.string();

    // Said once per file: the help pages are opened again each time they are shown.
    static std::set<std::string> reported;
    if (reported.insert(name).second) {
        std::error_code ec;
        std::string here = fs::current_path(ec).string();
        std::fprintf(stderr, "%s: data file %s is neither in %s nor in %s\n", programname().c_str(), name,
                     ec ? "the current folder" : here.c_str(),
                     installfolder().empty() ? "an installed share/kxboard" : installfolder().c_str());
    }
    return name;
}

std::FILE* opendatafile(const char* name)
{
    return openplainfile(datafilepath(name).c_str());
}
