// scratch_folder.h: a throwaway working folder and whole-file reads and writes for the tests.
#pragma once

#ifdef _WIN32
#include <stdlib.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kxtest {

#ifdef _WIN32
inline int setenv(const char* name, const char* value, int)
{
    return _putenv_s(name, value);
}
inline int unsetenv(const char* name)
{
    return _putenv_s(name, "");
}
// A new folder of the pattern's name with its XXXXXX made six letters and digits.
inline char* mkdtemp(char* pattern)
{
    static std::mt19937 twister(std::random_device{}());
    const std::string base(pattern);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = base;
        for (std::size_t at = name.size() - 6; at < name.size(); ++at)
            name[at] = "abcdefghijklmnopqrstuvwxyz0123456789"[twister() % 36];
        std::error_code ec;
        if (std::filesystem::create_directory(name, ec)) {
            std::copy(name.begin(), name.end(), pattern);
            return pattern;
        }
    }
    return nullptr;
}
#endif

// Names of the entries in a folder, sorted, joined by spaces.
inline std::string entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : " ") + n;
    return out;
}

// The environment variable name set to value for the object's life (unset when null).
class envsetting {
public:
    envsetting(const char* variable, const char* setting) : name(variable)
    {
        if (const char* v = std::getenv(name))
            old = v;
        setting ? setenv(name, setting, 1) : unsetenv(name);
    }
    ~envsetting() { old ? setenv(name, old->c_str(), 1) : unsetenv(name); }
    envsetting(const envsetting&) = delete;
    envsetting& operator=(const envsetting&) = delete;

private:
    const char* name;
    std::optional<std::string> old;
};

// A new folder, made the current one for as long as the object lives, then removed. The
// removal first gives back the rights a test may have taken away, so that nothing is left.
class scratchfolder {
public:
    scratchfolder()
    {
        old = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kxtestXXXXXX").string();
        path = mkdtemp(pattern.data());
        std::filesystem::current_path(path);
    }
    ~scratchfolder()
    {
        std::error_code ec;
        std::filesystem::current_path(old, ec);
        std::filesystem::permissions(path, std::filesystem::perms::all, ec);
        for (const auto& e : std::filesystem::recursive_directory_iterator(path, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    scratchfolder(const scratchfolder&) = delete;
    scratchfolder& operator=(const scratchfolder&) = delete;

    std::string entries() const { return kxtest::entries(path); }

    std::filesystem::path path, old;
};

// Copies the data set's files from `from` into `to`: the regular files only, so a folder a
// player keeps beside them (old games, say) is neither copied nor in the way.
inline void copydataset(const std::filesystem::path& from, const std::filesystem::path& to)
{
    for (const auto& e : std::filesystem::directory_iterator(from))
        if (e.is_regular_file())
            std::filesystem::copy_file(e.path(), to / e.path().filename());
}

inline std::string readfile(const std::filesystem::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writefile(const std::filesystem::path& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace kxtest
