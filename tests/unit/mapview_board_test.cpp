// The whole board through kxplay, on the real data set: the first frame, a zoomed and
// scrolled view, the values on and off, the toolbar of two nations, the cursor at the
// screen's edges and the area-name bar, each judged from kxplay's screenshots.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mapview/mapview.h"
#include "model/gamefile.h"
#include "model/state.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "screen/text.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

using frame = std::vector<uint8_t>; // 320 x 200 palette indices

struct pngbytes {
    std::vector<uint8_t> data;
    size_t at = 0;
};

void readpngbytes(png_structp png, png_bytep out, png_size_t n)
{
    auto* in = static_cast<pngbytes*>(png_get_io_ptr(png));
    if (in->data.size() - in->at < n)
        png_error(png, "short file");
    std::memcpy(out, in->data.data() + in->at, n);
    in->at += n;
}

// The palette indices of an 8-bit indexed PNG that kxplay wrote; empty when unreadable.
frame readshot(const std::string& path)
{
    pngbytes in;
    std::ifstream file(path, std::ios::binary);
    in.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (in.data.empty())
        return {};
    frame out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_read_fn(png, &in, readpngbytes);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    if (png_get_image_width(png, info) == 320 && png_get_image_height(png, info) == 200 &&
        png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
        png_bytepp rows = png_get_rows(png, info);
        for (int y = 0; y < 200; ++y)
            out.insert(out.end(), rows[y], rows[y] + 320);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

class BoardShots : public ::testing::Test {
protected:
    static inline std::string dir;
    static inline bool ran = false;
    static inline int exitcode = -1;

    // One kxplay run takes every shot; the tests then judge them one by one.
    static void SetUpTestSuite()
    {
        char templ[] = "/tmp/kxboardshots.XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        std::ofstream(dir + "/script") << script();
        std::string command =
            "cd '" KX_DATA_DIR "' && '" KX_KXPLAY "' '" + dir + "/script' </dev/null >'" + dir + "/out' 2>&1";
        int status = std::system(command.c_str());
        exitcode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ran = true;
    }
    static void TearDownTestSuite()
    {
        if (std::getenv("KX_KEEP_SHOTS") == nullptr)
            fs::remove_all(dir);
        else
            std::printf("shots kept in %s\n", dir.c_str());
    }

    // Points of the data set the script aims the pointer at, found from the area-index
    // picture: a point of area 16 and a point of a border line in the first view.
    static inline int areax = -1, areay = -1, linex = -1, liney = -1;

    static std::string shot(const std::string& name) { return "shot " + dir + "/" + name + ".png\n"; }

    static std::string script()
    {
        loaddata();
        findpoints();
        std::string s;
        s += "key space\nwait 10\n"; // past the title, to the first frame
        s += "move 600 100\nwait 3\n" + shot("first");
        s += "move 639 199\nwait 3\n" + shot("corner");
        s += "move 620 50\nwait 3\n" + shot("column310");
        s += "move " + std::to_string(areax * 4 + 1) + " " + std::to_string(areay * 2) + "\nwait 3\n" +
             shot("area");
        s += "move " + std::to_string(linex * 4 + 1) + " " + std::to_string(liney * 2) + "\nwait 3\n" +
             shot("line");
        s += "move 600 100\nkey f1\nwait 3\n" + shot("novalues");
        s += "key f1\nkey f2\nkey d\nkey c\nkey c\nkey c\nkey c\nkey p\nwait 3\n" + shot("nation4");
        s += "key =\nkey =\nkey right\nkey right\nkey right\nkey down\nwait 3\n" + shot("zoom4");
        s += "key =\nkey =\nkey =\nwait 3\n" + shot("zoom7");
        s += "key esc\nkey y\n";
        return s;
    }

    // The data set as the board loads it, into this process.
    static void loaddata()
    {
        fs::path home = fs::current_path();
        fs::current_path(KX_DATA_DIR);
        resetboard();
        loadbackground();
        loadborders();
        loadspritetable();
        readgamefile("atstart.gmf");
        fs::current_path(home);
    }

    static void findpoints()
    {
        // The first view shows picture columns 0..159 and rows 0..89 above the toolbar; rows
        // from 6 on keep the cursor below the name bar, where a shot shows it.
        for (int y = 6; y < 90 && areax < 0; ++y)
            for (int x = 0; x < 160 && areax < 0; ++x)
                if (borders[y * 320 + x] == 16)
                    areax = x, areay = y;
        for (int y = 6; y < 90 && linex < 0; ++y)
            for (int x = 0; x < 160 && linex < 0; ++x)
                if (borders[y * 320 + x] == 128)
                    linex = x, liney = y;
    }

    // The frame the board must compose for the view in the state tables, without cursor and bar.
    static frame compose()
    {
        createmap();
        drawmap();
        drawsprites();
        if (printvalue == 1)
            drawvalue();
        drawtoolbar();
        return frame(screensafe, screensafe + screenbytes);
    }

    static frame load(const char* name)
    {
        EXPECT_TRUE(ran);
        EXPECT_EQ(exitcode, 0) << "kxplay did not end with the quit";
        frame f = readshot(dir + "/" + name + ".png");
        EXPECT_EQ(f.size(), size_t(screenbytes)) << name << ".png";
        return f;
    }

    static bool incursor(int x, int y, int px, int py)
    {
        return x >= px / 2 && x < px / 2 + 16 && y >= py && y < py + 16;
    }
    static bool inbar(int x, int y) { return x < 168 && y < 10; }

    // Pixels of a shot that differ from the composed frame outside the cursor and the bar.
    static int framedifferences(const frame& shot, const frame& expected, int px, int py)
    {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (!incursor(x, y, px, py) && !inbar(x, y))
                    n += shot[size_t(y * 320 + x)] != expected[size_t(y * 320 + x)];
        return n;
    }

    // The share of map pixels (rows 10..179) showing the picture point the zoom puts there.
    static double picturematch(const frame& shot)
    {
        int n = 0, same = 0;
        for (int y = 10; y < 180; ++y)
            for (int x = 0; x < 320 / magnification * magnification; ++x) {
                ++n;
                int px = x / magnification + mapx, py = y / magnification + mapy;
                same += shot[size_t(y * 320 + x)] == uint8_t(map[py * 320 + px]);
            }
        return double(same) / n;
    }

    static frame bar(const char* name)
    {
        frame saved(screensafe, screensafe + screenbytes);
        std::memset(text, 0, sizeof text);
        std::strcpy(text, name);
        printbox(0, 0, 168, 10);
        printstring(1, 1, 128);
        frame b;
        for (int y = 0; y < 10; ++y)
            b.insert(b.end(), screensafe + y * 320, screensafe + y * 320 + 168);
        std::memcpy(screensafe, saved.data(), screenbytes);
        return b;
    }
    static frame shownbar(const frame& shot)
    {
        frame b;
        for (int y = 0; y < 10; ++y)
            b.insert(b.end(), shot.begin() + y * 320, shot.begin() + y * 320 + 168);
        return b;
    }

    void SetUp() override { loaddata(); }
};

TEST_F(BoardShots, FirstFrameAtMagnificationTwoFromTheOrigin)
{
    frame shot = load("first");
    ASSERT_EQ(shot.size(), size_t(screenbytes));
    EXPECT_EQ(framedifferences(shot, compose(), 600, 100), 0);
    EXPECT_GT(picturematch(shot), 0.8);
    int pieces = 0;
    for (int i = 0; i < maxnoofsprites; ++i)
        pieces += spriteon[i] == 1 && spritex[i] > 0 && spritex[i] < 155 && spritey[i] > 0 && spritey[i] < 95;
    EXPECT_GE(pieces, 5) << "the start position shows pieces in the first view";
    // The arrow stands at column 300, row 100, with its own cells.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            if (spritetable[0][r][c] != -1) {
                EXPECT_EQ(shot[size_t((100 + r) * 320 + 300 + c)], uint8_t(spritetable[0][r][c]));
            }
}

TEST_F(BoardShots, CursorAtTheEdgesShowsOnlyWhatFits)
{
    frame expected = compose();
    frame corner = load("corner");
    frame column = load("column310");
    ASSERT_EQ(corner.size(), size_t(screenbytes));
    ASSERT_EQ(column.size(), size_t(screenbytes));
    // At column 319, row 199 the arrow's top-left cell is the only pixel it has on screen.
    int outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (!inbar(x, y) && !(x == 319 && y == 199))
                outside += corner[size_t(y * 320 + x)] != expected[size_t(y * 320 + x)];
    EXPECT_EQ(outside, 0);
    int16_t tip = spritetable[0][0][0];
    EXPECT_EQ(corner[199 * 320 + 319], tip == -1 ? expected[199 * 320 + 319] : uint8_t(tip));
    // At column 310 columns 0..9 show at the right edge and nothing wraps.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            size_t at = size_t((50 + r) * 320 + 310 + c);
            if (c < 10 && spritetable[0][r][c] != -1) {
                EXPECT_EQ(column[at], uint8_t(spritetable[0][r][c]));
            }
        }
    EXPECT_EQ(framedifferences(column, expected, 620, 50), 0);
}

