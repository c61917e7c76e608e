// Where the data-set files are read from: the current folder first, then the installed
// share/kxboard; a file in neither place is named once on standard error. And a board with
// no palette at all shows the mode's default colours, not a black screen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/emulated/modecolours.h"
#include "platform/scripted/script.h"
#include "scratch_folder.h"
#include "screen/datafile.h"
#include "screen/pc.h"
#include "screen/screen.h"

using kxtest::scratchfolder;
using kxtest::writefile;

namespace {

struct datafiletest : ::testing::Test {
    scratchfolder here;
    std::filesystem::path installed = here.path / "share";
    std::string saved = installeddatafolder;

    void SetUp() override
    {
        std::filesystem::create_directory(installed);
        installeddatafolder = installed.string();
    }
    void TearDown() override { installeddatafolder = saved; }
};

} // namespace

TEST_F(datafiletest, TheCurrentFolderWinsThenTheInstalledCopy)
{
    struct {
        const char* name;
        bool inhere, ininstalled;
        bool folderhere; // a folder of that name in the current folder
    } cases[] = {
        {"a.pcx", true, false, false},
        {"b.pcx", false, true, false},
        {"c.pcx", true, true, false},
        {"d.pcx", false, true, true},
    };
    for (const auto& c : cases) {
        if (c.inhere)
            writefile(c.name, "here");
        if (c.folderhere)
            std::filesystem::create_directory(c.name);
        if (c.ininstalled)
            writefile(installed / c.name, "installed");
        testing::internal::CaptureStderr();
        std::string path = datafilepath(c.name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(path, c.inhere ? std::string(c.name) : (installed / c.name).string()) << c.name;
        std::FILE* f = opendatafile(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        char got[16] = {};
        EXPECT_GT(std::fread(got, 1, sizeof got - 1, f), 0u) << c.name;
        std::fclose(f);
        EXPECT_STREQ(got, c.inhere ? "here" : "installed") << c.name;
    }
}

TEST_F(datafiletest, AFileInNeitherPlaceIsNamedOnceWithBothPlaces)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(datafilepath("nowhere.pal"), "nowhere.pal");
    EXPECT_EQ(opendatafile("nowhere.pal"), nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "kxtests: data file nowhere.pal is neither in " + here.path.string() + " nor in " +
                        installed.string() + "\n");
    EXPECT_EQ(here.entries(), "share"); // nothing made on the way
}

TEST(MissingPalette, TheBoardKeepsTheModesColoursWhenItNeverHadAPalette)
{
    scratchfolder here;
    std::string saved = installeddatafolder;
    installeddatafolder = (here.path / "none").string();
    scriptreset();
    resetscreen();
    mode = 0x13;
    set2gmode();
    testing::internal::CaptureStderr();
    setpalette();
    testing::internal::GetCapturedStderr();
    installeddatafolder = saved;
    constexpr auto defaults = modecolours::colours256();
    EXPECT_EQ(std::memcmp(palette, defaults.data(), 768), 0);
    EXPECT_EQ(std::memcmp(scriptdac(), defaults.data(), 768), 0);
    EXPECT_NE(palette[15 * 3], 0); // white text and frames can be read
}
