// mailprogram.cpp: the desktop's mail program, found the way xdg-email finds it: $MAILER or a
// hook of the user's first, then the desktop's own choice (XFCE, KDE, a sandbox's portal), else
// the handler of mailto: addresses that xdg-mime names and its menu entry (.desktop file).
//
// xdg-mime is run with an argument vector, never through a shell, and given two seconds.
#include "platform/desktop/mailprogram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::vector<std::string> split(const std::string& s, char by)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::string basename(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool onpath(const std::string& program)
{
    for (const std::string& dir : split(env("PATH"), ':'))
        if (access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

long long nowms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// What xdg-mime prints for the handler of mailto:, with ok false when it could not be run, did
// not end well, took longer than two seconds (it is then ended) or named no one handler.
std::string mailtohandler(bool& ok)
{
    ok = false;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return "";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::string words[] = {"xdg-mime", "query", "default", "x-scheme-handler/mailto"};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "xdg-mime", &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return "";
    }
    std::string said;
    const long long until = nowms() + 2000;
    bool ended = false;
    while (!ended && said.size() < 4096) {
        pollfd p{out[0], POLLIN, 0};
        const long long left = until - nowms();
        if (left <= 0 || poll(&p, 1, int(left)) <= 0)
            break;
        char buf[512];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            ended = true;
        else
            said.append(buf, std::size_t(n));
    }
    close(out[0]);
    if (!ended)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ok = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back())))
        said.pop_back();
    if (said.find('\n') != std::string::npos)
        ok = false; // no one desktop id
    return said;
}

// The menu entry's file of a desktop id, as the menu specification places it: in the
// applications folder of each data folder, the user's first; a '-' in the id may stand for a
// subfolder (kde4-kmail.desktop in kde4/).
std::string desktopfile(const std::string& id)
{
    std::string home = env("XDG_DATA_HOME");
    if (home.empty() && !env("HOME").empty())
        home = env("HOME") + "/.local/share";
    std::string dirs = env("XDG_DATA_DIRS");
    if (dirs.empty())
        dirs = "/usr/local/share:/usr/share";
    std::vector<std::string> places = split(dirs, ':');
    if (!home.empty())
        places.insert(places.begin(), home);
    for (const std::string& place : places) {
        std::vector<std::string> names = {id};
        const std::size_t dash = id.find('-');
        if (dash != std::string::npos)
            names.push_back(id.substr(0, dash) + "/" + id.substr(dash + 1));
        for (const std::string& name : names) {
            std::string path = place + "/applications/" + name;
            if (access(path.c_str(), R_OK) == 0)
                return path;
        }
    }
    return "";
}

struct menuentry {
    std::string name, exec, categories;
};

menuentry readentry(const std::string& path)
{
    menuentry e;
    std::ifstream in(path);
    std::string line;
    bool main = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[') {
            main = line == "[Desktop Entry]";
            continue;
        }
        if (!main)
            continue;
        for (auto [key, value] :
             {std::pair{"Name=", &e.name}, {"Exec=", &e.exec}, {"Categories=", &e.categories}})
            if (line.rfind(key, 0) == 0 && value->empty())
                *value = line.substr(std::string(key).size());
    }
    return e;
}

// The program an Exec line starts, past an env of settings; quotes taken off.
std::string execprogram(const std::string& exec)
{
    std::vector<std::string> words = split(exec, ' ');
    std::size_t at = 0;
    if (at < words.size() && basename(words[at]) == "env")
        for (++at; at < words.size() && words[at].find('=') != std::string::npos;)
            ++at;
    if (at >= words.size())
        return "";
    std::string w = words[at];
    if (w.size() >= 2 && (w[0] == '"' || w[0] == '\''))
        w = w.substr(1, w.size() - 2);
    return w;
}

bool hascategory(const std::string& categories, const std::string& one)
{
    for (const std::string& c : split(categories, ';'))
        if (c == one)
            return true;
    return false;
}

} // namespace

mailprogram desktopmailprogram()
{
    // Where the user or the desktop chooses the program, xdg-email runs that: what it does
    // with the files is its own.
    if (!env("MAILER").empty()) {
        const std::vector<std::string> mailers = split(env("MAILER"), ':');
        return {mailkind::mail, mailers.empty() ? "" : basename(execprogram(mailers[0]))};
    }
    if (onpath("xdg-email-hook.sh") || access("/.flatpak-info", F_OK) == 0)
        return {mailkind::mail, ""};
    const std::string desktop = env("XDG_CURRENT_DESKTOP");
    if (desktop == "XFCE") // exo-open's own choice of mail reader, not xdg-mime's
        return {mailkind::mail, ""};
    const bool kde = desktop == "KDE" || (desktop.empty() && !env("KDE_FULL_SESSION").empty());

    bool ok = false;
    const std::string id = mailtohandler(ok);
    if (!ok)
        return {mailkind::unknown, ""};
    if (id.empty())
        return {kde ? mailkind::mail : mailkind::unset, ""};
    const std::string file = desktopfile(id);
    const menuentry entry = file.empty() ? menuentry{} : readentry(file);
    std::string name = entry.name;
    if (name.empty())
        name = id.size() > 8 && id.ends_with(".desktop") ? id.substr(0, id.size() - 8) : id;
    // xdg-email runs Thunderbird itself, each file an attachment, wherever it reads the handler
    // from xdg-mime; for every other program it hands on a mailto: address.
    const std::string program = execprogram(entry.exec);
    const bool thunderbird =
        program.find("thunderbird") != std::string::npos || program.find("icedove") != std::string::npos;
    if (hascategory(entry.categories, "WebBrowser") && !hascategory(entry.categories, "Email"))
        return {mailkind::browser, name};
    return {thunderbird && !kde ? mailkind::attaching : mailkind::mail, name};
}

std::size_t mailtolength(const std::string& subject, const std::string& body,
                         const std::vector<std::string>& attached)
{
    // xdg-email's encoding: letters, digits and @ . - \ / as they are, a line break as CR LF
    // (those at the end left out, as the shell leaves them), every other byte as %XX.
    const auto encoded = [](const std::string& s) {
        std::size_t n = 0;
        for (const char c : std::string_view(s).substr(0, s.find_last_not_of('\n') + 1))
            n += c == '\n' ? 6
                 : std::isalnum(static_cast<unsigned char>(c)) != 0 ||
                         std::string_view("@.-\\/").find(c) != std::string_view::npos
                     ? 1
                     : 3;
        return n;
    };
    std::size_t n = std::string("mailto:?subject=").size() + encoded(subject) + std::string("&body=").size() +
                    encoded(body);
    for (const std::string& a : attached)
        n += std::string("&attach=").size() + encoded(a);
    return n;
}
