// The four 640x480 pages of the data set, decoded row by row as the page reader takes them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art_files.h"

namespace {

struct decodedpage {
    int rows = 0;                 // rows decoded before the file ended
    int overlong = 0;             // rows whose last run carried past 320 values
    std::vector<uint8_t> indices; // 640x480 colour indices
};

// Each row: bytes until 320 values are held, values past the 320th dropped; the planes
// give bits 0..3 of the colour index, bit 7 of a plane's byte the leftmost pixel.
decodedpage decode(const std::vector<uint8_t>& file)
{
    decodedpage page;
    page.indices.assign(640 * 480, 0);
    size_t at = 128;
    for (int y = 0; y < 480; ++y) {
        std::vector<uint8_t> line;
        while (line.size() < 320) {
            if (at >= file.size())
                return page;
            uint8_t b = file[at++];
            if (b < 192) {
                line.push_back(b);
                continue;
            }
            if (at >= file.size())
                return page;
            uint8_t v = file[at++];
            line.insert(line.end(), size_t(b - 192), v);
        }
        if (line.size() > 320)
            ++page.overlong;
        for (int p = 0; p < 4; ++p)
            for (int x = 0; x < 640; ++x)
                if (line[size_t(80 * p + x / 8)] & (0x80 >> (x % 8)))
                    page.indices[size_t(y * 640 + x)] |= uint8_t(1 << p);
        ++page.rows;
    }
    return page;
}

class Pages : public ::testing::TestWithParam<const char*> {};

TEST_P(Pages, DecodeToFourHundredEightyRowsOfAPicture)
{
    std::vector<uint8_t> file = art::readbytes(art::datafile(GetParam()));
    ASSERT_GE(file.size(), 128u);
    // The header fields other readers look at: 640x480, four planes of 80 bytes.
    EXPECT_EQ(file[0], 10);
    EXPECT_EQ(file[3], 1);
    EXPECT_EQ(file[8] | file[9] << 8, 639);
    EXPECT_EQ(file[10] | file[11] << 8, 479);
    EXPECT_EQ(file[65], 4);
    EXPECT_EQ(file[66] | file[67] << 8, 80);

    decodedpage page = decode(file);
    EXPECT_EQ(page.rows, 480);
    EXPECT_EQ(page.overlong, 0) << "each row is coded on its own, to exactly 320 bytes";

    // A page that shows something: several colours, each of them a colour of its own.
    std::set<int> used(page.indices.begin(), page.indices.end());
    EXPECT_GE(used.size(), 4u);
    std::set<int> colours;
    for (int i : used)
        colours.insert(file[size_t(16 + 3 * i)] << 16 | file[size_t(17 + 3 * i)] << 8 |
                       file[size_t(18 + 3 * i)]);
    EXPECT_EQ(colours.size(), used.size()) << "two colour indices of the page show one colour";
}

std::string pagename(const ::testing::TestParamInfo<const char*>& param)
{
    std::string name = param.param;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(DataSet, Pages,
                         ::testing::Values("title1.pcx", "kxhelp2.pcx", "kxhelp3.pcx", "kxcreda.pcx"),
                         pagename);

} // namespace
