// reliability_fifo_test.cpp: a FIFO or a device wherever the board reads a file (L, W, the
// game of the command line, a page or another file of the data set, kxturn's game and area
// picture) is no file to it: nothing waits on one, and the player hears "File not found." as
// for a file that is not there. Every run has a time limit, so a reader that waits fails.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/gamefile.h"
#include "reliability_fixture.h"
#include "screen/intreader.h"
#include "screen/plainfile.h"
#include "shell/commandline.h"
#include "shell_fixture.h"

using namespace reliabilitytest;
namespace fs = std::filesystem;

namespace {

constexpr int limit = 20; // seconds a run may take before it counts as hung

class fifos : public ::testing::Test {
protected:
    scratchfolder here;
    void SetUp() override
    {
        kxtest::copydataset(KX_DATA_DIR, here.path);
        ASSERT_EQ(mkfifo("fifo.gmf", 0600), 0);
    }
};

// body in a child that the alarm ends when it waits: its exit status, or "hung".
std::string inlimitedchild(const std::function<int()>& body)
{
    const int status = inchild([&] {
        alarm(limit);
        return body();
    });
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "hung" : "killed by signal " + std::to_string(WTERMSIG(status));
    return std::to_string(WEXITSTATUS(status));
}

} // namespace

TEST_F(fifos, TheReadersTakeNoFifoOrDeviceForAFile)
{
    EXPECT_EQ(inlimitedchild([] {
                  int32_t values[4];
                  const bool refused = openplainfile("fifo.gmf") == nullptr &&
                                       openplainfile("/dev/zero") == nullptr &&
                                       openplainfile(".") == nullptr && openplainfile("nothere") == nullptr;
                  return refused && readgamefile("fifo.gmf") == -1 && readgamefile("/dev/zero") == -1 &&
                                 readintegerfile("fifo.gmf", values, 4) == -1
                             ? 0
                             : 1;
              }),
              "0");
    EXPECT_NE(openplainfile("atstart.gmf"), nullptr);
}

// A whole plain file is read up to a limit, and nothing else is read at all.
TEST_F(fifos, AWholePlainFileIsReadWithinItsLimit)
{
    kxtest::writefile("small", "12345");
    std::string got;
    EXPECT_TRUE(readplainfile("small", 5, got));
    EXPECT_EQ(got, "12345");
    EXPECT_FALSE(readplainfile("small", 4, got));
    EXPECT_FALSE(readplainfile(".", 100, got));
    EXPECT_FALSE(readplainfile("missing", 100, got));
    EXPECT_EQ(inlimitedchild([] {
                  std::string none;
                  return !readplainfile("fifo.gmf", 100, none) && !readplainfile("/dev/zero", 100, none) ? 0
                                                                                                         : 1;
              }),
              "0");
}

// The whole board: L and W of a FIFO say "File not found."; a help page that is a FIFO shows
// nothing; a FIFO named on the command line gives "File not found." and the opening.
TEST_F(fifos, TheBoardSaysFileNotFoundAndGoesOn)
{
    fs::remove("kxhelp2.pcx");
    ASSERT_EQ(mkfifo("kxhelp2.pcx", 0600), 0);
    kxtest::writefile("play.kxp", "key space\nkey l\ntype fifo.gmf\nkey enter\nshot load.png\nkey space\n"
                                  "key w\ntype fifo.gmf\nkey enter\nshot marks.png\nkey space\n"
                                  "key h\nkey space\nkey space\nkey esc\nkey y\n");
    EXPECT_EQ(inlimitedchild([] {
                  execl(KX_KXPLAY, KX_KXPLAY, "play.kxp", static_cast<char*>(nullptr));
                  return 127;
              }),
              "0");
    EXPECT_TRUE(shelltest::messageshown(shelltest::readpng("load.png"), "File not found."));
    EXPECT_TRUE(shelltest::messageshown(shelltest::readpng("marks.png"), "File not found."));

    EXPECT_EQ(inlimitedchild([&] {
                  scriptreset();
                  resetboard();
                  startgame = (here.path / "fifo.gmf").string();
                  if (!scriptload("key space\nshot start.png\nkey space\nkey esc\nkey y"))
                      return 2;
                  staticinit();
                  boardmain();
                  return 0;
              }),
              "0");
    EXPECT_TRUE(shelltest::messageshown(shelltest::readpng("start.png"), "File not found."));
}

TEST_F(fifos, KxturnSaysItCannotReadThem)
{
    fs::rename("kxbord2.pcx", "areas.pcx");
    ASSERT_EQ(mkfifo("kxbord2.pcx", 0600), 0);
    const std::string kxturn = "timeout " + std::to_string(limit) + " '" KX_KXTURN "' ";
    // The area picture a FIFO: not in the folder (nor installed here), as kxturn says.
    EXPECT_EQ(WEXITSTATUS(std::system((kxturn + "income atstart.gmf 2>err.txt").c_str())), 1);
    EXPECT_NE(kxtest::readfile("err.txt").find("data file kxbord2.pcx is neither in"), std::string::npos);
    fs::remove("kxbord2.pcx");
    fs::rename("areas.pcx", "kxbord2.pcx");
    EXPECT_EQ(WEXITSTATUS(std::system((kxturn + "income fifo.gmf 2>err.txt").c_str())), 1);
    EXPECT_EQ(kxtest::readfile("err.txt"), "kxturn: cannot read the game file fifo.gmf\n");
}
