// knownfolders_windows.cpp: the user's folders as the system names them (SHGetKnownFolderPath),
// wherever the user or the system has moved them (a Documents on another drive, one kept in
// the cloud).
#include <windows.h>
// the shell's headers after windows.h, whose types they use
#include <knownfolders.h>
#include <shlobj.h>

#include "screen/widename.h"
#include "shell/knownfolders.h"

std::string knownfolderpath(knownfolder which)
{
    const KNOWNFOLDERID& id = which == knownfolder::documents      ? FOLDERID_Documents
                              : which == knownfolder::localappdata ? FOLDERID_LocalAppData
                                                                   : FOLDERID_Profile;
    PWSTR path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path)
        folder = utf8name(path);
    CoTaskMemFree(path);
    return folder;
}
