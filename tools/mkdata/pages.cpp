// pages.cpp: laying out the 640x480 pages from their descriptions, in the page's 16 colours.
//
// A page is drawn first on a canvas of page colours (0..15) and board colours (the world
// picture, the toolbar, the sprites: 256 + palette index). The page's colours that its
// description leaves open are then given to the board colours the page shows most, and
// every board colour is drawn in the nearest of the page's 16.
#include "pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "colours.h"
#include "spritesdraw.h"
#include "screen/datasetfiles.h"
#include "version.h"

namespace {

constexpr int pagew = 640, pageh = 480;
constexpr int boardcolour = 256; // canvas values from here on are board palette indices

struct canvas {
    std::vector<int> px = std::vector<int>(pagew * pageh, 0);
    void set(int x, int y, int v)
    {
        if (x >= 0 && x < pagew && y >= 0 && y < pageh)
            px[y * pagew + x] = v;
    }
    void fill(int x, int y, int w, int h, int v)
    {
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                set(x + c, y + r, v);
    }
};

struct pagestate {
    canvas cv;
    int rgb[16][3] = {}; // 0..63
    bool fixed[16] = {}; // given by the description
};

struct lineinput {
    std::string path;
    int lineno = 0;
    bool fault(const std::string& why) const
    {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), lineno, why.c_str());
        return false;
    }
};

void drawtext(canvas& cv, const fontbitmaps& font, int x, int y, int scale, int colour, const std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(s[i]);
        if (ch >= 128)
            continue;
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 8; ++k)
                if (font.glyphs[ch][r] & (0x80 >> k))
                    cv.fill(x + (int(i) * 8 + k) * scale, y + r * scale, scale, scale, colour);
    }
}

void drawshadowtext(canvas& cv, const fontbitmaps& font, int x, int y, int scale, int colour, int shadow,
                    const std::string& s)
{
    if (shadow >= 0)
        drawtext(cv, font, x + scale, y + scale, scale, shadow, s);
    drawtext(cv, font, x, y, scale, colour, s);
}

// The width the text takes: every glyph leaves its last column clear.
int textwidth(const std::string& s, int scale)
{
    return s.empty() ? 0 : (int(s.size()) * 8 - 1) * scale;
}

// A 320-wide board picture (or part of one) put on the page at a scale.
void blit(canvas& cv, const uint8_t* picture, int pw, int y0, int y1, int x, int y, int scale)
{
    for (int r = y0; r < y1; ++r)
        for (int c = 0; c < pw; ++c)
            cv.fill(x + c * scale, y + (r - y0) * scale, scale, scale, boardcolour + picture[r * pw + c]);
}

void drawsprite(canvas& cv, const spritesheet& sheet, int s, int x, int y, int scale)
{
    uint8_t tile[16 * 16];
    std::fill(std::begin(tile), std::end(tile), uint8_t(0));
    int w, h;
    boardspritesize(sheet, s, w, h);
    drawspriteinto(sheet, s, 0, 0, tile, 16, 16);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (sheet.cells[s][r][c] != -1)
                cv.fill(x + c * scale, y + r * scale, scale, scale, boardcolour + tile[r * 16 + c]);
}

int distance(const int* a, const uint8_t* b)
{
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d += (a[c] - b[c]) * (a[c] - b[c]);
    return d;
}

// Gives the open page colours to the board colours in use and draws the page in 16 colours.
void finishpage(pagestate& st, const uint8_t* palette, pagepicture& out)
{
    std::vector<long> count(256, 0);
    for (int v : st.cv.px)
        if (v >= boardcolour)
            ++count[size_t(v - boardcolour)];
    // Each open colour goes to the board colour that the page's colours so far show worst,
    // weighing how far off it is by the root of how much of the page it covers: large areas
    // keep their colour, and a small icon's own colour still wins over a near shade of a large
    // area.
    bool taken[16];
    std::copy(std::begin(st.fixed), std::end(st.fixed), taken);
    for (int slot = 0; slot < 16; ++slot) {
        if (taken[slot])
            continue;
        double best = 0;
        int pick = -1;
        for (int i = 0; i < 256; ++i) {
            if (!count[size_t(i)])
                continue;
            int nearest = 1 << 20;
            for (int k = 0; k < 16; ++k)
                if (taken[k])
                    nearest = std::min(nearest, distance(st.rgb[k], palette + 3 * i));
            double worth = std::sqrt(double(count[size_t(i)])) * std::min(nearest, 1 << 12);
            if (worth > best) {
                best = worth;
                pick = i;
            }
        }
        if (pick < 0)
            break;
        for (int c = 0; c < 3; ++c)
            st.rgb[slot][c] = palette[3 * pick + c];
        taken[slot] = true;
    }
    int nearest[256];
    for (int i = 0; i < 256; ++i) {
        int best = 0, bestd = 1 << 30;
        for (int k = 0; k < 16; ++k)
            if (taken[k] && distance(st.rgb[k], palette + 3 * i) < bestd) {
                bestd = distance(st.rgb[k], palette + 3 * i);
                best = k;
            }
        nearest[i] = best;
    }
    out.pixels.resize(size_t(pagew * pageh));
    for (size_t p = 0; p < st.cv.px.size(); ++p) {
        int v = st.cv.px[p];
        out.pixels[p] = uint8_t(v >= boardcolour ? nearest[v - boardcolour] : v);
    }
    for (int k = 0; k < 16; ++k)
        for (int c = 0; c < 3; ++c)
            out.rgb16[3 * k + c] = uint8_t((st.rgb[k][c] * 255 + 31) / 63);
}

