// commandline.cpp: the desktop program's options, the game it opens and the players' folder.
#include "shell/commandline.h"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "model/boardlink.h"
#include "shell/documents.h"
#include "screen/pathsplit.h"
#include "shell/knownfolders.h"
#include "shell/shell.h"
#include "version.h"

std::string startgame;
std::string startlink;
bool useplayersfolder = false;
std::string folderoption;
std::string startmessage;
std::string savefolder;

namespace {

namespace fs = std::filesystem;

// May folder be entered (and, with write, written)?
bool mayenter(const fs::path& folder, bool write)
{
#ifdef _WIN32
    return _waccess(folder.c_str(), write ? 2 : 0) == 0; // every folder there is may be entered
#else
    return access(folder.c_str(), write ? W_OK | X_OK : X_OK) == 0;
#endif
}

constexpr const char* usage =
    "Usage: kxboard [--home] [--folder DIR] [GAME]\n"
    "The map board of a five-nation Second World War game played by exchanging turns.\n"
    "\n"
    "  GAME          load this game file after the title page, in place of the opening\n"
    "  LINK          in place of GAME, a board's link: opened after the title page, as\n"
    "                the page opens it\n"
    "  --home        work in the players' folder: kxboard in the documents folder of the\n"
    "                desktop (XDG_DOCUMENTS_DIR, or its user-dirs.dirs) when there is one,\n"
    "                else ~/kxboard (made when missing)\n"
    "  --folder DIR  work in DIR as the players' folder (made when missing)\n"
    "  -h, --help    show this text\n"
    "  --version     show the version\n"
    "\n"
    "Game files and turn reports are read and written in the folder the board works in:\n"
    "the players' folder with --home or --folder, otherwise the current folder. The data\n"
    "set is read from that folder when it holds it, else from the installed copy.\n";

int badcommandline(const char* what, const char* argument)
{
    std::fprintf(stderr, "kxboard: %s %s (kxboard --help tells the options)\n", what, argument);
    return 2;
}

bool isfolder(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Why folder cannot be the players' folder, or "" when it can: it must be a folder (made
// here when missing, itself only: the folder it lies in must be there) that can be entered.
// One that cannot be written is still the players' folder; the saves go elsewhere.
std::string whyunusable(const fs::path& folder)
{
    std::error_code ec;
    fs::file_status st = fs::status(folder, ec);
    if (st.type() == fs::file_type::not_found) {
        fs::create_directory(folder, ec);
        if (ec)
            return "it cannot be made: " + ec.message();
        st = fs::status(folder, ec);
    }
    if (st.type() != fs::file_type::directory)
        return "it is not a folder";
    if (!mayenter(folder, false))
        return std::string("it cannot be entered: ") + std::strerror(errno);
    return "";
}

bool writable(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec) && mayenter(folder, true);
}

// Where the saves go when the players' folder cannot be written: the folder the board was
// started in, the home folder, the board's state folder (made when missing), the temporary
// folder; the first that can be written.
std::string savingplace(const fs::path& players)
{
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (!ec && writable(here) && !fs::equivalent(here, players, ec))
        return here.string();
    if (writable(homefolder()))
        return fs::absolute(homefolder(), ec).string();
    const fs::path state = statefolder();
    if (!fs::is_directory(state, ec) && fs::create_directories(state, ec))
        fs::permissions(state, fs::perms::owner_all, ec);
    if (writable(state))
        return state.string();
    const fs::path temp = fs::temp_directory_path(ec);
    return ec ? std::string("/tmp") : temp.string();
}

} // namespace

std::string homefolder()
{
#ifdef _WIN32
    // The user's profile folder, as the system has it (HOME, where set, is some other
    // system's: a POSIX shell's, or wine's host).
    const std::string profile = knownfolderpath(knownfolder::profile);
    if (!profile.empty())
        return profile;
    if (const char* home = std::getenv("USERPROFILE"); home && *home)
        return home;
    return ".";
#else
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return ".";
#endif
}

