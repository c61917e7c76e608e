// datafile.cpp: the one place that decides where a data-set file is read from.
#include "screen/datafile.h"

#include <unistd.h>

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
    return fs::is_regular_file(p, ec) && access(p.c_str(), R_OK) == 0;
}

const std::string& installfolder()
{
    if (installeddatafolder.empty()) {
        std::error_code ec;
        fs::path self = fs::read_symlink("/proc/self/exe", ec);
        if (!ec)
            installeddatafolder = (self.parent_path().parent_path() / "share" / "kxboard").string();
    }
    return installeddatafolder;
}

} // namespace

std::string programname()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("kxboard") : self.filename().string();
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
