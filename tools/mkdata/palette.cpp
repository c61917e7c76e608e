// palette.cpp: reading the colour plan and writing blur1.pal.
#include "palette.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "sourcefile.h"
#include "output.h"

// Turns a text plan of 256 colours into a table of 768 intensities from 0 to 63, and writes that
// table out as text or widens it to 8 bits. Reading goes line by line: the numbers of a line are
// taken in groups of four, checked, and kept as anchors, and the entries between neighbouring
// anchors are interpolated straight into the caller's table. A flag per index makes sure that each
// colour is given exactly once. As the table is filled while reading, it may be partly written
// when the reader returns false.
bool readcolourplan(const std::string& path, uint8_t pal[768])
{
    sourcefile src(path);
    if (!src.opened())
        return false;
    bool given[256] = {};
    std::string line;
    struct anchor {
        int index, rgb[3];
    };
    while (src.next(line)) {
        std::istringstream words(line);
        std::string what;
        if (!(words >> what) || what[0] == ';')
            continue;
        if (what != "colour" && what != "ramp")
            return src.fault("a line is \"colour I R G B\" or \"ramp I R G B J R G B ...\"");
        std::vector<int> numbers;
        int n;
        while (words >> n)
            numbers.push_back(n);
        // The loop above stops at the end of the line or at a word that is no integer; eof() tells
        // the two apart. An empty list passes here, since 0 % 4 is 0, and is caught by the count
        // of anchors below.
        if (!words.eof() || numbers.size() % 4 != 0)
            return src.fault("a colour is an index and three intensities");
        std::vector<anchor> anchors;
        for (size_t k = 0; k < numbers.size(); k += 4) {
            anchor a{numbers[k], {numbers[k + 1], numbers[k + 2], numbers[k + 3]}};
            if (a.index < 0 || a.index > 255)
                return src.fault("colour index outside 0..255");
            for (int v : a.rgb)
                if (v < 0 || v > 63)
                    return src.fault("intensity outside 0..63");
            if (!anchors.empty() && a.index <= anchors.back().index)
                return src.fault("ramp anchors must rise");
            anchors.push_back(a);
        }
        if (what == "colour" ? anchors.size() != 1 : anchors.size() < 2)
            return src.fault("wrong number of colours on the line");
        if (anchors.size() == 1)
            anchors.push_back(anchors[0]); // one colour: a ramp of one entry
        for (size_t k = 0; k + 1 < anchors.size(); ++k) {
            const anchor& from = anchors[k];
            const anchor& to = anchors[k + 1];
            int span = to.index - from.index;
            // Only the first segment includes its lower anchor. Later ones start one past it,
            // because the segment before has already set that entry and it would count as given
            // twice.
            for (int i = k == 0 ? from.index : from.index + 1; i <= to.index; ++i) {
                if (given[i])
                    return src.fault("colour given twice");
                given[i] = true;
                for (int c = 0; c < 3; ++c) {
                    int num = from.rgb[c] * (to.index - i) + to.rgb[c] * (i - from.index);
                    // Linear interpolation rounded to the nearest integer by adding half the
                    // divisor. From 0 at index 10 to 63 at index 14, index 11 has num = 63 and
                    // span = 4, so (126 + 4) / 8 = 16. A single colour has span 0 and takes its
                    // value directly, which avoids dividing by zero.
                    pal[3 * i + c] = uint8_t(span ? (2 * num + span) / (2 * span) : from.rgb[c]);
                }
            }
        }
    }
    for (int i = 0; i < 256; ++i)
        if (!given[i]) {
            std::fprintf(stderr, "%s: colour %d is not given\n", path.c_str(), i);
            return false;
        }
    return true;
}

bool writepalettefile(const std::string& path, const uint8_t pal[768])
{
    outputfile output(path);
    std::FILE* f = output.file();
    if (!f) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
        return false;
    }
    for (int i = 0; i < 256; ++i)
        std::fprintf(f, "%d %d %d\r\n", pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]);
    return output.close();
}

void palettergb8(const uint8_t pal[768], uint8_t rgb8[768])
{
    // Adding 31, about half of 63, rounds to the nearest value: 0 stays 0, 32 becomes 130 and 63
    // becomes 255.
    for (int i = 0; i < 768; ++i)
        rgb8[i] = uint8_t(((pal[i] & 63) * 255 + 31) / 63);
}