int readcommandline(int argc, char** argv)
{
    bool optionsended = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (!optionsended && a == "--") {
            optionsended = true;
        } else if (!optionsended && (a == "--help" || a == "-h")) {
            std::fputs(usage, stdout);
            return 0;
        } else if (!optionsended && a == "--version") {
            std::printf("kxboard %s\n", KXBOARD_VERSION);
            return 0;
        } else if (!optionsended && a == "--home") {
            useplayersfolder = true;
        } else if (!optionsended && (a == "--folder" || a.rfind("--folder=", 0) == 0)) {
            if (a == "--folder") {
                if (i + 1 >= argc)
                    return badcommandline("a folder must follow", "--folder");
                folderoption = argv[++i];
            } else {
                folderoption = a.substr(9);
            }
            if (folderoption.empty())
                return badcommandline("a folder must follow", "--folder");
            useplayersfolder = true;
        } else if (!optionsended && a.size() > 1 && a[0] == '-') {
            return badcommandline("unknown option", argv[i]);
        } else if (!startgame.empty() || !startlink.empty()) {
            return badcommandline("one game file at most, not also", argv[i]);
        } else if (std::error_code missing; !fs::exists(a, missing) && !findlink(a).empty()) {
            startlink = a; // a board's link, as a page opened from it has it
        } else {
            // Absolute, so that the game is still found from inside the players' folder.
            std::error_code ec;
            fs::path p = fs::absolute(a, ec);
            startgame = ec ? a : p.lexically_normal().string();
        }
    }
    return -1;
}

std::string playersfolder()
{
    if (!folderoption.empty())
        return folderoption;
    const std::string home = homefolder();
    const fs::path inhome = fs::path(home) / "kxboard";
    // A documents folder that is missing, or is the home folder itself (the desktop's way of
    // having none), gives the one in the home folder; so does a kxboard already there when the
    // documents folder has none yet, so that the games of earlier starts stay in view.
    const std::string documents = documentsfolder(home);
    std::error_code ec;
    if (documents.empty() || !isfolder(documents) || fs::equivalent(documents, home, ec))
        return inhome.string();
    const fs::path indocuments = fs::path(documents) / "kxboard";
    if (!fs::exists(indocuments, ec) && isfolder(inhome))
        return inhome.string();
    return indocuments.string();
}

void enterplayersfolder()
{
    if (!useplayersfolder)
        return;
    std::string folder = playersfolder();
    std::string why = whyunusable(folder);
    if (why.empty() && !writable(folder)) {
        // Read-only: the player's games are still read from it; the saves go elsewhere.
        const int cause = errno;
        std::error_code ec;
        const fs::path whole = fs::absolute(folder, ec).lexically_normal();
        savefolder = savingplace(whole);
        if (chdir(folder.c_str()) == 0) {
            std::fprintf(stderr,
                         "kxboard: the players' folder %s cannot be written (%s): games are read from it "
                         "and saved in %s\n",
                         folder.c_str(), std::strerror(cause), savefolder.c_str());
            startmessage = "The players' folder cannot be written. Games are read from it, and saved in " +
                           savefolder + ".";
            return;
        }
        savefolder.clear();
    }
    if (why.empty() && chdir(folder.c_str()) != 0)
        why = std::string("it cannot be entered: ") + std::strerror(errno);
    if (why.empty())
        return;
    std::error_code ec;
    std::string here = fs::current_path(ec).string();
    std::fprintf(stderr, "kxboard: cannot use the players' folder %s: %s; working in %s\n", folder.c_str(),
                 why.c_str(), ec ? "the current folder" : here.c_str());
    startmessage = "Folder cannot be used.";
}

std::string writepath(const std::string& typed)
{
    if (savefolder.empty() || typed.empty() || fs::path(typed).is_absolute() || typed[0] == '/')
        return typed;
    return (fs::path(savefolder) / typed).string();
}

std::string readpath(const std::string& typed)
{
    const std::string saved = writepath(typed);
    std::error_code ec;
    return saved != typed && fs::exists(fs::symlink_status(saved, ec)) ? saved : typed;
}

std::string lastcomponent(const std::string& path)
{
    return path.substr(lastseparator(path) + 1);
}

void resetcommandline()
{
    startgame.clear();
    startlink.clear();
    useplayersfolder = false;
    folderoption.clear();
    startmessage.clear();
    savefolder.clear();
}