// The rest of a command's line: its text, with {version} standing for the board's version.
std::string resttext(std::istringstream& words)
{
    std::string rest;
    std::getline(words >> std::ws, rest);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' '))
        rest.pop_back();
    const std::string mark = "{version}";
    for (size_t at = rest.find(mark); at != std::string::npos; at = rest.find(mark, at))
        rest.replace(at, mark.size(), KXBOARD_VERSION);
    return rest;
}

std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Rows of keys: "key, key | what they do"; each key drawn as a keycap.
struct keyrows {
    int x, y, step, tab, face, edge, keytext, text;
};

void drawkeyrow(canvas& cv, const fontbitmaps& font, const keyrows& k, int row, const std::string& line)
{
    size_t bar = line.find('|');
    std::string keys = line.substr(0, bar);
    std::string what = bar == std::string::npos ? "" : trim(line.substr(bar + 1));
    int y = k.y + row * k.step;
    int x = k.x;
    std::istringstream list(keys);
    std::string key;
    while (std::getline(list, key, ',')) {
        key = trim(key);
        if (key.empty())
            continue;
        int w = textwidth(key, 1) + 8;
        cv.fill(x, y - 3, w, 14, k.face);
        cv.fill(x + 1, y + 10, w, 1, k.edge); // the cap's shadow
        cv.fill(x + w, y - 2, 1, 13, k.edge);
        drawtext(cv, font, x + 4, y, 1, k.keytext, key);
        x += w + 6;
    }
    drawtext(cv, font, k.x + k.tab, y, 1, k.text, what);
}

// A line for one data set only, "@web ..." or "@desktop ...": the rest of the line in that data
// set, nothing in the other. False with why set for another word after the @.
bool lineforset(std::string& line, dataset set, std::string& why)
{
    const size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || line[at] != '@')
        return true;
    const size_t end = line.find(' ', at);
    const std::string word = line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    if (word != "web" && word != "desktop") {
        why = "\"@" + word + "\": a line for one data set starts @web or @desktop";
        return false;
    }
    if ((word == "web") != (set == dataset::web))
        line.clear();
    else
        line = end == std::string::npos ? "" : line.substr(end + 1);
    return true;
}

