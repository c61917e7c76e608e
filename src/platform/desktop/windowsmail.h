// windowsmail.h: what the Windows mail of a turn asks of the system, one call each, so that a
// test can stand in for the mail program (wine's drops every attachment and says it sent).
#pragma once

#include <string>
#include <vector>

struct windowsmail {
    // The message to the system's mail program (Simple MAPI), the files attached and the
    // composer shown; true when the mail program took it.
    bool (*sendwithfiles)(const std::string& subject, const std::string& body,
                          const std::vector<std::string>& files);
    // A mailto: address opened by the program the system has for it.
    bool (*openaddress)(const std::string& address);
    // A folder opened for the player, the file chosen in it.
    bool (*showfile)(const std::string& file);
};

// The system's own calls; a test puts its own in and the system's back.
extern windowsmail mailcalls;
extern const windowsmail systemmailcalls;

// The mailto: address of a message with no recipient yet: its subject and text, UTF-8, each
// byte outside the unreserved ones written as %XX.
std::string mailtoaddress(const std::string& subject, const std::string& body);
