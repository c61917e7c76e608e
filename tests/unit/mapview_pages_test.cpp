// The 640x480 pages: colours, planes, runs cut at the row, short files, and the sequences.
#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mapview/mapview.h"
#include "model/state.h"
#include "platform/scripted/script.h"
#include "scratch_folder.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "shell/scancodes.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

using bytes = std::vector<uint8_t>;
using rowvalues = std::vector<uint8_t>; // the 320 values of a row: 80 per plane

// Codes values as a page writer would: literals below 192, everything else as a run of 1.
void code(bytes& out, const rowvalues& row)
{
    for (uint8_t v : row) {
        if (v >= 192)
            out.push_back(0xC1);
        out.push_back(v);
    }
}

bytes header(const uint8_t colours[16][3])
{
    bytes h(128, 0);
    h.reserve(1 << 16); // the rows that follow; and no reallocation for the compiler to misjudge
    h[0] = 10;          // the fields around the colours are never looked at
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            h[size_t(16 + 3 * i + c)] = colours[i][c];
    return h;
}

// Row values of a page that is colour index `index` everywhere.
rowvalues solid(int index)
{
    rowvalues r;
    for (int p = 0; p < 4; ++p)
        r.insert(r.end(), 80, (index >> p) & 1 ? 0xFF : 0x00);
    return r;
}

void writefile(const char* name, const bytes& b)
{
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

void writesolidpage(const char* name, int index, uint8_t r, uint8_t g, uint8_t b)
{
    uint8_t colours[16][3] = {};
    colours[index][0] = r, colours[index][1] = g, colours[index][2] = b;
    bytes f = header(colours);
    for (int y = 0; y < 480; ++y)
        code(f, solid(index));
    writefile(name, f);
}

class PageTest : public ::testing::Test {
protected:
    kxtest::scratchfolder here;
    void SetUp() override
    {
        scriptreset();
        resetboard();
        pcsetmode(0x12);
    }
    static void show(const char* name)
    {
        std::strcpy(pcxname, name);
        viewpcx12h();
    }
    static int planebyte(int p, int y, int i) { return scriptplane(p)[y * 80 + i]; }
};

TEST_F(PageTest, ColoursPaletteRegistersAndPlanes)
{
    uint8_t colours[16][3];
    for (int i = 0; i < 16; ++i)
        colours[i][0] = uint8_t(i * 17), colours[i][1] = uint8_t(255 - i), colours[i][2] = uint8_t(i);
    colours[0][2] = 3; // 0..3 give intensity 0
    bytes f = header(colours);
    for (int y = 0; y < 480; ++y) {
        rowvalues r(320);
        for (int i = 0; i < 320; ++i)
            r[size_t(i)] = uint8_t(i * 7 + y * 3);
        code(f, r);
    }
    f.insert(f.end(), 769, 0x0C); // whatever follows the last row is never read
    writefile("page.pcx", f);
    for (int i = 0; i < 16; ++i)
        pcsetpalreg(i, 15 - i);
    show("page.pcx");

    const uint8_t* dac = scriptdac();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(dac[i * 3], (i * 17) >> 2) << i;
        EXPECT_EQ(dac[i * 3 + 1], (255 - i) >> 2) << i;
        EXPECT_EQ(dac[i * 3 + 2], i >> 2) << i;
        EXPECT_EQ(scriptpalreg(i), i);
    }
    EXPECT_EQ(dac[1], 63);
    EXPECT_EQ(dac[2], 0);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < 80; ++i)
                wrong += planebyte(p, y, i) != uint8_t((80 * p + i) * 7 + y * 3);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(scriptmapmask(), 8);
}

TEST_F(PageTest, RunsEndWithTheirRow)
{
    uint8_t colours[16][3] = {};
    bytes f = header(colours);
    // Row 0: 315 values, then a run of 10 of which 5 fit; the other five are dropped.
    f.insert(f.end(), 315, 1);
    f.push_back(0xCA), f.push_back(9);
    // Row 1: a run of 0 eats the byte after it and adds nothing.
    f.push_back(0xC0), f.push_back(0x55);
    f.insert(f.end(), 320, 2);
    // Row 2: one run of 63 and the rest as runs too.
    for (int left = 320; left > 0; left -= 63)
        f.push_back(uint8_t(0xC0 + std::min(63, left))), f.push_back(0xEE);
    for (int y = 3; y < 480; ++y)
        code(f, rowvalues(320, 4));
    writefile("runs.pcx", f);
    show("runs.pcx");
    EXPECT_EQ(planebyte(3, 0, 74), 1);
    EXPECT_EQ(planebyte(3, 0, 75), 9);
    EXPECT_EQ(planebyte(3, 0, 79), 9);
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 80; ++i) {
            ASSERT_EQ(planebyte(p, 1, i), 2) << p << "," << i;
            ASSERT_EQ(planebyte(p, 2, i), 0xEE) << p << "," << i;
            ASSERT_EQ(planebyte(p, 479, i), 4) << p << "," << i;
        }
}

