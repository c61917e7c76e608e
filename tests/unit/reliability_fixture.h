// reliability_fixture.h: a scratch folder, whole-file reads and a child-process runner for
// the reliability tests.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace reliabilitytest {

// A new folder, made the current one for as long as the object lives, then removed.
class scratchfolder {
public:
    scratchfolder()
    {
        old = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kxreliableXXXXXX").string();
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
    std::filesystem::path path, old;
};

inline std::string readfile(const std::filesystem::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writefile(const std::filesystem::path& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs body in a child process and returns its wait status. The child ends with _exit, so
// nothing of the test binary's own shutdown runs twice.
inline int inchild(const std::function<int()>& body)
{
    pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Runs program with one argument in folder, its output to log; returns the wait status.
inline int runin(const std::filesystem::path& folder, const std::string& program,
                 const std::string& argument, const std::filesystem::path& log)
{
    return inchild([&] {
        if (chdir(folder.c_str()) != 0)
            return 126;
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
}

} // namespace reliabilitytest
