// calls.cpp: what the page asks the board itself (files.js, leave.js), so that its JavaScript
// writes none of the board's rules again: whether uploaded files are each a file the board
// writes, and the name of a game file's log. Part of the page's program only (kxweb).
#include <emscripten.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/gamelog.h"
#include "model/madefiles.h"
#include "screen/pcx.h"
#include "screen/plainfile.h"
#include "shell/shell.h"

namespace {

bool endswith(const std::string& s, const char* tail)
{
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The game files of the player's folder (the current one), for the reports and logs uploaded
// without their game: each file small enough to be one that the board reads as a whole game.
void foldergames(std::vector<arrivedfile>& into)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        std::string contents;
        piecestable board;
        if (it->is_regular_file(ec) && it->file_size(ec) <= 32768 &&
            readplainfile(it->path().c_str(), 32768, contents) && isboardgame(contents, board))
            into.push_back({madekind::game, it->path().filename().string(), contents});
    }
}

} // namespace

extern "C" {

// Files uploaded together, laid by the page at /upload/0, /upload/1 ..., named (as they came)
// in /upload/names, one after another each ended by '/': "" when each is a file the board
// writes (a game file, a game log, a turn report of one of their games or of a game of the
// folder), else the sentence that says which is not. A name ending in .gmf is a game file;
// another file is one when it reads as a whole game, else a game log when its name ends in
// .log, else a turn report.
EMSCRIPTEN_KEEPALIVE const char* webcheckupload()
{
    static std::string said;
    std::vector<arrivedfile> files;
    std::string all;
    if (!readplainfile("/upload/names", 1 << 20, all))
        all.clear();
    for (std::size_t at = 0, end; (end = all.find('/', at)) != std::string::npos; at = end + 1) {
        arrivedfile f;
        f.name = all.substr(at, end - at);
        const std::string path = "/upload/" + std::to_string(files.size());
        piecestable board;
        if (!readplainfile(path.c_str(), gamelogbytes, f.contents))
            f.kind = madekind::game; // unread: refused as no game file
        else if (endswith(f.name, ".gmf") || isboardgame(f.contents, board))
            f.kind = madekind::game;
        else if (endswith(f.name, ".log"))
            f.kind = madekind::log;
        else
            f.kind = madekind::report;
        files.push_back(std::move(f));
    }
    foldergames(files);
    // The words of a log's steps and a report are the areas of the area-index picture, which
    // the board may not have loaded yet (on its title page): it is loaded as it will be.
    loadborders();
    const madeverdict verdict = checkboardfiles(files);
    said = madefaulttext(verdict, files);
    return said.c_str();
}

// The name of the log of the game file name (gamelogname).
EMSCRIPTEN_KEEPALIVE const char* webgamelogname(const char* name)
{
    static std::string log;
    log = gamelogname(name);
    return log.c_str();
}

// The n-th name a board is kept under (unsaved.gmf, unsaved1.gmf ...), "" past the last.
EMSCRIPTEN_KEEPALIVE const char* webkeptname(int n)
{
    static std::string name;
    name = keptboardname(n);
    return name.c_str();
}

// The game log to write beside a board left and kept under name: the board's game file at
// /upload/kept.gmf, the log kept with it at /upload/kept.log, and what the folder has under
// the log's name, if anything, at /upload/there.log. "" when no log is to be written: the
// log kept is no log of that board's, or the file there is no game log (which only a game
// log of the board's may replace).
EMSCRIPTEN_KEEPALIVE const char* weblogofkept(const char* name)
{
    static std::string log;
    std::string game, kept, there;
    log.clear();
    if (readplainfile("/upload/there.log", gamelogbytes, there) && !isgamelogtext(there))
        return log.c_str();
    // Its steps' words are made again from the areas, as the board will have them.
    loadborders();
    if (readplainfile("/upload/kept.gmf", gamelogbytes, game) &&
        readplainfile("/upload/kept.log", gamelogbytes, kept))
        log = keptlogfor(game, kept, name);
    return log.c_str();
}

} // extern "C"
