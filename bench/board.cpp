// board.cpp: the benchmarks' board: the data set copied aside, start-up's state, full boards.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "bench.h"
#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace bench {

namespace {

// Lives as the one static object inside datafolder, so the copying happens on the first call and
// the destructor removes the copy at normal exit.
struct folder {
    std::string path;
    folder()
    {
        // mkdtemp writes the unique name over the six X characters, so the pattern has to be a
        // modifiable string, and path is taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "kxbenchXXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("kxbench: a folder for the data set");
            std::exit(1);
        }
        path = pattern;
        std::error_code ec;
        // If the source folder cannot be opened, the iterator starts at its end, nothing is
        // copied, and the check for atstart.gmf stops the run.
        for (const auto& e : fs::directory_iterator(KX_DATA_DIR, ec))
            if (e.is_regular_file())
                fs::copy_file(e.path(), fs::path(path) / e.path().filename(), ec);
        if (ec || !fs::exists(fs::path(path) / "atstart.gmf")) {
            std::fprintf(stderr, "kxbench: no data set in %s (build the dataset target)\n", KX_DATA_DIR);
            std::exit(1);
        }
    }
    ~folder()
    {
        std::error_code ec;
        // openboard made this folder the current one, so the process steps out before deleting it;
        // the error codes keep a destructor from throwing at exit.
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(path, ec);
    }
};

} // namespace

const std::string& datafolder()
{
    static folder f;
    return f.path;
}

void openboard()
{
    fs::current_path(datafolder());
    scriptreset();
    scriptload("wait 1000000000000\n"); // 10^12 polls: the cursor may poll as often as it likes
    resetboard();

    mode = 0x13;
    set2gmode();
    setpalette();
    loadbackground();
    loadborders();
    loadspritetable();
    std::strcpy(filename, "atstart.gmf");
    readgamefile(filename);
    drawreply = 1;
    createmap();
    draw();
}

void fullboard(int x0, int y0, int x1, int y1)
{
    // The order of draws matters as much as the seed: x and y, repeated until accepted, then the
    // type. Changing it gives a different board and figures that no longer compare.
    std::mt19937 random(1942);
    std::uniform_int_distribution<int> type(1, 57), x(x0, x1), y(y0, y1);
    // Clears every slot, including the last, which the filling loop leaves empty.
    for (int i = 0; i < maxnoofsprites; ++i)
        object[i] = spritex[i] = spritey[i] = spriteon[i] = 0;
    for (int i = 0; i < maxnoofsprites - 1; ++i) {
        int px, py;
        // Draws again while the point is a border (128), so the rectangle must hold at least one
        // other point or this never ends. Two pieces may share a point.
        do {
            px = x(random);
            py = y(random);
        } while (areaat(px, py) == 128);
        object[i] = int16_t(type(random));
        spritex[i] = int16_t(px);
        spritey[i] = int16_t(py);
        spriteon[i] = 1;
    }
}

} // namespace bench
