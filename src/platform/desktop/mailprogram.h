// mailprogram.h: which program xdg-email will hand a message to, as far as the desktop's
// settings tell it beforehand, and so whether the files it is given will reach the message.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// attaching: a mail program that xdg-email gives every file as an attachment of its own
// (Thunderbird, run with -compose on every desktop but those that choose the program
// themselves); mail: another mail program, or one the desktop chooses, which takes the files
// or not as it sees fit; browser: a web browser, which takes the text and attaches nothing;
// unset: the desktop names no program for mail (xdg-email would fall back to opening a
// browser); unknown: the desktop's settings could not be read.
enum class mailkind { attaching, mail, browser, unset, unknown };

struct mailprogram {
    mailkind kind = mailkind::unknown;
    std::string name; // as the desktop's menu names it ("" when not known)
};

mailprogram desktopmailprogram();

// The length of the mailto: address xdg-email makes of the message: some mail programs drop
// the attachments of one longer than mailtolongest.
std::size_t mailtolength(const std::string& subject, const std::string& body,
                         const std::vector<std::string>& attached);
constexpr std::size_t mailtolongest = 8000;
