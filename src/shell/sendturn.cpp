// sendturn.cpp: T, the turn sent in one message: the game file, its log and the turn report
// attached, and the board's link in the text, so that the next player opens it with one tap.
#include "shell/sendturn.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "mapview/mapview.h"
#include "model/boardlink.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/turnlink.h"
#include "model/state.h"
#include "screen/datasetfiles.h"
#include "screen/pc.h"
#include "screen/plainfile.h"
#include "shell/commandline.h"
#include "shell/commands.h"
#include "shell/shell.h"

std::string lastreport;

namespace {

namespace fs = std::filesystem;

constexpr const char* notsaved = "The board has changes not saved. Save the game (S), then send it.";

void refuse(const char* why)
{
    pcwantkeys(std::strstr(why, "(S)") != nullptr ? "s" : "");
    messagelines(wraplines(why));
    pcwantkeys("");
    draw();
}

std::string absolute(const std::string& name)
{
    std::error_code ec;
    const fs::path p = fs::absolute(name, ec);
    return ec ? name : p.lexically_normal().string();
}

std::string named(const std::vector<std::string>& names)
{
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

// The message's text for a mail: the report's lines without the blanks that pad them to the
// report's width (the attached file keeps them), then the link on a line of its own, or why
// there is none.
std::string mailbody(const std::string& report, const std::string& link, const std::string& game)
{
    std::string body;
    for (char c : report) {
        if (c == '\r')
            continue;
        if (c == '\n')
            while (!body.empty() && body.back() == ' ')
                body.pop_back();
        body += c;
    }
    if (!body.empty())
        body += '\n';
    if (link.empty())
        return body;
    if (link.size() <= pclinkfits)
        return body + "The board of this turn, to open on the page:\n" + link + "\n";
    return body + "The board of this turn is too large for a link (" + std::to_string(link.size()) +
           " characters): open the attached " + game + " on the board, or put it into the page's files.\n";
}

} // namespace

void sendturn()
{
    if (keptname.empty() || keptname == openingfile || unsavedchanges()) {
        refuse(unsavedchanges() ? notsaved : "Save the game first (S), then send it.");
        return;
    }
    // The board is the one its file holds: that file goes, and its log when the log is its own.
    pcturn turn;
    linkedturn linked;
    turn.game = absolute(readpath(keptname));
    // The turn link where the others can make the game from the one they have, with the report
    // F5 wrote when it is this board's; else the whole game.
    if (!linkofgame(turn.game, lastreport, false, linked).empty() &&
        !linkofgame(turn.game, "", false, linked).empty() && linked.game.contents.empty()) {
        messagebox("File not found.");
        draw();
        return;
    }
    // Another board may have saved over the file since this one read or wrote it: only the
    // board the player sees is ever sent.
    static piecestable onfile;
    readboard(linked.game.contents, onfile);
    if (boardcheck(onfile) != boardcheck(keptboard)) {
        refuse(notsaved);
        return;
    }
    std::vector<std::string> names = {linked.game.name};
    if (!linked.log.name.empty()) {
        // The file the log was read from: the game's own, or the one an earlier board named
        // otherwise for a game file of another name.
        gamelog beside;
        std::string from;
        turn.log =
            readlogofgame(turn.game, boardcheck(keptboard), beside, &from) ? from : gamelogname(turn.game);
        names.push_back(fs::path(turn.log).filename().string());
    }
    if (!lastreport.empty() && readplainfile(lastreport.c_str(), linkedgamelargest, turn.reporttext)) {
        turn.report = absolute(lastreport);
        names.push_back(fs::path(turn.report).filename().string());
    } else {
        turn.reporttext.clear();
    }
    const std::string fragment = linkfragment(linked);
    turn.link = fragment.empty() ? "" : linkat(pageaddress(), fragment);
    turn.subject = "kxboard: " + linked.game.name;
    turn.body = mailbody(turn.reporttext, turn.link, linked.game.name);
    turn.pagetext = turn.body;
    if (turn.link.size() > pclinkfits)
        turn.pagetext +=
            "Its link all the same (a mail program may break a link this long):\n" + turn.link + "\n";

    const pcsending sent = pcsendturn(turn);
    draw();
    if (sent.how == pcsent::page)
        return; // the page shows what it did with the turn
    const std::string folder = fs::path(turn.game).parent_path().string();
    const std::string files = named(names);
    const bool one = names.size() == 1;
    const std::string program = sent.program.empty() ? "Your mail program" : sent.program;
    std::string said;
    switch (sent.how) {
    case pcsent::composer:
        said = "Your mail program has a message of this turn, with " + files + " attached.";
        break;
    case pcsent::given:
        said = program + " has a message of this turn. Check that " + files + (one ? " is" : " are") +
               " attached to it; attach " + (one ? "it if it is not" : "any that are not") + ", from " +
               folder + ".";
        break;
    case pcsent::starting:
        said = program + " is still starting. Check that its message of this turn has " + files +
               " attached; if no message comes, attach " + (one ? "it" : "them") +
               " to a mail of your own, from " + folder + ".";
        break;
    case pcsent::browser:
        said = "Mail on this desktop goes to a web browser" +
               (sent.program.empty() ? "" : " (" + sent.program + ")") +
               ", which attaches no files. Attach " + files + " to your mail, from " + folder + ".";
        break;
    case pcsent::unattached:
        said = program + " has a message of this turn. Attach " + files + " to it, from " + folder +
               " (opened beside it).";
        break;
    default:
        std::fprintf(stderr, "kxboard: no mail program could be started (xdg-email): attach %s from %s\n",
                     files.c_str(), folder.c_str());
        said = "No mail program could be started. Attach " + files + " to your mail, from " + folder + ".";
    }
    std::vector<std::string> lines = wraplines(said);
    if (lastreport.empty()) {
        lines.push_back("");
        lines.push_back("No turn report was written (F5).");
    }
    messagelines(lines);
    draw();
}

void resetsend()
{
    lastreport.clear();
}
