// mkdata itself: the same data set from the same sources, and faulty art refused.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "art_files.h"
#include "version.h"

namespace {

namespace fs = std::filesystem;

// A PNG picture as red, green and blue bytes.
struct rgbpng {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    const uint8_t* at(int x, int y) const { return &px[size_t(y * w + x) * 3]; }
};

rgbpng readpng(const fs::path& path)
{
    rgbpng p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return p;
    image.format = PNG_FORMAT_RGB;
    p.px.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, p.px.data(), 0, nullptr)) {
        p.w = int(image.width);
        p.h = int(image.height);
    }
    return p;
}

double rgbapart(const uint8_t* a, const uint8_t* b)
{
    return std::sqrt(double((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                            (a[2] - b[2]) * (a[2] - b[2])));
}

class Mkdata : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        char templ[] = "/tmp/kxmkdata.XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs mkdata; returns its exit status, with what it printed in messages.
    int run(const std::string& args, std::string& messages)
    {
        std::string log = (dir / "log").string();
        int status = std::system(("'" KX_MKDATA "' " + args + " >'" + log + "' 2>&1").c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        messages = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Mkdata, MakesTheSameDataSetAgain)
{
    std::string messages;
    ASSERT_EQ(run("'" KX_SOURCE_DIR "/data' '" + (dir / "out").string() + "'", messages), 0) << messages;
    for (const char* name : {"blur1.pal", "kxbord2.pcx", "kxblur1.pcx", "kxclear1.pcx", "spvurn.spt",
                             "title1.pcx", "kxhelp2.pcx", "kxhelp3.pcx", "kxcreda.pcx", "atstart.gmf"}) {
        std::vector<uint8_t> again = art::readbytes((dir / "out" / name).string());
        EXPECT_FALSE(again.empty()) << name;
        EXPECT_TRUE(again == art::readbytes(art::datafile(name))) << name << " differs from the build's";
    }
}

// The web page's data set: the same files, but for the help and credits pages, which say what
// is other on the page; a line marked for a data set there is not is refused.
TEST_F(Mkdata, TheWebPagesDataSetHasItsOwnHelpAndCredits)
{
    std::string messages;
    ASSERT_EQ(run("--web '" KX_SOURCE_DIR "/data' '" + (dir / "web").string() + "'", messages), 0)
        << messages;
    for (const char* name : {"blur1.pal", "kxbord2.pcx", "kxblur1.pcx", "kxclear1.pcx", "spvurn.spt",
                             "title1.pcx", "kxhelp2.pcx", "kxhelp3.pcx", "kxcreda.pcx", "atstart.gmf"}) {
        const bool own = std::string(name) == "kxhelp2.pcx" || std::string(name) == "kxhelp3.pcx" ||
                         std::string(name) == "kxcreda.pcx";
        const std::vector<uint8_t> web = art::readbytes((dir / "web" / name).string());
        EXPECT_FALSE(web.empty()) << name;
        EXPECT_EQ(web == art::readbytes(art::datafile(name)), !own) << name;
    }

    fs::path src = dir / "src";
    fs::copy(fs::path(KX_SOURCE_DIR) / "data", src, fs::copy_options::recursive);
    std::ofstream(src / "pages" / "kxcreda.txt", std::ios::app) << "@phone text 24 40 1 4 a phone\n";
    EXPECT_NE(run("--web '" + src.string() + "' '" + (dir / "out").string() + "'", messages), 0);
    EXPECT_NE(messages.find("\"@phone\": a line for one data set starts @web or @desktop"), std::string::npos)
        << messages;
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(Mkdata, CreditsPageNamesTheVersionTheBoardIsBuiltWith)
{
    // The credits page writes {version}; the same page with the version written out in its
    // place must come out the same, byte for byte.
    fs::path src = dir / "src";
    fs::copy(fs::path(KX_SOURCE_DIR) / "data", src, fs::copy_options::recursive);
    std::ifstream in(src / "pages" / "kxcreda.txt");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string page = text.str();
    size_t at = page.find("{version}");
    ASSERT_NE(at, std::string::npos) << "the credits page names the version";
    page.replace(at, 9, KXBOARD_VERSION);
    std::ofstream(src / "pages" / "kxcreda.txt") << page;

    std::string messages;
    ASSERT_EQ(run(std::string("'") + src.string() + "' '" + (dir / "out").string() + "'", messages), 0)
        << messages;
    EXPECT_TRUE(art::readbytes((dir / "out" / "kxcreda.pcx").string()) ==
                art::readbytes(art::datafile("kxcreda.pcx")));
}

TEST_F(Mkdata, RefusesFaultyArtAndWritesNothing)
{
    // Each case edits one line of a copy of the sources; the checks on the colours and the
    // sprites come before anything is written.
    struct fault {
        const char* what;
        const char* file;    // under data/
        const char* find;    // the first text of the file to edit; with a '*' after it, to its line's end
        const char* becomes; // its replacement
        const char* message; // what mkdata must say
    };
    const fault faults[] = {
        {"a colour left out", "palette.txt", "colour 128 *", "", "colour 128 is not given"},
        {"an intensity past 63", "palette.txt", "colour 15 *", "colour 15 64 63 63",
         "intensity outside 0..63"},
        {"infantry wider than its button", "sprites/units.txt", "kkkkkkkkk", "kkkkkkkkkk",
         "sprite 1 (infantry): drawn 10x9, more than its button's 9x9"},
        {"colour 0 in the art", "sprites/legend.txt", "colour k 128", "colour k 0",
         "colour 0 shows as 128 on the board"},
        {"a character the legend lacks", "sprites/legend.txt", "colour w 15", "",
         "character 'w' is not in the legend"},
    };
    for (const fault& f : faults) {
        SCOPED_TRACE(f.what);
        fs::path src = dir / "src", out = dir / "out";
        fs::remove_all(src);
        fs::create_directories(src);
        for (const char* part : {"font.txt", "palette.txt", "sprites", "pages"})
            fs::copy(fs::path(KX_SOURCE_DIR) / "data" / part, src / part, fs::copy_options::recursive);
        std::ifstream in(src / f.file);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string edited = text.str(), find = f.find;
        const bool toend = find.back() == '*';
        if (toend)
            find.pop_back();
        const std::size_t at = edited.find(find);
        ASSERT_NE(at, std::string::npos) << find;
        const std::size_t end = toend ? edited.find('\n', at) : at + find.size();
        edited.replace(at, (end == std::string::npos ? edited.size() : end) - at, f.becomes);
        ASSERT_NE(edited, text.str());
        std::ofstream(src / f.file) << edited;

        std::string messages;
        EXPECT_NE(run(std::string("'") + src.string() + "' '" + out.string() + "'", messages), 0);
        EXPECT_NE(messages.find(f.message), std::string::npos) << messages;
        EXPECT_FALSE(fs::exists(out)) << "a faulty source must leave no data set";
    }
}

TEST_F(Mkdata, ShowsAPictureAsEachColourVisionSeesIt)
{
    // Red, green, a grey, white, black and blue: the four visions two by two (normal,
    // protanopia; deuteranopia, tritanopia), each twice as large, a gap of 4 between.
    const uint8_t in[] = {200, 40, 30, 90, 120, 20, 120, 120, 120, 255, 255, 255, 0, 0, 0, 30, 60, 200};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, (dir / "in.png").c_str(), 0, in, 0, nullptr));

    std::string messages;
    ASSERT_EQ(
        run("--visions '" + (dir / "in.png").string() + "' '" + (dir / "out.png").string() + "'", messages),
        0)
        << messages;
    const rgbpng out = readpng(dir / "out.png");
    ASSERT_EQ(out.w, 2 * 6 + 4);
    ASSERT_EQ(out.h, 2 * 4 + 4);
    auto pixel = [&](int vision, int x, int y) {
        return out.at(vision % 2 * 10 + 2 * x, vision / 2 * 8 + 2 * y);
    };
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(rgbapart(pixel(0, x, y), &in[(y * 3 + x) * 3]), 0)
                << "normal vision is the picture itself";
            EXPECT_EQ(rgbapart(out.at(2 * x + 1, 2 * y + 1), pixel(0, x, y)), 0) << "each pixel 2 x 2";
        }
    for (int v = 0; v < 4; ++v) {
        EXPECT_LE(rgbapart(pixel(v, 2, 0), &in[6]), 2) << "a grey stays grey, vision " << v;
        EXPECT_LE(rgbapart(pixel(v, 0, 1), &in[9]), 2) << "white stays white, vision " << v;
    }
    const double normal = rgbapart(pixel(0, 0, 0), pixel(0, 1, 0));
    for (int v : {1, 2})
        EXPECT_LT(rgbapart(pixel(v, 0, 0), pixel(v, 1, 0)), normal / 2)
            << "red and green come close, vision " << v;

    EXPECT_EQ(run("--visions '" + (dir / "none.png").string() + "' '" + (dir / "out2.png").string() + "'",
                  messages),
              1);
    EXPECT_NE(messages.find("cannot read the PNG picture"), std::string::npos) << messages;
    EXPECT_FALSE(fs::exists(dir / "out2.png"));
}

TEST_F(Mkdata, PreviewsTheContactSheetInTheFourVisions)
{
    std::string messages;
    ASSERT_EQ(run("--preview '" + (dir / "preview").string() + "' '" KX_SOURCE_DIR "/data'", messages), 0)
        << messages;
    const rgbpng sheet = readpng(dir / "preview" / "contact1.png");
    const rgbpng four = readpng(dir / "preview" / "contact1visions.png");
    ASSERT_GT(sheet.w, 0);
    ASSERT_EQ(four.w, sheet.w);
    ASSERT_EQ(four.h, 4 * sheet.h + 3 * 4);
    // The first is the sheet itself, but for the vision's name in the corner above the labels.
    int differ = 0;
    for (int y = 0; y < sheet.h; ++y)
        for (int x = 0; x < sheet.w; ++x)
            differ += (x >= 128 || y >= 11) && rgbapart(four.at(x, y), sheet.at(x, y)) != 0;
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(fs::exists(dir / "preview" / "contact4visions.png"));
}

} // namespace
