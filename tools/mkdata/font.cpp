// font.cpp: reading the font source and compiling it into the board.
#include "font.h"

#include <cstdio>
#include <cstring>

#include "sourcefile.h"
#include "output.h"

// The code stays -1 until the first "code" line, and row counts the rows stored for the current
// glyph. A glyph's end shows only at the next "code" line or the end of the source, so both places
// test for 8 rows.
bool readfont(const std::string& path, fontbitmaps& font)
{
    // Clearing comes first, so undrawn codes stay blank; after a fault the glyphs read so far
    // remain.
    std::memset(font.glyphs, 0, sizeof font.glyphs);
    sourcefile src(path);
    if (!src.opened())
        return false;
    std::string line;
    int code = -1, row = 0;
    while (src.next(line)) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line.rfind("code ", 0) == 0) {
            if (code >= 0 && row != 8)
                return src.fault("glyph before this one has fewer than 8 rows");
            // Text that is no number gives 0, which the range test rejects. A repeated code starts
            // again at row 0 and overwrites the earlier drawing.
            code = std::atoi(line.c_str() + 5);
            if (code < 32 || code > 126)
                return src.fault("code outside 32..126");
            row = 0;
            continue;
        }
        if (code < 0)
            return src.fault("row before the first \"code N\" line");
        // This must precede the store below, which would otherwise write past the glyph's last
        // row.
        if (row == 8)
            return src.fault("more than 8 rows");
        if (line.size() != 8 || line.find_first_not_of("#.") != std::string::npos)
            return src.fault("a row is 8 characters of '#' and '.'");
        // The first character lands in bit 7: "#..#...." gives 0x80 | 0x10 = 0x90.
        uint8_t bits = 0;
        for (int k = 0; k < 8; ++k)
            if (line[k] == '#')
                bits |= uint8_t(0x80 >> k);
        font.glyphs[code][row++] = bits;
    }
    if (code >= 0 && row != 8)
        return src.fault("last glyph has fewer than 8 rows");
    return true;
}

bool writefontcpp(const std::string& source, const std::string& out)
{
    fontbitmaps font;
    if (!readfont(source, font))
        return false;
    outputfile output(out);
    std::FILE* f = output.file();
    if (!f) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", out.c_str());
        return false;
    }
    std::fprintf(f, "// Made by mkdata --font from data/font.txt; edit that file, not this one.\n");
    std::fprintf(f, "#include \"screen/pc.h\"\n\nconst uint8_t pcfont[128][8] = {\n");
    // All 128 entries are written, the blank ones too, so a character code indexes pcfont
    // directly.
    for (int c = 0; c < 128; ++c) {
        std::fprintf(f, "    {");
        for (int r = 0; r < 8; ++r)
            std::fprintf(f, "0x%02x%s", font.glyphs[c][r], r < 7 ? ", " : "");
        std::fprintf(f, "},\n");
    }
    std::fprintf(f, "};\n");
    return output.close();
}