TEST_F(BoardShots, NameBarOverAnAreaAndOverABorderLine)
{
    ASSERT_GE(areax, 0) << "no point of area 16 in the first view";
    ASSERT_GE(linex, 0) << "no border line in the first view";
    EXPECT_EQ(shownbar(load("area")), bar("Karelia"));
    EXPECT_EQ(shownbar(load("line")), bar(""));
}

TEST_F(BoardShots, ValuesOffTakesOnlyTheNumeralsAway)
{
    frame on = load("first"), off = load("novalues");
    ASSERT_EQ(off.size(), size_t(screenbytes));
    printvalue = 0;
    EXPECT_EQ(framedifferences(off, compose(), 600, 100), 0);
    // Every changed pixel lies on a numeral of a value in the view.
    int changed = 0, stray = 0;
    for (int y = 10; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            if (incursor(x, y, 600, 100) || on[size_t(y * 320 + x)] == off[size_t(y * 320 + x)])
                continue;
            ++changed;
            bool numeral = false;
            for (int a = 0; a < 100; ++a) {
                int sx = flagx[a] * 2, sy = flagy[a] * 2;
                numeral |=
                    value[a] >= 1 && value[a] <= 12 && x >= sx && x < sx + 10 && y >= sy && y < sy + 10;
            }
            stray += !numeral;
        }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(stray, 0);
}

