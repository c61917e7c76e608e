// desktop_mail_windows.cpp: the turn handed to the mail program on Windows, with the system's
// calls stood in for (wine's Simple MAPI says it sent and drops every file).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/windowsmail.h"
#include "screen/pc.h"

namespace {

// Puts recording fakes in place of the three system calls behind pcsendturn, all writing to one
// shared record whose two flags decide what the mail and address fakes answer. SetUp clears the
// record and installs the fakes, so a test sets its flags, sends a turn, then reads what was
// recorded. The last test calls mailtoaddress directly and uses no fakes.
struct calls {
    bool mapitakes = true, addressopens = true;
    std::vector<std::string> attached, addresses, shown;
    std::string subject, body;
} seen;

bool fakemapi(const std::string& subject, const std::string& body, const std::vector<std::string>& files)
{
    seen.subject = subject;
    seen.body = body;
    seen.attached = files;
    return seen.mapitakes;
}

bool fakeaddress(const std::string& address)
{
    seen.addresses.push_back(address);
    return seen.addressopens;
}

bool fakeshow(const std::string& file)
{
    seen.shown.push_back(file);
    return true;
}

class windowsmailtest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seen = calls{};
        // Filled by position: fakeaddress and fakeshow have the same signature, so swapping them
        // would still compile.
        mailcalls = {fakemapi, fakeaddress, fakeshow};
    }
    // mailcalls outlives the test, so the real calls go back for whatever runs next.
    void TearDown() override { mailcalls = systemmailcalls; }

    static pcturn turn()
    {
        pcturn t;
        t.game = "C:\\users\\me\\Documents\\kxboard\\turn5.gmf";
        t.log = "C:\\users\\me\\Documents\\kxboard\\turn5.log";
        t.report = "C:\\users\\me\\Documents\\kxboard\\uk.txt";
        t.subject = "kxboard: turn5.gmf";
        t.body = "UK's turn\nhttps://example.org/play/#k2";
        return t;
    }
};

TEST_F(windowsmailtest, TheMailProgramGetsEveryFileAttached)
{
    const pcsending sent = pcsendturn(turn());
    EXPECT_EQ(sent.how, pcsent::composer);
    EXPECT_EQ(seen.attached, (std::vector<std::string>{turn().game, turn().log, turn().report}));
    EXPECT_EQ(seen.subject, turn().subject);
    EXPECT_EQ(seen.body, turn().body);
    EXPECT_TRUE(seen.addresses.empty()) << "no mailto: once the files went";
}

TEST_F(windowsmailtest, WithoutSimpleMapiTheAddressGoesAndTheFolderIsShownAndSaidSo)
{
    seen.mapitakes = false;
    pcturn t = turn();
    // A turn without a log: its empty path must be left out of the attachments, giving two files,
    // not three.
    t.log.clear();
    const pcsending sent = pcsendturn(t);
    EXPECT_EQ(sent.how, pcsent::unattached);
    ASSERT_EQ(seen.addresses.size(), 1u);
    EXPECT_EQ(seen.addresses[0], mailtoaddress(t.subject, t.body));
    // fakemapi records the files even when it refuses, so this proves attaching was tried first.
    EXPECT_EQ(seen.attached, (std::vector<std::string>{t.game, t.report}));
    EXPECT_EQ(seen.shown, std::vector<std::string>{t.game});
}

TEST_F(windowsmailtest, NothingThatTakesMailIsNone)
{
    seen.mapitakes = false;
    seen.addressopens = false;
    EXPECT_EQ(pcsendturn(turn()).how, pcsent::none);
    EXPECT_TRUE(seen.shown.empty()) << "no folder opened for a mail that never came";
}

TEST(windowsmailto, EveryByteButTheUnreservedIsEscaped)
{
    // Escaping goes byte by byte: the two-byte UTF-8 letter c3 a9 becomes %C3%A9, and CR LF
    // becomes %0D%0A.
    EXPECT_EQ(mailtoaddress("a b&c=d", "x\r\ny?#%\xc3\xa9~._-"),
              "mailto:?subject=a%20b%26c%3Dd&body=x%0D%0Ay%3F%23%25%C3%A9~._-");
    EXPECT_EQ(mailtoaddress("", ""), "mailto:?subject=&body=");
}

} // namespace
