// documents.h: the player's documents folder, as the desktop keeps it (the XDG user dirs).
#pragma once

#include <string>

// The documents folder: $XDG_DOCUMENTS_DIR when it is set and not empty, else what the
// desktop's user-dirs.dirs says ($XDG_CONFIG_HOME, or home/.config when that is unset or not
// absolute). Its lines are of the form XDG_DOCUMENTS_DIR="$HOME/Documents" or ="/path", a
// backslash taking the next character as it is; the last line of the name counts, a line of
// any other form is passed over. "" when neither names one. home is the home folder.
std::string documentsfolder(const std::string& home);

// The value of the line XDG_DOCUMENTS_DIR=... of user-dirs.dirs text, "" when text has none.
std::string userdirsdocuments(const std::string& text, const std::string& home);
