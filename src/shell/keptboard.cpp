// keptboard.cpp: the board kept when the system ends it (unsaved.gmf), and the offer at the next start to load it.
//
// A board the system ends (a logout, a shutdown, kill) keeps its changes in a new file of a
// kept name; the player learns of it on standard error, which a board started from a menu
// never shows. So the next start offers it, once: the offers made are noted in the board's
// state folder (the file's place, size and time), and a kept file is offered again only when
// it has changed since, being another board.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/madefiles.h"
#include "model/safefile.h"
#include "model/state.h"
#include "screen/datafile.h"
#include "screen/pc.h"
#include "screen/plainfile.h"
#include "screen/screen.h"
#include "shell/commandline.h"
#include "shell/carry.h"
#include "shell/knownfolders.h"
#include "shell/commands.h"
#include "shell/scancodes.h"
#include "shell/shell.h"
#include "shell/undo.h"

std::string boardfolder;

namespace {

namespace fs = std::filesystem;

constexpr int keptnames = 1000;  // unsaved.gmf, unsaved1.gmf .. unsaved999.gmf
constexpr int offersnoted = 100; // the newest offers the note keeps
constexpr const char offersfile[] = "offered";

// When the plain file at p was last changed (nanoseconds since 1970) and its size; false when
// p is no plain file.
bool plainfiletimes(const fs::path& p, long long& time, long long& size)
{
#ifdef _WIN32
    std::error_code ec;
    if (!fs::is_regular_file(p, ec))
        return false;
    const auto changed = fs::last_write_time(p, ec);
    size = (long long)fs::file_size(p, ec);
    const auto since = std::chrono::file_clock::to_sys(changed).time_since_epoch();
    time = (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    return !ec;
#else
    struct stat st = {};
    if (stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    time = (long long)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
    size = (long long)st.st_size;
    return true;
#endif
}

std::string folderpath()
{
    if (!boardfolder.empty())
        return boardfolder;
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? std::string(".") : here.string();
}

// The board into the first free kept name in folder ("" the current one), its game log
// beside it written first, as a save writes them: a board ended midway leaves no kept game
// file without its log. The name written, or "" when the folder takes no file. A name taken
// is passed by before its log is touched, the log of another kept board.
std::string keepin(const fs::path& folder)
{
    for (int n = 0; n < keptnames; ++n) {
        const fs::path name = folder / keptboardname(n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(name, ec)))
            continue;
        const int written = savenewgame(name.string(), name.string());
        if (written < 0)
            return "";
        if (written == 1)
            return name.string();
    }
    return "";
}

// Where a board goes that its own folder cannot take: the state folder (made, for its
// owner alone, when missing), the home folder, the temporary folder.
std::vector<fs::path> fallbackfolders()
{
    std::error_code ec;
    const fs::path state = statefolder();
    if (!fs::is_directory(state, ec) && fs::create_directories(state, ec))
        fs::permissions(state, fs::perms::owner_all, ec);
    fs::path temp = fs::temp_directory_path(ec);
    if (ec)
        temp = "/tmp";
    return {state, homefolder(), temp};
}

struct keptfile {
    fs::path path;      // to open it by
    std::string shown;  // its name as the offer gives it
    std::string stamp;  // what the note of offers holds of it
    long long time = 0; // its modification time, in nanoseconds
};

// The plain files of folder under a kept name. Those of the board's own folder are shown by
// their name, the others by their whole path.
void findkept(const fs::path& folder, bool own, std::vector<keptfile>& out)
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(own ? fs::path(".") : folder, ec)) {
        const std::string name = e.path().filename().string();
        // The board keeps a board in a plain file of its own making, never in a link: a link of
        // a kept name leads to another file, a player's game perhaps, which is no kept board.
        long long time = 0, size = 0;
        std::error_code linkec;
        if (!iskeptboardname(name) || e.is_symlink(linkec) || !plainfiletimes(e.path(), time, size))
            continue;
        keptfile k;
        k.path = own ? fs::path(name) : e.path();
        const fs::path whole = own ? fs::path(folderpath()) / name : e.path();
        k.shown = own ? name : whole.string();
        k.time = time;
        k.stamp = std::to_string(size) + " " + std::to_string(k.time) + " " + whole.string();
        out.push_back(k);
    }
}

std::vector<std::string> notedoffers()
{
    std::vector<std::string> lines;
    std::string text; // the newest offers only, so some hundred lines at most
    if (!readplainfile((fs::path(statefolder()) / offersfile).string().c_str(), 1 << 20, text))
        return lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// False when the note could not be written (the offer is then made again at the next start).
bool noteoffer(const std::string& stamp)
{
    std::vector<std::string> lines = notedoffers();
    lines.push_back(stamp);
    if (lines.size() > std::size_t(offersnoted))
        lines.erase(lines.begin(), lines.end() - offersnoted);
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    std::error_code ec;
    const fs::path state = statefolder();
    if (!fs::is_directory(state, ec) && fs::create_directories(state, ec))
        fs::permissions(state, fs::perms::owner_all, ec);
    return writefilesafely((state / offersfile).string().c_str(), text.data(), text.size());
}

} // namespace

