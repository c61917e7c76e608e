// kxstorm.cpp: the input storm as a tool. "kxstorm make FOLDER SEED EVENTS" writes the
// script storm.kx and the damaged files into FOLDER (a copy of the data set); run kxplay
// storm.kx there; "kxstorm check FOLDER" then checks the board's last save.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "storm.h"

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "make" && argc == 5) {
        std::string error;
        if (!storm::makestorm(argv[2], uint32_t(std::strtoul(argv[3], nullptr, 0)), std::atoi(argv[4]),
                              &error)) {
            std::fprintf(stderr, "kxstorm: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (what == "check" && argc == 3) {
        const std::vector<std::string> problems = storm::checkstorm(argv[2]);
        for (const std::string& p : problems)
            std::fprintf(stderr, "kxstorm: %s\n", p.c_str());
        if (problems.empty())
            std::printf("kxstorm: every invariant holds\n");
        return problems.empty() ? 0 : 1;
    }
    std::fprintf(stderr, "usage: kxstorm make FOLDER SEED EVENTS | kxstorm check FOLDER\n");
    return 2;
}
