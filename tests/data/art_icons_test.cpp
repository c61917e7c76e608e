// art_icons_test.cpp: the icons mkdata draws: the scalable icon is the same pixel art as the
// largest drawn one, rectangle for pixel.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readrgba(const std::string& path, int& w, int& h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        return {};
    w = int(image.width), h = int(image.height);
    return rgba;
}

// The SVG's filled paths of whole-pixel rectangles ("Mx yhWvHh-Wz") laid on a size x size
// canvas of 0xRRGGBB (-1 where none); false when a path is not of that form or leaves it.
bool rasterize(const std::string& svg, int size, std::vector<int>& canvas)
{
    canvas.assign(size_t(size) * size_t(size), -1);
    const std::regex path("<path fill=\"#([0-9a-f]{6})\" d=\"([^\"]*)\"/>");
    const std::regex rect("M(\\d+) (\\d+)h(\\d+)v(\\d+)h-(\\d+)z");
    for (std::sregex_iterator p(svg.begin(), svg.end(), path), end; p != end; ++p) {
        const int colour = std::stoi((*p)[1].str(), nullptr, 16);
        const std::string d = (*p)[2].str();
        size_t covered = 0;
        for (std::sregex_iterator r(d.begin(), d.end(), rect); r != end; ++r) {
            const int x = std::stoi((*r)[1]), y = std::stoi((*r)[2]), w = std::stoi((*r)[3]),
                      h = std::stoi((*r)[4]);
            if (std::stoi((*r)[5]) != w || w <= 0 || h <= 0 || x + w > size || y + h > size)
                return false;
            for (int k = y; k < y + h; ++k)
                for (int i = x; i < x + w; ++i)
                    canvas[size_t(k * size + i)] = colour;
            covered += (*r).length();
        }
        if (covered != d.size())
            return false;
    }
    return true;
}

} // namespace

TEST(Icons, TheScalableIconIsTheLargestIconsPixelArt)
{
    char templ[] = "/tmp/kxicons.XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    const fs::path dir = templ;
    const std::string command = "'" KX_MKDATA "' --icons '" KX_SOURCE_DIR "/data' '" + dir.string() + "' '" +
                                (dir / "window.cpp").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    int w = 0, h = 0;
    const std::vector<uint8_t> png = readrgba((dir / "256x256/apps/kxboard.png").string(), w, h);
    ASSERT_EQ(w, 256);
    ASSERT_EQ(h, 256);
    std::ifstream in(dir / "scalable/apps/kxboard.svg");
    std::stringstream svg;
    svg << in.rdbuf();
    std::vector<int> canvas;
    ASSERT_TRUE(rasterize(svg.str(), 256, canvas));

    // Inside the frame and away from the rounded corners, the drawn icon is the art itself.
    int compared = 0;
    for (int y = 8; y < 248; ++y)
        for (int x = 8; x < 248; ++x) {
            if ((x < 32 || x >= 224) && (y < 32 || y >= 224))
                continue;
            const uint8_t* p = &png[size_t(y * 256 + x) * 4];
            ASSERT_EQ(p[3], 255) << x << "," << y;
            ASSERT_EQ(canvas[size_t(y * 256 + x)], p[0] << 16 | p[1] << 8 | p[2]) << x << "," << y;
            ++compared;
        }
    EXPECT_GT(compared, 50000);
    fs::remove_all(dir);
}
