// board_fuzz.cpp: a board of any pieces (any types, any points) over the real area-index
// picture and sprites: ownership, income, the census of every area, the turn report of a
// nation, the pieces, the hit test and the carried piece's cursor. Nothing may be read or
// written outside a table, and the report must keep its line format.
//
// Input: a game file's text, or, when the first byte is 0xFF, the fields themselves as
// 16-bit little-endian values (object, spritex, spritey, spriteon of slot 0, then slot 1 ...),
// which lets the fuzzer reach any value directly. The last byte picks the nation of the
// report, the magnification and the view origin.
#include <cstring>
#include <string>

#include "fuzzsupport.h"
#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/rules.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace {

uint8_t area[screenbytes];
int16_t sprites[spritecount][16][16];
int16_t sizex[1000], sizey[1000];

void loadpieces(const uint8_t* data, size_t size)
{
    std::memset(object, 0, sizeof(int16_t) * maxnoofsprites);
    std::memset(spritex, 0, sizeof(int16_t) * maxnoofsprites);
    std::memset(spritey, 0, sizeof(int16_t) * maxnoofsprites);
    std::memset(spriteon, 0, sizeof(int16_t) * maxnoofsprites);
    if (size == 0 || data[0] != 0xFF) {
        readgamedata(data, size);
        return;
    }
    int16_t* const columns[4] = {object, spritex, spritey, spriteon};
    for (size_t n = 0; 1 + 2 * n + 1 < size && n < 4 * maxnoofsprites; ++n)
        columns[n % 4][n / 4] = int16_t(data[1 + 2 * n] | data[2 + 2 * n] << 8);
}

void checkreport(int nation)
{
    const std::string report = turnfiletext();
    if (report.size() % 41 != 0 || report.empty())
        fuzz::fail("report: not whole lines", long(report.size()));
    for (size_t l = 0; l < report.size(); l += 41) {
        for (size_t c = 0; c < 39; ++c)
            if (report[l + c] < 32 || report[l + c] > 126)
                fuzz::fail("report: a character that is not text", long(l / 41), long(c));
        if (report[l + 39] != '\r' || report[l + 40] != '\n')
            fuzz::fail("report: a line not ended by CR LF", long(l / 41));
    }
    if (nationup != nation)
        fuzz::fail("report: nationup not restored", nationup, nation);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string data = fuzz::startondataset("board", argc, argv, area);
    const std::vector<uint8_t> spritefile = fuzz::readbytes(data + "/spvurn.spt");
    fuzz::writebytes("spvurn.spt", spritefile.data(), spritefile.size());
    resetstate();
    resetmapview();
    loadspritetable();
    std::memcpy(sprites, spritetable, sizeof sprites);
    std::memcpy(sizex, spritesizex, sizeof sizex);
    std::memcpy(sizey, spritesizey, sizeof sizey);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::memcpy(borders, area, screenbytes);
    std::memcpy(spritetable, sprites, sizeof sprites);
    std::memcpy(spritesizex, sizex, sizeof sizex);
    std::memcpy(spritesizey, sizey, sizeof sizey);
    loadpieces(data, size);

    const uint8_t last = size ? data[size - 1] : 0;
    const int nation = last % 5 + 1;
    setmagnification(last / 5 % 10 + 1);
    mapx = mapxlimit * (last & 3) / 3;
    mapy = mapylimit * (last >> 2 & 3) / 3;

    // The rules and the report.
    calculatemoney();
    for (int n = 0; n <= 5; ++n)
        if (money[n] < 0)
            fuzz::fail("income below zero", n, money[n]);
    nationup = nation;
    createturn();
    checkreport(nation);
    // The census once more, area by area, for the areas that hold pieces (createturn has
    // just counted every area; this checks the counts it used).
    bool held[201] = {};
    for (int i = 0; i < maxnoofsprites; ++i)
        if (object[i] != 0) {
            const int a = areaat(spritex[i], spritey[i]);
            if (a < 0 || a > 200)
                fuzz::fail("areaat: an area number out of the tables", a);
            held[a] = true;
        }
    for (areain = 0; areain <= 200; ++areain) {
        if (!held[areain])
            continue;
        unitsin();
        for (nationup = 1; nationup <= 5; ++nationup) {
            areacount();
            int sum = 0;
            for (int k = 1; k <= 8; ++k)
                sum += unitcount[k];
            if (sum != nationtotal)
                fuzz::fail("census: nationtotal is not the sum of the kinds", areain, nationup);
        }
    }
    nationup = nation;

    // The view of the pieces, the hit test at every piece's point and the cursor of a
    // carried piece of every type on the board.
    createmap();
    drawmap();
    drawsprites();
    drawvalue();
    drawtoolbar();
    scriptreset();
    for (int i = 0; i < maxnoofsprites; i += 31) {
        truex = spritex[i];
        truey = spritey[i];
        spriteclickedon = -1;
        checkifonsprite();
        if (spriteclickedon < -1 || spriteclickedon >= maxnoofsprites)
            fuzz::fail("hit test: slot out of the table", spriteclickedon);
        mouseshape = object[i];
        mousex = (i * 37) % 640;
        mousey = (i * 11) % 200;
        updatemouse();
    }
    mouseshape = 0;
    return 0;
}