std::string keptboardname(int n)
{
    if (n < 0 || n >= keptnames)
        return "";
    return n == 0 ? "unsaved.gmf" : "unsaved" + std::to_string(n) + ".gmf";
}

std::string keptlogfor(const std::string& game, const std::string& log, const std::string& name)
{
    static piecestable board;
    gamelog read;
    if (!isboardgame(game, board) || !readgamelog(log, read) || read.lines.empty() ||
        read.lines.back().kind != logkind::saved || read.lines.back().check != boardcheck(board))
        return "";
    read.lines.pop_back();
    logpoint(read, logkind::saved, name, board);
    return gamelogtext(read, name);
}

bool answeryes()
{
    pcwantkeys("y n");
    input = 0;
    int buttons = 0;
    while (input == 0 && (buttons & 1) == 0) {
        scankey();
        pcmousestate(&mousex, &mousey, &buttons);
        forgetwheel();
    }
    while (buttons & 1) { // the press answers here, and is not taken again on the map
        pcmousestate(&mousex, &mousey, &buttons);
        forgetwheel();
    }
    pcwantkeys("");
    const bool yes = input == scany;
    input = 0;
    return yes;
}

std::string statefolder()
{
#ifdef _WIN32
    // The user's local application data, where Windows programs keep what is theirs; a test
    // names its own folder as on the other systems.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && fs::path(state).is_absolute())
        return (fs::path(state) / "kxboard").string();
    const std::string local = knownfolderpath(knownfolder::localappdata);
    return (fs::path(local.empty() ? homefolder() : local) / "kxboard").string();
#else
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return (fs::path(state) / "kxboard").string();
    return (fs::path(homefolder()) / ".local" / "state" / "kxboard").string();
#endif
}

void notefolder()
{
    boardfolder.clear();
    boardfolder = folderpath();
}

void saveonend()
{
    // A carried piece belongs where it was picked up, as a save during the carry keeps it.
    showcarried();
    if (!boardchanged())
        return;
    const std::string folder = savefolder.empty() ? folderpath() : savefolder;
    std::string kept = keepin(savefolder);
    if (!kept.empty()) {
        std::fprintf(stderr, "%s: asked to end: the board's changes are saved in %s\n", programname().c_str(),
                     (fs::path(folder) / kept).string().c_str());
        return;
    }
    for (const fs::path& place : fallbackfolders()) {
        kept = keepin(place);
        if (!kept.empty()) {
            std::fprintf(stderr,
                         "%s: asked to end: the board's changes are saved in %s, as %s takes no file\n",
                         programname().c_str(), kept.c_str(), folder.c_str());
            return;
        }
    }
    std::fprintf(stderr,
                 "%s: asked to end: the board's changes could not be saved in %s, nor in %s, the home folder "
                 "or the temporary folder\n",
                 programname().c_str(), folder.c_str(), statefolder().c_str());
}

void offerkeptboard()
{
    if (!startgame.empty())
        return;
    std::vector<keptfile> kept;
    findkept("", true, kept);
    std::error_code ec;
    if (!savefolder.empty() && !fs::equivalent(savefolder, ".", ec))
        findkept(savefolder, false, kept);
    const fs::path state = statefolder();
    if (!fs::equivalent(state, ".", ec) && !(!savefolder.empty() && fs::equivalent(state, savefolder, ec)))
        findkept(state, false, kept);
    const std::vector<std::string> offered = notedoffers();
    std::erase_if(kept, [&](const keptfile& k) {
        return std::find(offered.begin(), offered.end(), k.stamp) != offered.end();
    });
    if (kept.empty())
        return;
    const keptfile newest = *std::max_element(
        kept.begin(), kept.end(), [](const keptfile& a, const keptfile& b) { return a.time < b.time; });
    const bool noted = noteoffer(newest.stamp);

    std::vector<std::string> lines =
        wraplines("The board was ended with changes, which were kept in " + newest.shown + ".");
    if (!noted) {
        // Said, or the player is asked again at every start and never learns why.
        lines.push_back("");
        for (const std::string& l : wraplines("This offer cannot be noted in " + statefolder() +
                                              ", which takes no file: it is made again at every start."))
            lines.push_back(l);
    }
    lines.push_back("");
    lines.push_back("Load them now (y/n)?");
    linesbox(lines);
    transfer();
    if (answeryes()) {
        beginstep(stepkind::loaded, newest.shown.c_str());
        const int count = readgamefile(newest.path.string().c_str());
        if (count > 0) {
            keepboard(newest.path.string());
            takekeptgamelog(newest.path.string(), newest.shown);
        } else
            messagebox(count < 0 ? "File not found." : "Not a game file.");
        endstep();
        createmap();
    }
    draw();
}
