// model_fixture.h: a small area-index picture and board helpers for the model's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mapview/mapview.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "screen/screen.h"

namespace modeltest {

// Every area number but 128 gets an 8x8 square inside a 10x10 cell of border line (128):
// cell of area a at x = (a % 32) * 10, y = (a / 32) * 10. Everything else is border line.
inline int cellx(int a) { return (a % 32) * 10 + 4; }
inline int celly(int a) { return (a / 32) * 10 + 4; }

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
        resetstate();
        resetscreen();
        resetmapview();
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

// Runs a test inside a new empty folder, the working folder put back afterwards.
class tempfolder {
public:
    tempfolder()
    {
        old = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kxmodelXXXXXX").string();
        path = mkdtemp(pattern.data());
        std::filesystem::current_path(path);
    }
    ~tempfolder()
    {
        std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Names of the entries in the folder, sorted, joined by spaces.
    std::string entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string out;
        for (const auto& n : names)
            out += (out.empty() ? "" : " ") + n;
        return out;
    }

    std::filesystem::path path, old;
};

inline std::string readfile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writefile(const std::string& name, const std::string& content)
{
    std::ofstream(name, std::ios::binary) << content;
}

} // namespace modeltest
