// art_screenshots_test.cpp: the desktop metadata's screenshots are the ones the build made, at
// the size the metadata gives, each a picture of its own.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Screenshots, TheMetadatasScreenshotsAreMadeAtTheirSize)
{
    // parent_path() drops the last component, so desktop and screenshots are looked up beside the
    // data directory; a trailing slash on KX_DATA_DIR would leave the path inside it.
    const fs::path build = fs::path(KX_DATA_DIR).parent_path();
    std::string metainfo;
    for (const auto& e : fs::directory_iterator(build / "desktop"))
        if (e.path().string().ends_with(".metainfo.xml")) {
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            metainfo = text.str();
        }
    ASSERT_FALSE(metainfo.empty());
    // Groups 1 to 3 are width, height and file name. An image element with other attributes, order
    // or spacing is skipped without a failure here and shows up only as a name absent from the set
    // compared at the end.
    const std::regex image(
        "<image type=\"source\" width=\"(\\d+)\" height=\"(\\d+)\">[^<]*/screenshots/([a-z]+\\.png)</image>");
    std::set<std::string> names;
    std::set<std::string> pictures;
    for (std::sregex_iterator m(metainfo.begin(), metainfo.end(), image), end; m != end; ++m) {
        const fs::path shot = build / "screenshots" / (*m)[3].str();
        png_image png{};
        // libpng refuses the read unless the version is set first.
        png.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&png, shot.string().c_str())) << shot;
        EXPECT_EQ(png.width, std::stoul((*m)[1])) << shot;
        EXPECT_EQ(png.height, std::stoul((*m)[2])) << shot;
        // Only the header has been read, giving the size; no finish call follows to release the
        // reader, so it is freed here.
        png_image_free(&png);
        names.insert((*m)[3].str());
        std::ifstream bytes(shot, std::ios::binary);
        std::stringstream picture;
        picture << bytes.rdbuf();
        // Whole file contents are the keys, so two identical files leave two entries instead of
        // three.
        pictures.insert(picture.str());
    }
    EXPECT_EQ(names, (std::set<std::string>{"changes.png", "opening.png", "report.png"}));
    EXPECT_EQ(pictures.size(), 3u) << "two screenshots are the same picture";
}

} // namespace
