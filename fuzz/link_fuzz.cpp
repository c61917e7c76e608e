// link_fuzz.cpp: any text as a link, and any files packed into one as a board packs them,
// opened into a folder holding the opening as the board opens it. A link taken must put into
// the folder only files the board writes, each the link's bytes, and nothing outside it;
// one refused must write nothing.
//
// Input: a first byte of 0 or 1: the rest is the link's text. Otherwise the rest is cut at
// bytes 0xFF into the game's contents, the log's and the report's nation (its first byte),
// which are packed as a link (a whole one) and read back.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fuzzsupport.h"
#include "model/boardlink.h"
#include "model/gamefile.h"
#include "model/gamelog.h"
#include "model/linkopen.h"
#include "model/madefiles.h"
#include "model/state.h"
#include "screen/screen.h"
#include "screen/plainfile.h"

namespace {

namespace fs = std::filesystem;

uint8_t area[screenbytes];
std::string openingfile;

std::vector<std::string> pieces(const std::string& s)
{
    std::vector<std::string> out(1);
    for (char c : s) {
        if (static_cast<unsigned char>(c) == 0xFF)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The folder's names, and that it holds the opening as it was.
std::vector<std::string> names()
{
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(".", ec))
        out.push_back(e.path().filename().string());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string data = fuzz::startondataset("link", argc, argv, area);
    const std::vector<uint8_t> game = fuzz::readbytes(data + "/atstart.gmf");
    openingfile.assign(game.begin(), game.end());
    fs::create_directory("folder");
    fs::current_path("folder");
    resetstate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::memcpy(borders, area, screenbytes);
    std::error_code ec;
    for (const std::string& n : names())
        fs::remove_all(n, ec);
    fuzz::writebytes("t1.gmf", reinterpret_cast<const uint8_t*>(openingfile.data()), openingfile.size());

    std::string text;
    if (size > 0 && data[0] <= 1) {
        text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    } else if (size > 0) {
        const std::vector<std::string> p =
            pieces(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        linkedturn turn;
        turn.game = {"game.gmf", p[0]};
        if (p.size() > 1)
            turn.log = {gamelogname("game.gmf"), p[1]};
        if (p.size() > 2 && !p[2].empty()) {
            turn.nation = static_cast<unsigned char>(p[2][0]) % 6;
            turn.report = {"game.txt", ""};
        }
        text = "https://example.org/play/" + linkfragment(turn);
    }
    linkedturn read;
    readboardlink(text, read);
    const linkfolders here = {".", {"."}};
    const linkopening plan = planlink(text, here);
    if (!plan.said.empty()) {
        if (names() != std::vector<std::string>{"t1.gmf"})
            fuzz::fail("link: a link refused left a file behind");
        return 0;
    }
    // Taken: each of its files the board's own, and so into the folder.
    std::vector<arrivedfile> files;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const linkedfile& f = plan.files[i];
        if (!islinkname(f.name))
            fuzz::fail("link: a file of a name no link may carry", long(i));
        files.push_back({i == 0                                      ? madekind::game
                         : f.name == gamelogname(plan.files[0].name) ? madekind::log
                                                                     : madekind::report,
                         f.name, f.contents});
    }
    if (!checkboardfiles(files))
        fuzz::fail("link: a file the board does not write was taken");
    if (!putlink(plan, here).empty())
        return 0;
    for (const linkedfile& f : plan.files) {
        std::string there;
        if (!readplainfile(f.name.c_str(), linkedloglargest, there) || there != f.contents)
            fuzz::fail("link: a file written is not the link's");
    }
    return 0;
}
