// documents.cpp: the documents folder of the desktop's user dirs.
#include "shell/documents.h"

#include <cstdlib>
#include <sstream>

#include "screen/plainfile.h"
#include "shell/knownfolders.h"

namespace {

// One line of user-dirs.dirs: the folder it gives XDG_DOCUMENTS_DIR, or false.
bool documentsline(const std::string& line, const std::string& home, std::string& folder)
{
    const std::string name = "XDG_DOCUMENTS_DIR";
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, name.size(), name) != 0)
        return false;
    i = line.find_first_not_of(" \t", i + name.size());
    if (i == std::string::npos || line[i] != '=')
        return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line[i] != '"')
        return false;
    std::string value;
    bool closed = false;
    for (++i; i < line.size(); ++i) {
        if (line[i] == '"') {
            closed = true;
            break;
        }
        if (line[i] == '\\' && i + 1 < line.size())
            ++i;
        value += line[i];
    }
    if (!closed)
        return false;
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        value = home + value.substr(5);
    else if (value.empty() || value[0] != '/')
        return false;
    while (value.size() > 1 && value.back() == '/')
        value.pop_back();
    folder = value;
    return true;
}

} // namespace

std::string userdirsdocuments(const std::string& text, const std::string& home)
{
    std::istringstream lines(text);
    std::string folder;
    for (std::string line; std::getline(lines, line);)
        documentsline(line, home, folder);
    return folder;
}

std::string documentsfolder(const std::string& home)
{
#ifdef _WIN32
    // The documents folder as Windows keeps it, wherever the user has moved it.
    (void)home;
    return knownfolderpath(knownfolder::documents);
#else
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents && *documents)
        return documents;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = config && config[0] == '/' ? std::string(config) : home + "/.config";
    const std::string path = folder + "/user-dirs.dirs";
    // A plain file only (a pipe or a device would never end), and no larger than such a
    // file of a few lines could be.
    std::string text;
    if (!readplainfile(path.c_str(), 1 << 20, text))
        return "";
    return userdirsdocuments(text, home);
#endif
}
