// newfiles.cpp: the half of a save no system changes: the new files' names, and new files
// placed, one or all together, under names nothing has yet. The files themselves are each
// system's (newfiles.h).
#include "model/newfiles.h"

#include <ctime>
#include <random>

#include "model/safefile.h"

namespace saving {

namespace {

constexpr char newmark[] = "~kxboard-new-";
constexpr std::size_t markedlength = 200; // of the old name, in the new one (names take 255)

} // namespace

std::string markedname(const std::string& leaf)
{
    std::string marked(1, '.');
    marked += leaf.substr(0, markedlength);
    marked += newmark;
    return marked;
}

std::string writersname(const std::string& leaf)
{
    return markedname(leaf) + std::to_string(processnumber()) + "-";
}

std::string randomletters()
{
    static std::mt19937 twister = [] {
        std::seed_seq seed{unsigned(processnumber()), unsigned(std::time(nullptr)), unsigned(std::clock())};
        return std::mt19937(seed);
    }();
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    for (int i = 0; i < 6; ++i)
        out += letters[twister() % (sizeof letters - 1)];
    return out;
}

long writerof(const std::string& name)
{
    const std::size_t at = name.rfind(newmark);
    if (name.empty() || name[0] != '.' || at == std::string::npos || at < 1)
        return 0;
    const std::string rest = name.substr(at + sizeof newmark - 1);
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 9 || rest.size() != dash + 7)
        return 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (i < dash ? !digit : i == dash ? c != '-' : !digit && !letter)
            return 0;
    }
    return std::stol(rest.substr(0, dash));
}

} // namespace saving

using namespace saving;

bool isnewfilename(const std::string& name)
{
    return writerof(name) > 0;
}

int writenewfilesafely(const char* name, const void* data, std::size_t size)
{
    if (nametaken(name))
        return 0;
    std::string newname;
    if (!writebeside(name, data, size, newname))
        return -1;
    const int placed = placenewfile(newname, name);
    if (placed == 1)
        syncfolderof(name);
    return placed;
}

int writenewfilestogether(const std::vector<newfile>& files)
{
    for (const newfile& f : files)
        if (nametaken(f.name))
            return 0;
    // Every byte on the disk first, each in a new file of its own; a folder without room for
    // all of them takes none.
    std::vector<std::string> written;
    for (const newfile& f : files) {
        std::string newname;
        if (!writebeside(f.name, f.contents.data(), f.contents.size(), newname)) {
            for (const std::string& w : written)
                removefile(w);
            return -1;
        }
        written.push_back(newname);
    }
    // Then the names, which take no room; should one be taken meanwhile or fail, those
    // placed already (new files, none of them there before) go again.
    int result = 1;
    std::size_t placed = 0;
    for (; placed < files.size() && result == 1; ++placed)
        result = placenewfile(written[placed], files[placed].name);
    if (result != 1) {
        for (std::size_t i = 0; i + 1 < placed; ++i)
            removefile(files[i].name);
        for (std::size_t i = placed; i < files.size(); ++i)
            removefile(written[i]);
    }
    for (const newfile& f : files)
        syncfolderof(f.name);
    return result;
}
