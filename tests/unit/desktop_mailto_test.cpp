// desktop_mailto_test.cpp: the length of the mailto: address the board reckons with is the one
// the desktop's own xdg-email makes of the same message (run here with $MAILER naming a
// recorder, so that no mail program is started).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/mailprogram.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

TEST(mailto, TheLengthIsTheOneXdgEmailMakes)
{
    if (!fs::exists("/usr/bin/xdg-email"))
        GTEST_SKIP() << "xdg-email is not installed (xdg-utils)";
    kxtest::scratchfolder here;
    kxtest::writefile("record", "#!/bin/sh\nprintf '%s' \"$1\" > address.txt\n");
    fs::permissions("record", fs::perms::owner_all);
    kxtest::writefile("t 3.gmf", "1 2 3 ");
    kxtest::writefile("ge3.txt", "report");
    const std::string record = (here.path / "record").string();
    kxtest::envsetting mailer("MAILER", record.c_str());
    const std::string subject = "kxboard: t 3.gmf";
    const std::string body =
        "UK (income 31)\nGermany: 12 pieces, 3 areas & more\n\nThe board of this turn, to "
        "open on the page:\nhttps://example.org/kx/#kx2.AbC-_9~x\n";
    const std::vector<std::string> attached = {(here.path / "t 3.gmf").string(),
                                               (here.path / "ge3.txt").string()};
    std::vector<std::string> words = {"/usr/bin/xdg-email", "--utf8", "--subject", subject, "--body", body};
    for (const std::string& a : attached)
        words.insert(words.end(), {"--attach", a});
    std::string line;
    for (const std::string& w : words)
        line += "'" + w + "' ";
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
    const std::string address = kxtest::readfile("address.txt");
    ASSERT_EQ(address.rfind("mailto:?subject=", 0), 0U) << address;
    EXPECT_EQ(mailtolength(subject, body, attached), address.size()) << address;
}
