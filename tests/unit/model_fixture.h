// model_fixture.h: a small area-index picture and board helpers for the model's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "mapview/mapview.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "scratch_folder.h"

namespace modeltest {

// Every area number but 128 gets an 8x8 square inside a 10x10 cell of border line (128):
// cell of area a at x = (a % 32) * 10, y = (a / 32) * 10. Everything else is border line.
inline int cellx(int a)
{
    return (a % 32) * 10 + 4;
}
inline int celly(int a)
{
    return (a / 32) * 10 + 4;
}

inline void paintfixture()
{
    std::memset(borders, 128, screenbytes);
    for (int a = 0; a < 256; ++a) {
        if (a == 128)
            continue;
        for (int y = celly(a) - 3; y <= celly(a) + 4; ++y)
            for (int x = cellx(a) - 3; x <= cellx(a) + 4; ++x)
                borders[y * 320 + x] = uint8_t(a);
    }
}

// A fresh board over the fixture picture, with the scripted PC switched on and idle.
class board : public ::testing::Test {
protected:
    int nextslot = 0;

    void SetUp() override
    {
        resetboard();
        scriptreset();
        paintfixture();
    }

    // Puts a piece of type t into the next slot, at a point of area a (128: a border point).
    int put(int t, int a, int on = 1)
    {
        const int i = nextslot++;
        object[i] = int16_t(t);
        spritex[i] = int16_t(a == 128 ? 0 : cellx(a));
        spritey[i] = int16_t(a == 128 ? 0 : celly(a));
        spriteon[i] = int16_t(on);
        return i;
    }
    int putat(int t, int x, int y, int on = 1)
    {
        const int i = nextslot++;
        object[i] = int16_t(t);
        spritex[i] = int16_t(x);
        spritey[i] = int16_t(y);
        spriteon[i] = int16_t(on);
        return i;
    }

    static void setfilename(const char* name)
    {
        std::memset(filename, 0, sizeof filename);
        std::strncpy(filename, name, sizeof filename - 1);
    }
};

// Loads the built data set's own area-index picture into borders, from the data folder as
// the board does; false, with borders untouched, where no data set has been built.
inline bool loaddataborders()
{
    const std::filesystem::path data = KX_DATA_DIR;
    if (!std::filesystem::exists(data / "kxbord2.pcx"))
        return false;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    loadborders();
    std::filesystem::current_path(old);
    return true;
}

using kxtest::readfile;
using kxtest::scratchfolder;
using kxtest::writefile;

} // namespace modeltest
