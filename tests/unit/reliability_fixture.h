// reliability_fixture.h: the scratch folder and a child-process runner for the reliability tests.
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

#include "scratch_folder.h"

namespace reliabilitytest {

using kxtest::readfile;
using kxtest::scratchfolder;
using kxtest::writefile;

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
inline int runin(const std::filesystem::path& folder, const std::string& program, const std::string& argument,
                 const std::filesystem::path& log)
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