TEST_F(BoardShots, ToolbarOfTheFirstAndTheFifthNation)
{
    frame first = load("first"), fifth = load("nation4");
    ASSERT_EQ(fifth.size(), size_t(screenbytes));
    countryup = 0;
    frame expected0 = compose();
    printname = 0;
    countryup = 4;
    frame expected4 = compose();
    for (int i = 180 * 320; i < screenbytes; ++i) {
        ASSERT_EQ(first[size_t(i)], expected0[size_t(i)]) << "countryup 0 at " << i % 320 << "," << i / 320;
        ASSERT_EQ(fifth[size_t(i)], expected4[size_t(i)]) << "countryup 4 at " << i % 320 << "," << i / 320;
    }
    EXPECT_NE(frame(first.begin() + 180 * 320, first.end()), frame(fifth.begin() + 180 * 320, fifth.end()));
    EXPECT_EQ(framedifferences(fifth, expected4, 600, 100), 0);
}

TEST_F(BoardShots, ZoomedAndScrolledViews)
{
    frame four = load("zoom4"), seven = load("zoom7");
    ASSERT_EQ(seven.size(), size_t(screenbytes));
    printname = 0;
    countryup = 4;
    magnification = 2;
    createmap();
    for (int m = 3; m <= 4; ++m) {
        setmagnification(m);
        createmap();
    }
    mapx = 30;
    mapy = 10;
    createmap(); // each scroll key rebuilt the view
    frame expected4 = compose();
    EXPECT_EQ(framedifferences(four, expected4, 600, 100), 0);
    EXPECT_GT(picturematch(four), 0.8);
    for (int m = 5; m <= 7; ++m) {
        setmagnification(m);
        createmap();
    }
    frame expected7 = compose();
    EXPECT_EQ(framedifferences(seven, expected7, 600, 100), 0);
    // The strip at 7 still shows what the views before it put there: columns 315..317 the
    // view at 6, columns 318 and 319 the view at 5 (pieces may cover a few of its pixels).
    int kept = 0;
    for (int y = 10; y < 180; ++y)
        for (int x = 315; x < 320; ++x) {
            int m = x < 318 ? 6 : 5;
            kept += seven[size_t(y * 320 + x)] == uint8_t(map[(y / m + 10) * 320 + x / m + 30]);
        }
    EXPECT_GT(kept, 5 * 170 * 8 / 10);
}

} // namespace
