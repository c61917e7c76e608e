// The input storm, short: seeded random streams of keys, pointer moves and clicks through
// every command, prompt and dialog, with typed names and loads of damaged files, played
// through kxplay; the board must end answering (it saves and quits on the last keys) with
// every invariant of the pieces holding. scripts/fuzz plays a long one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../storm/storm.h"
#include "reliability_fixture.h"

using namespace reliabilitytest;

TEST(Storm, TheBoardSurvivesSeededStreamsWithEveryInvariantHolding)
{
    if (!std::filesystem::exists(std::string(KX_DATA_DIR) + "/kxbord2.pcx"))
        GTEST_SKIP() << "no data set built";
    for (uint32_t seed : {11u, 12u, 13u}) {
        scratchfolder here;
        kxtest::copydataset(KX_DATA_DIR, here.path);
        std::string error;
        ASSERT_TRUE(storm::makestorm(here.path.string(), seed, 4000, &error)) << error;

        const int status = runin(here.path, KX_KXPLAY, storm::scriptname, here.path / "kxplay.log");
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "seed " << seed << ": kxplay " << (WIFEXITED(status) ? "exited " : "was killed by signal ")
            << (WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)) << ":\n"
            << readfile(here.path / "kxplay.log");
        for (const std::string& problem : storm::checkstorm(here.path.string()))
            ADD_FAILURE() << "seed " << seed << ": " << problem;
    }
}