TEST_F(PageTest, ShortAndMissingFilesEndCleanly)
{
    show("absent.pcx");
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 38400; ++i)
            ASSERT_EQ(scriptplane(p)[i], 0);

    uint8_t colours[16][3] = {};
    colours[1][0] = 252;
    bytes f = header(colours);
    writefile("header.pcx", bytes(f.begin(), f.begin() + 100));
    show("header.pcx"); // no whole header: nothing set, nothing drawn
    EXPECT_EQ(scriptdac()[3], 0);

    for (int y = 0; y < 10; ++y)
        code(f, rowvalues(320, 5));
    f.insert(f.end(), 100, 6); // row 10 ends after 100 values
    f.push_back(0xC5);         // and a run without its value
    writefile("short.pcx", f);
    show("short.pcx");
    EXPECT_EQ(scriptdac()[3], 63);
    EXPECT_EQ(planebyte(0, 9, 79), 5);
    EXPECT_EQ(planebyte(1, 10, 19), 6);
    EXPECT_EQ(planebyte(1, 10, 20), 0);
    EXPECT_EQ(planebyte(0, 11, 0), 0);
}

// The colour of a screenshot's pixel, as a player sees it.
std::vector<int> shotcolour(const std::string& path, int x, int y)
{
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return {};
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr))
        return {};
    size_t at = (size_t(y) * img.width + size_t(x)) * 3;
    return {int(img.width), buf[at], buf[at + 1], buf[at + 2]};
}

class PageSequenceTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        writesolidpage("title1.pcx", 2, 0, 0, 255);
        writesolidpage("kxhelp2.pcx", 3, 255, 0, 0);
        writesolidpage("kxhelp3.pcx", 5, 0, 255, 0);
        writesolidpage("kxcreda.pcx", 6, 255, 255, 255);
        std::ofstream pal("blur1.pal");
        for (int i = 0; i < 768; ++i)
            pal << (i * 5) % 64 << (i % 3 == 2 ? "\r\n" : " ");
        pal.close();
        // A frame to come back to: the toolbar panel shows that one was drawn.
        for (int s = 0; s < 100; ++s)
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 16; ++c)
                    spritetable[s][r][c] = -1;
        printname = 0;
    }
    static void run(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(scriptload(script, &error)) << error;
    }
    static void expectboardmode()
    {
        EXPECT_EQ(pcgetmode(), 0x13);
        const uint8_t* dac = scriptdac();
        int wrong = 0;
        for (int i = 0; i < 768; ++i)
            wrong += dac[i] != (i * 5) % 64;
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(PageSequenceTest, HelpShowsBothPagesAndComesBackToTheBoard)
{
    // The wait lets the mouse read that follows the key pass, so b is taken on page two.
    run("shot a.png\nkey space\nwait 2\nshot b.png\nkey enter");
    input = scanspace;
    showhelp();
    EXPECT_EQ(shotcolour("a.png", 320, 240), (std::vector<int>{640, 255, 0, 0}));
    EXPECT_EQ(shotcolour("b.png", 639, 479), (std::vector<int>{640, 0, 255, 0}));
    expectboardmode();
    EXPECT_EQ(input, 0);
    EXPECT_EQ(pcvideo13[190 * 320 + 100], 23); // the frame is back
    EXPECT_EQ(scriptpending(), 0);
}

// The press passes the first page, and the second at once while it is held: the board is
// back with the button still down. (A shot after the press is taken only once the board
// waits again, on the map.)
TEST_F(PageSequenceTest, AHeldButtonPassesEachPageOnceItIsDrawn)
{
    run("shot a.png\ndown");
    showhelp();
    EXPECT_EQ(shotcolour("a.png", 0, 0), (std::vector<int>{640, 255, 0, 0}));
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_EQ(mbutton1, 1);
    expectboardmode();
}

TEST_F(PageSequenceTest, CreditsAndTitle)
{
    run("shot c.png\nkey q");
    showcredits();
    EXPECT_EQ(shotcolour("c.png", 10, 10), (std::vector<int>{640, 255, 255, 255}));
    expectboardmode();
    EXPECT_EQ(pcvideo13[190 * 320 + 100], 23);

    // The title comes before anything is loaded: it shows, waits and draws no frame.
    run("shot t.png\nkey space");
    loadtitle();
    EXPECT_EQ(shotcolour("t.png", 600, 400), (std::vector<int>{640, 0, 0, 255}));
    expectboardmode();
    for (int i = 0; i < screenbytes; ++i)
        ASSERT_EQ(pcvideo13[i], 0) << i;
}

TEST_F(PageSequenceTest, MissingPagesStillWaitAndReturn)
{
    fs::remove("kxhelp2.pcx");
    fs::remove("kxhelp3.pcx");
    run("key space\nkey space");
    showhelp();
    EXPECT_EQ(scriptpending(), 0);
    expectboardmode();
}

} // namespace
