// The integer reader of the text files: separators, DOS bytes, bases, signs, stopping.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/intreader.h"

namespace {

// Cuts the vector to the count readintegers returns, so comparing it with a row's list checks both
// how many numbers were read and their values.
std::vector<int32_t> readall(const std::string& s, int max = 100)
{
    std::vector<int32_t> out(size_t(max), 12345);
    int n = readintegers(reinterpret_cast<const uint8_t*>(s.data()), s.size(), out.data(), max);
    out.resize(size_t(n));
    return out;
}

using ints = std::vector<int32_t>;

TEST(IntReader, ReadsEveryFormOfTheRules)
{
    struct row {
        const char* what;
        std::string data;
        ints expected;
    };
    // In "08" the octal number ends at the 8, which then starts a decimal number with no separator
    // between them, giving 0 and 8. In "0x 5" the bare prefix gives 0 and stops the reading, so
    // the 5 is lost.
    const row rows[] = {
        {"single spaces", "1 70 22 1 ", {1, 70, 22, 1}},
        {"any white space, repeated", " \t1\n\n70\v22\f  1", {1, 70, 22, 1}},
        {"CR LF line ends", "1\r\n70\r\n22\r\n", {1, 70, 22}},
        {"CR dropped even inside a number", "1\r2 3", {12, 3}},
        {"byte 26 ends the data", std::string("5 6\x1a 7 8"), {5, 6}},
        {"octal", "010 07 0", {8, 7, 0}},
        {"octal stops at 8", "08", {0, 8}},
        {"hex", "0x1F 0XfF", {31, 255}},
        {"0x without digits reads 0 and ends", "0x 5", {0}},
        {"signs", "-5 +7 -0x10 -010", {-5, 7, -16, -8}},
        {"sign alone stops", "3 - 4", {3}},
        {"a word stops the reading", "1 2 abc 3", {1, 2}},
        {"a number runs into a letter", "12abc 3", {12}},
        {"saturates at 32 bits", "99999999999 -99999999999", {2147483647, -2147483647 - 1}},
        {"empty", "", {}},
        {"only white space", " \r\n\t ", {}},
    };
    for (const row& r : rows)
        EXPECT_EQ(readall(r.data), r.expected) << r.what;
}

TEST(IntReader, StopsAtMaxAndLeavesTheRest)
{
    // The third slot keeps its -7 only if nothing is written past the maximum of 2.
    std::vector<int32_t> out(3, -7);
    const std::string s = "1 2 3 4 5";
    EXPECT_EQ(readintegers(reinterpret_cast<const uint8_t*>(s.data()), s.size(), out.data(), 2), 2);
    EXPECT_EQ(out, (ints{1, 2, -7}));
}

TEST(IntReader, ReadsAFileAndSaysWhenItCannot)
{
    int32_t out[4];
    EXPECT_EQ(readintegerfile("no-such-file.txt", out, 4), -1);
    const char* name = "intreader-test.txt";
    // Binary mode keeps the CR LF pairs and byte 26 exactly as written.
    std::FILE* f = std::fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    // The literal is split because a hex escape takes every hex digit that follows: joined, the 9
    // would become part of \x1a. Lying after byte 26, it must not be counted.
    std::fputs("0x10\r\n-3\r\n\x1a"
               "9",
               f);
    std::fclose(f);
    EXPECT_EQ(readintegerfile(name, out, 4), 2);
    EXPECT_EQ(out[0], 16);
    EXPECT_EQ(out[1], -3);
    std::remove(name);
}

} // namespace
