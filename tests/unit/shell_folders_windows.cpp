// shell_folders_windows.cpp: the folders of the board on Windows, as the system names them:
// the players' folder in Documents, the state folder in the local application data, the
// home folder the profile (never a HOME some other system set), paths split at '\' too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scratch_folder.h"
#include "shell/commandline.h"
#include "shell/knownfolders.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

TEST(windowsfolders, ThePlayersFolderIsKxboardInDocuments)
{
    resetcommandline();
    const std::string documents = knownfolderpath(knownfolder::documents);
    ASSERT_FALSE(documents.empty());
    kxtest::envsetting home("HOME", "/home/someone/else");
    EXPECT_EQ(homefolder(), knownfolderpath(knownfolder::profile));
    const fs::path inprofile = fs::path(homefolder()) / "kxboard";
    if (!fs::exists(inprofile)) {
        EXPECT_EQ(playersfolder(), (fs::path(documents) / "kxboard").string());
    }
}

TEST(windowsfolders, TheStateFolderIsTheLocalApplicationDatasUnlessATestNamesOne)
{
    {
        kxtest::envsetting unset("XDG_STATE_HOME", nullptr);
        EXPECT_EQ(statefolder(), (fs::path(knownfolderpath(knownfolder::localappdata)) / "kxboard").string());
    }
    kxtest::envsetting state("XDG_STATE_HOME", "C:\\tests\\state");
    EXPECT_EQ(statefolder(), "C:\\tests\\state\\kxboard");
}

TEST(windowsfolders, AFilesOwnNameFollowsEitherSeparator)
{
    EXPECT_EQ(lastcomponent("C:\\Users\\me\\Documents\\kxboard\\turn5.gmf"), "turn5.gmf");
    EXPECT_EQ(lastcomponent("C:/Users/me/turn6.gmf"), "turn6.gmf");
    EXPECT_EQ(lastcomponent("games\\mixed/turn7.gmf"), "turn7.gmf");
    EXPECT_EQ(lastcomponent("turn8.gmf"), "turn8.gmf");
}

} // namespace
