// visionsheet.cpp: a picture in the four visions, tiled, and the --visions mode.
#include "visionsheet.h"

#include <cstdio>
#include <unordered_map>

#include "pictures.h"

// Puts one picture as each kind of vision sees it on a single sheet. writevisions reads the PNG,
// has asseen recolour it for each vision and tiled lay the results out two by two at double size,
// and then writes that sheet. tiled also sets the width and height that the writing needs.
rgbpicture asseen(const rgbpicture& in, vision::kind k)
{
    // Pictures of the board have few colours: each is simulated once.
    std::unordered_map<uint32_t, std::array<uint8_t, 3>> seen;
    rgbpicture out{in.w, in.h, std::vector<uint8_t>(in.px.size())};
    for (size_t p = 0; p + 2 < in.px.size(); p += 3) {
        const uint8_t* c = &in.px[p];
        const uint32_t key = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
        auto found = seen.find(key);
        if (found == seen.end())
            found = seen.emplace(key, vision::shown(c, k)).first;
        for (size_t i = 0; i < 3; ++i)
            out.px[p + i] = found->second[i];
    }
    return out;
}

// Takes the tile size from the first picture, so the others must have the same size. columns and
// scale must be at least 1.
std::vector<uint8_t> tiled(const std::vector<rgbpicture>& pictures, int columns, int scale, int& w, int& h)
{
    constexpr int gap = 4;
    const int pw = pictures.empty() ? 0 : pictures[0].w, ph = pictures.empty() ? 0 : pictures[0].h;
    // Rounds up: five pictures in two columns need three rows.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    w = columns * pw * scale + (columns - 1) * gap;
    h = rows * ph * scale + (rows - 1) * gap;
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4, 0);
    // The opaque dark grey shows in the gaps and in unfilled places of the last row.
    for (size_t p = 0; p < out.size(); p += 4)
        out[p] = out[p + 1] = out[p + 2] = 40, out[p + 3] = 255;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // For 320x200 pictures at scale 2 in two columns, picture 3 starts at left 644, top 404.
        const int left = int(i) % columns * (pw * scale + gap), top = int(i) / columns * (ph * scale + gap);
        for (int y = 0; y < ph * scale; ++y)
            for (int x = 0; x < pw * scale; ++x) {
                const uint8_t* c = &pictures[i].px[size_t((y / scale) * pw + x / scale) * 3];
                uint8_t* o = &out[(size_t(top + y) * size_t(w) + size_t(left + x)) * 4];
                o[0] = c[0], o[1] = c[1], o[2] = c[2];
            }
    }
    return out;
}

bool writevisions(const std::string& in, const std::string& out)
{
    rgbpicture picture;
    if (!readpngrgb(in, picture.px, picture.w, picture.h)) {
        std::fprintf(stderr, "mkdata: cannot read the PNG picture %s\n", in.c_str());
        return false;
    }
    std::vector<rgbpicture> four;
    // In enum order, so normal vision is at the top left.
    for (int k = 0; k < vision::kinds; ++k)
        four.push_back(asseen(picture, vision::kind(k)));
    int w, h;
    const std::vector<uint8_t> rgba = tiled(four, 2, 2, w, h);
    if (!writepngrgba(out, rgba.data(), w, h)) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", out.c_str());
        return false;
    }
    return true;
}
