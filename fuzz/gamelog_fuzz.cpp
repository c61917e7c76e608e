// gamelog_fuzz.cpp: any bytes as a game log beside the opening, over the real area-index
// picture: what the reader takes must be held to the limits, in the board's own words with no
// control character, written and read back the same, followed between every two saves the
// way back reaches, and stepped through and compared by the board (the steps, W).
#include <cstring>
#include <string>
#include <vector>

#include "fuzzsupport.h"
#include "mapview/mapview.h"
#include "model/changes.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/madefiles.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "shell/shell.h"

namespace {

uint8_t area[screenbytes];
piecestable opening;
std::string openingfile;

void checkprintable(const std::string& text, const char* what)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\r' && c != '\n') || c == 0x7F)
            fuzz::fail(what, long(i), c);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string data = fuzz::startondataset("gamelog", argc, argv, area);
    const std::vector<uint8_t> game = fuzz::readbytes(data + "/atstart.gmf");
    openingfile.assign(game.begin(), game.end());
    const std::vector<uint8_t> spritefile = fuzz::readbytes(data + "/spvurn.spt");
    fuzz::writebytes("spvurn.spt", spritefile.data(), spritefile.size());
    resetstate();
    resetmapview();
    loadspritetable();
    emptyboard();
    readgamedata(game.data(), game.size());
    takeboard(opening);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::memcpy(borders, area, screenbytes);
    const std::string text(reinterpret_cast<const char*>(data), size);
    gamelog log;
    bool boardswords = false;
    if (!readgamelog(text, log, &boardswords))
        return 0;
    if (log.lines.size() > std::size_t(gameloglimit))
        fuzz::fail("gamelog: more lines than the limit", long(log.lines.size()));
    if (log.leftout < 0 || log.leftout > gamelogleftoutmost)
        fuzz::fail("gamelog: a count of steps left out out of its range", long(log.leftout));

    // Written, it is in the board's words and reads back to itself.
    const std::string written = gamelogtext(log, "a.gmf");
    checkprintable(written, "gamelog: a control character written");
    checkprintable(gameloglisting(log), "gamelog: a control character in the listing");
    gamelog again;
    bool againwords = false;
    if (!readgamelog(written, again, &againwords))
        fuzz::fail("gamelog: what the board wrote does not read back");
    if (gamelogtext(again, "a.gmf") != written)
        fuzz::fail("gamelog: what the board wrote reads back otherwise");

    // The way back from the opening, and each step of it followed forwards.
    const std::vector<logpointboard> points = logpoints(log, opening);
    static uint8_t same[maxnoofsprites];
    static piecestable end;
    for (std::size_t k = 1; k < points.size(); ++k) {
        if (!followlog(log, points[k - 1].line, points[k].line, points[k - 1].board, same, &end))
            fuzz::fail("gamelog: a step of the way back does not follow forwards", long(k));
        if (!sameboard(end, points[k].board))
            fuzz::fail("gamelog: a step followed forwards ends elsewhere", long(k));
    }
    const std::vector<arrivedfile> files = {{madekind::game, "a.gmf", openingfile},
                                            {madekind::log, "a.log", text}};
    checkboardfiles(files);

    // The board's own: the steps both ways, and W against the opening.
    putboard(opening);
    boardlog = log;
    scriptreset();
    for (int direction : {1, 1, 1, -1, -1})
        stepthroughlog(direction);
    earlierboard = opening;
    followmarks();
    resetgamelog();
    return 0;
}