bool readpage(const std::string& path, const pagesources& src, dataset set, pagestate& st)
{
    std::ifstream in(path);
    lineinput li{path};
    if (!in)
        return li.fault("cannot read the page");
    std::string line;
    bool inkeys = false;
    keyrows keys{};
    int keyrow = 0;
    auto colourok = [](int c) { return c >= 0 && c < 16; };
    while (std::getline(in, line)) {
        ++li.lineno;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string why;
        if (!lineforset(line, set, why))
            return li.fault(why);
        if (inkeys) {
            if (trim(line) == "end")
                inkeys = false;
            else if (!trim(line).empty() && trim(line)[0] != ';')
                drawkeyrow(st.cv, *src.font, keys, keyrow++, line);
            continue;
        }
        std::istringstream words(line);
        std::string what;
        if (!(words >> what) || what[0] == ';')
            continue;
        auto need = [&](std::initializer_list<int*> args) {
            for (int* a : args)
                if (!(words >> *a))
                    return false;
            return true;
        };
        int x = 0, y = 0, w = 0, h = 0, c = 0, d = 0, e = 0, scale = 1;
        if (what == "colour") {
            int r, g, b;
            if (!need({&c, &r, &g, &b}) || !colourok(c) || r < 0 || r > 63 || g < 0 || g > 63 || b < 0 ||
                b > 63)
                return li.fault("colour I R G B: I 0..15, intensities 0..63");
            st.rgb[c][0] = r, st.rgb[c][1] = g, st.rgb[c][2] = b;
            st.fixed[c] = true;
        } else if (what == "background") {
            if (!need({&c}) || !colourok(c))
                return li.fault("background I");
            st.cv.fill(0, 0, pagew, pageh, c);
        } else if (what == "fill" || what == "frame") {
            if (!need({&x, &y, &w, &h, &c}) || !colourok(c))
                return li.fault(what + " X Y W H I");
            if (what == "fill") {
                st.cv.fill(x, y, w, h, c);
            } else {
                st.cv.fill(x, y, w, 1, c);
                st.cv.fill(x, y + h - 1, w, 1, c);
                st.cv.fill(x, y, 1, h, c);
                st.cv.fill(x + w - 1, y, 1, h, c);
            }
        } else if (what == "panel") {
            // A raised panel, as the board's printbox: light top and left, dark bottom and right.
            if (!need({&x, &y, &w, &h, &c, &d, &e}) || !colourok(c) || !colourok(d) || !colourok(e))
                return li.fault("panel X Y W H LIGHT FACE DARK");
            st.cv.fill(x, y, w, h, e);
            st.cv.fill(x, y, w - 1, h - 1, c);
            st.cv.fill(x + 1, y + 1, w - 2, h - 2, d);
        } else if (what == "text" || what == "shadow") {
            int shadow = -1;
            if (!need({&x, &y, &scale, &c}) || (what == "shadow" && !need({&shadow})) || !colourok(c) ||
                scale < 1 || (what == "shadow" && !colourok(shadow)))
                return li.fault(what + " X Y SCALE I" + (what == "shadow" ? " S" : "") + " text");
            drawshadowtext(st.cv, *src.font, x, y, scale, c, shadow, resttext(words));
        } else if (what == "centre" || what == "right") {
            int shadow;
            if (!need({&x, &y, &scale, &c, &shadow}) || !colourok(c) || scale < 1 || shadow < -1 ||
                shadow > 15)
                return li.fault(what + " X Y SCALE I S text (S -1: no shadow)");
            std::string s = resttext(words);
            int left = what == "centre" ? x - textwidth(s, scale) / 2 : x - textwidth(s, scale);
            drawshadowtext(st.cv, *src.font, left, y, scale, c, shadow, s);
        } else if (what == "world") {
            std::string which;
            if (!need({&x, &y, &scale}) || !(words >> which) || scale < 1 ||
                (which != "clear" && which != "blur"))
                return li.fault("world X Y SCALE clear|blur");
            blit(st.cv, which == "clear" ? src.world->clear : src.world->blur, 320, 0, 200, x, y, scale);
        } else if (what == "toolbar") {
            // The whole strip, or its columns from..to.
            int from = 0, to = 319;
            if (!need({&x, &y, &scale, &c}) || scale < 1 || c < 1 || c > 5)
                return li.fault("toolbar X Y SCALE NATION [FROM TO] (NATION 1..5)");
            if (words >> from && (!(words >> to) || from < 0 || to > 319 || from > to))
                return li.fault("toolbar X Y SCALE NATION [FROM TO]: columns 0..319");
            std::vector<uint8_t> picture(64000, 0);
            drawtoolbarinto(*src.sheet, c - 1, picture.data());
            for (int r = 180; r < 200; ++r)
                for (int col = from; col <= to; ++col)
                    st.cv.fill(x + (col - from) * scale, y + (r - 180) * scale, scale, scale,
                               boardcolour + picture[r * 320 + col]);
        } else if (what == "sprite" || what == "tile") {
            int s;
            if (!need({&x, &y, &s, &scale}) || s < 0 || s >= spritesinsheet || scale < 1)
                return li.fault(what + " X Y SPRITE SCALE");
            if (what == "tile") {
                // On a piece of the toolbar's face, the colour the small icons are drawn on.
                boardspritesize(*src.sheet, s, w, h);
                st.cv.fill(x - scale, y - scale, (w + 2) * scale, (h + 2) * scale,
                           boardcolour + colours::panelface);
            }
            drawsprite(st.cv, *src.sheet, s, x, y, scale);
        } else if (what == "keys") {
            if (!need({&keys.x, &keys.y, &keys.step, &keys.tab, &keys.face, &keys.edge, &keys.keytext,
                       &keys.text}) ||
                !colourok(keys.face) || !colourok(keys.edge) || !colourok(keys.keytext) ||
                !colourok(keys.text))
                return li.fault("keys X Y STEP TAB FACE EDGE KEYTEXT TEXT, rows, then end");
            inkeys = true;
            keyrow = 0;
        } else {
            return li.fault("unknown command \"" + what + "\"");
        }
    }
    if (inkeys)
        return li.fault("keys without end");
    return true;
}

} // namespace

bool buildpages(const std::string& dir, const pagesources& src, dataset set, std::vector<pagepicture>& pages)
{
    // Each page is made from the source of the same name: title1.txt gives title1.pcx.
    static const char* const files[] = {titlepagefile, helppagefile, helppage2file, creditspagefile};
    pages.clear();
    for (const char* file : files) {
        const std::string name = std::filesystem::path(file).stem().string();
        pagestate st;
        if (!readpage(dir + "/" + name + ".txt", src, set, st))
            return false;
        pagepicture page;
        page.file = file;
        finishpage(st, src.palette, page);
        pages.push_back(std::move(page));
    }
    return true;
}
