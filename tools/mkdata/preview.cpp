// preview.cpp: the PNG previews: palette, pictures, sprite sheet, toolbars, board, pages.
#include "preview.h"

#include <cstdio>
#include <sstream>

#include "colours.h"
#include "contactsheet.h"
#include "geoplan.h"
#include "palette.h"
#include "pictures.h"
#include "spritesdraw.h"
#include "visionsheet.h"

namespace {

// A 256-colour picture drawn with the board's palette.
struct picture {
    int w, h;
    // Colour indices row by row, w * h of them; the pixel at x, y is px[y * w + x].
    std::vector<uint8_t> px;
    picture(int width, int height, int colour)
        : w(width), h(height), px(size_t(width * height), uint8_t(colour))
    {
    }
    // Clips pixel by pixel, so a rectangle may lie partly or wholly outside the picture. text()
    // draws through it and is clipped in the same way.
    void fill(int x, int y, int fw, int fh, int colour)
    {
        for (int r = 0; r < fh; ++r)
            for (int c = 0; c < fw; ++c)
                if (x + c >= 0 && x + c < w && y + r >= 0 && y + r < h)
                    px[size_t((y + r) * w + x + c)] = uint8_t(colour);
    }
    // Draws only the set bits of each 8x8 glyph and leaves the ground as it is. The top bit is the
    // left pixel, and characters stand 8 pixels apart on one line without wrapping. The mask with
    // 127 keeps the glyph index within 0..127 even where char is signed.
    void text(const fontbitmaps& font, int x, int y, int colour, const std::string& s)
    {
        for (size_t i = 0; i < s.size(); ++i)
            for (int r = 0; r < 8; ++r)
                for (int k = 0; k < 8; ++k)
                    if (font.glyphs[s[i] & 127][r] & (0x80 >> k))
                        fill(x + int(i) * 8 + k, y + r, 1, 1, colour);
    }
};

// Writes p with a palette of 256 colours in 8-bit form; scale enlarges the file only, not p.
bool save(const std::string& dir, const std::string& name, const picture& p, const uint8_t* rgb8, int scale)
{
    std::string path = dir + "/" + name;
    if (!writepngpreview(path, p.px.data(), p.w, p.h, rgb8, 256, scale)) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The area-index picture in colours that tell neighbouring areas apart.
picture bordercolours(const uint8_t* borders)
{
    picture p(320, 200, 0);
    for (int i = 0; i < 64000; ++i) {
        int a = borders[i];
        int v;
        // Multiplying before the remainder spreads consecutive area numbers over the colours. Sea
        // areas 144 and 145 get offsets 3 and 10 in their ramp, and the 15 shades repeat every 15
        // numbers. Land areas 16 and 17 get colours 80 and 21; as 53 and 112 share no factor, no
        // two land areas have the same colour.
        if (a == 128)
            v = colours::dark;
        else if (a >= 144 && a <= 200)
            v = colours::searamp + (a * 7) % 15;
        else if (a >= 16 && a <= 86)
            v = 16 + (a * 53) % 112; // land: any lit colour of the lower half
        else
            v = 12; // no area: shows up in red
        p.px[size_t(i)] = uint8_t(v);
    }
    return p;
}

// All 100 sprites on a grid: whole (left) and as the board draws them (right), numbered.
picture spritesheetpicture(const datasetparts& parts)
{
    // Each cell holds the whole sprite at x + 2, the drawn block at x + 21, and two lines of text
    // at y + 20 and y + 29. Changing the cell size means checking that these still fit.
    const int cellw = 40, cellh = 38;
    picture p(10 * cellw, 10 * cellh, 240);
    for (int s = 0; s < spritesinsheet; ++s) {
        int x = (s % 10) * cellw, y = (s / 10) * cellh;
        // A checker under the whole sprite shows its transparent cells; the drawn block goes
        // on the toolbar's face.
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                p.fill(x + 2 + c, y + 2 + r, 1, 1, ((r + c) & 1) ? 246 : 252);
        p.fill(x + 21, y + 2, 16, 16, colours::panelface);
        int w, h;
        boardspritesize(parts.sheet, s, w, h);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                // -1 is a transparent cell and leaves the ground showing. 0 is a drawn cell, shown
                // here as colours::dark.
                int v = parts.sheet.cells[s][r][c];
                if (v != -1)
                    p.fill(x + 2 + c, y + 2 + r, 1, 1, v ? v : colours::dark);
                // The right-hand copy is cut to the w x h that boardspritesize gave, so comparing
                // it with the left one shows which cells are left out on the board.
                if (v != -1 && r < h && c < w)
                    p.fill(x + 21 + c, y + 2 + r, 1, 1, v ? v : colours::dark);
            }
        p.text(parts.font, x + 2, y + 20, colours::white, std::to_string(s));
        p.text(parts.font, x + 2, y + 29, 14, std::to_string(w) + "x" + std::to_string(h));
    }
    return p;
}

// The opening position over the soft world picture with the values and the toolbar, at
// magnification 1 (the whole world) and 2 (the board's first frame).
bool boardpreviews(const std::string& dir, const std::string& datadir, const datasetparts& parts,
                   const uint8_t* rgb8)
{
    std::vector<int> numbers;
    {
        std::istringstream in(parts.opening);
        int n;
        while (in >> n)
            numbers.push_back(n);
    }
    worldplan plan;
    // A plan that cannot be read costs only the values: the board is still drawn and saved without
    // them.
    bool haveplan = readplan(datadir + "/areas.txt", plan);
    for (int m : {1, 2}) {
        picture p(320, 200, 0);
        // Each world pixel covers m x m screen pixels, starting at the top-left corner; at m = 2
        // the picture shows world columns 0 to 159 and rows 0 to 99.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                p.px[size_t(y * 320 + x)] = parts.world.blur[(y / m) * 320 + x / m];
        // Tests world coordinates, so the limits shrink with the magnification: at m = 2, x must
        // lie in 1..154 and y in 1..94.
        auto inside = [&](int px, int py) { return 0 < px && px < 310 / m && 0 < py && py < 190 / m; };
        // The opening comes in groups of four: sprite number, x, y, and a flag that must be 1 for
        // the sprite to be drawn. An incomplete group at the end is ignored.
        for (size_t i = 0; i + 3 < numbers.size(); i += 4)
            if (numbers[i + 3] == 1 && inside(numbers[i + 1], numbers[i + 2]))
                drawspriteinto(parts.sheet, numbers[i], numbers[i + 1] * m, numbers[i + 2] * m, p.px.data(),
                               320, 200);
        // The values as the board draws them: the numeral's top-left 10x10 cells, sizes unused.
        if (haveplan)
            for (const planland& land : plan.lands)
                if (land.value >= 1 && land.value <= 12 && inside(land.flagx, land.flagy))
                    for (int r = 0; r < 10; ++r)
                        for (int c = 0; c < 10; ++c) {
                            // Values 1 to 12 are found in sprites 68 to 79. Only the position is
                            // multiplied by m; the numeral keeps its size at both magnifications.
                            int v = parts.sheet.cells[67 + land.value][r][c];
                            if (v != -1)
                                p.fill(land.flagx * m + c, land.flagy * m + r, 1, 1, v);
                        }
        // The toolbar is drawn after the pieces and values, so it covers any that reach into its
        // rows.
        drawtoolbarinto(parts.sheet, 0, p.px.data());
        if (!save(dir, "board" + std::to_string(m) + ".png", p, rgb8, 3))
            return false;
    }
    return true;
}

// The contact sheet of the pieces on every ground, at its natural size and four times as large.
bool contactpreviews(const std::string& dir, const std::string& datadir, const datasetparts& parts,
                     const uint8_t* rgb8)
{
    worldplan plan;
    // Here the plan is needed for laying out the sheet, so unlike in boardpreviews a failed read
    // ends the work.
    if (!readplan(datadir + "/areas.txt", plan))
        return false;
    contactsheet sheet;
    makecontactsheet(parts.font, parts.sheet, parts.world, plan, sheet);
    for (int scale : {1, 4}) {
        std::string path = dir + "/contact" + std::to_string(scale) + ".png";
        if (!writepngpreview(path, sheet.pixels.data(), sheet.width, sheet.height, rgb8, 256, scale)) {
            std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
            return false;
        }
    }
    // The same sheet as each colour vision sees it, one above the other, each named in its
    // top-left corner.
    std::vector<rgbpicture> seen;
    for (int k = 0; k < vision::kinds; ++k) {
        picture named(sheet.width, sheet.height, 0);
        // Each vision starts from a fresh copy of the sheet, so the names do not pile up. The name
        // is drawn before the conversion and thus goes through asseen with the rest.
        named.px = sheet.pixels;
        named.text(parts.font, 2, 2, colours::white, vision::name(vision::kind(k)));
        rgbpicture rgb{named.w, named.h, std::vector<uint8_t>(named.px.size() * 3)};
        // Turns indices into colour triples, as asseen works on real colours: index 5 fetches
        // bytes 15 to 17 of rgb8.
        for (size_t p = 0; p < named.px.size(); ++p)
            for (size_t c = 0; c < 3; ++c)
                rgb.px[3 * p + c] = rgb8[3 * named.px[p] + c];
        seen.push_back(asseen(rgb, vision::kind(k)));
    }
    for (int scale : {1, 4}) {
        std::string path = dir + "/contact" + std::to_string(scale) + "visions.png";
        int w, h;
        // tiled() applies the scale itself and sets w and h to the size of the result, so the
        // writer is given no scale.
        const std::vector<uint8_t> rgba = tiled(seen, 1, scale, w, h);
        if (!writepngrgba(path, rgba.data(), w, h)) {
            std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

bool pagepreview(const std::string& dir, const std::string& name, const pagepicture& page)
{
    // A page brings its own 16 colours, already 0..255, so the board's palette has no part here.
    if (writepngpreview(dir + "/" + name, page.pixels.data(), 640, 480, page.rgb16, 16, 1))
        return true;
    std::fprintf(stderr, "mkdata: cannot write %s/%s\n", dir.c_str(), name.c_str());
    return false;
}

} // namespace

// Draws and saves the previews one after the other, with all but the pages in the board's palette
// at 8 bits. ok carries the result along: after the first failure the && skips each later save,
// and false is returned at the end. Files saved before that stay in dir.
bool writepreviews(const std::string& dir, const std::string& datadir, const datasetparts& parts)
{
    uint8_t rgb8[768];
    palettergb8(parts.palette, rgb8);

    picture swatches(16 * 20, 16 * 20, 0);
    // Sixteen swatches to a row, each 19 pixels in a 20-pixel step, which leaves a line of colour
    // 0 between them. Colour 37 lies in column 5, row 2, at x = 100, y = 40.
    for (int i = 0; i < 256; ++i)
        swatches.fill((i % 16) * 20, (i / 16) * 20, 19, 19, i);
    bool ok = save(dir, "palette.png", swatches, rgb8, 2);

    picture clear(320, 200, 0), blur(320, 200, 0);
    clear.px.assign(parts.world.clear, parts.world.clear + 64000);
    blur.px.assign(parts.world.blur, parts.world.blur + 64000);
    ok = ok && save(dir, "kxclear1.png", clear, rgb8, 3) && save(dir, "kxblur1.png", blur, rgb8, 3);
    ok = ok && save(dir, "kxbord2.png", bordercolours(parts.world.borders), rgb8, 3);

    ok = ok && save(dir, "sprites.png", spritesheetpicture(parts), rgb8, 4);

    // The font: every glyph on a grid of cells, then running text.
    picture glyphs(16 * 10 + 4, 6 * 10 + 40, colours::dark);
    // The printable codes 32 to 126, sixteen to a row; taking 2 off puts code 32 in the first row.
    // 'A', code 65, lands in column 1, row 2, at x = 12, y = 22.
    for (int code = 32; code < 127; ++code)
        glyphs.text(parts.font, 2 + (code % 16) * 10, 2 + (code / 16 - 2) * 10, colours::white,
                    std::string(1, char(code)));
    glyphs.text(parts.font, 2, 66, colours::white, "Karelia 12 UK");
    glyphs.text(parts.font, 2, 76, colours::white, "IPCs on the");
    glyphs.text(parts.font, 2, 86, colours::white, "Are you sure?");
    ok = ok && save(dir, "font.png", glyphs, rgb8, 4);

    // Five toolbars of 20 rows each, in steps of 22, so two rows of the ground colour part them.
    picture bars(320, 5 * 22, 240);
    for (int cu = 0; cu < 5; ++cu) {
        // drawtoolbarinto works on a whole 320x200 screen, so each toolbar is drawn into a frame
        // of its own and its rows 180 to 199 are copied out.
        picture frame(320, 200, 0);
        drawtoolbarinto(parts.sheet, cu, frame.px.data());
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 320; ++c)
                bars.px[size_t((cu * 22 + r) * 320 + c)] = frame.px[size_t((180 + r) * 320 + c)];
    }
    ok = ok && save(dir, "toolbars.png", bars, rgb8, 4);
    ok = ok && boardpreviews(dir, datadir, parts, rgb8);
    ok = ok && contactpreviews(dir, datadir, parts, rgb8);

    for (size_t i = 0; i < parts.pages.size(); ++i) {
        const pagepicture& page = parts.pages[i];
        // The name up to its first dot, so "title1.pcx" gives title1.png.
        const std::string stem = page.file.substr(0, page.file.find('.'));
        ok = ok && pagepreview(dir, stem + ".png", page);
        // The two lists are matched by position, so they must keep the same page order. A web page
        // gets its own preview only when its pixels differ; a difference in rgb16 alone does not
        // count.
        if (i < parts.webpages.size() && parts.webpages[i].pixels != page.pixels)
            ok = ok && pagepreview(dir, stem + "-web.png", parts.webpages[i]);
    }
    return ok;
}
