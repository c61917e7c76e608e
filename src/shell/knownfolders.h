// knownfolders.h: the folders Windows keeps for each user, by the system's own names for them.
#pragma once

#ifdef _WIN32
#include <string>

enum class knownfolder { profile, documents, localappdata };

// The folder's path (UTF-8), "" when the system has none for the user.
std::string knownfolderpath(knownfolder which);
#endif
