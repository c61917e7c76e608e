// winicon.cpp: an icon file of PNG images: its header, one entry per image, then the PNGs.
#include "winicon.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "output.h"

namespace {

// Low byte first, as an icon file stores its numbers, whatever the machine's own order: 256 goes
// out as the bytes 0, 1.
void put16(std::string& out, unsigned v)
{
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// PNG numbers have the high byte first. The caller makes sure that at + 4 bytes are there; the
// cast keeps bytes from 0x80 up from turning negative.
std::uint32_t bigendian32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

} // namespace

bool writewindowsicon(const std::string& out, const std::vector<std::string>& pngs)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    std::vector<std::string> images;
    std::string header;
    put16(header, 0);
    put16(header, 1); // an icon, not a cursor
    put16(header, unsigned(pngs.size()));
    // Image data starts after the 6-byte header and a 16-byte entry per image: at 38 for two PNGs.
    std::uint32_t offset = std::uint32_t(6 + 16 * pngs.size());
    for (const std::string& name : pngs) {
        std::ifstream in(name, std::ios::binary);
        std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The size test comes first, as the height ends at byte 24. A file that cannot be opened
        // reads as empty and is refused here too.
        if (png.size() < 24 || png.compare(0, 8, signature, 8) != 0 || png.compare(12, 4, "IHDR") != 0) {
            std::fprintf(stderr, "mkdata: %s is no PNG file\n", name.c_str());
            return false;
        }
        const std::uint32_t width = bigendian32(png, 16), height = bigendian32(png, 20);
        // An entry has one byte a side, where 0 means 256, so a true 0 must not get through.
        if (width == 0 || height == 0 || width > 256 || height > 256) {
            std::fprintf(stderr, "mkdata: %s is %ux%u, an icon is 256 pixels a side at most\n", name.c_str(),
                         unsigned(width), unsigned(height));
            return false;
        }
        header += char(width & 0xff); // 256 is written 0
        header += char(height & 0xff);
        header += char(0); // no palette
        header += char(0);
        put16(header, 1);  // one plane
        put16(header, 32); // bits a pixel
        put32(header, std::uint32_t(png.size()));
        put32(header, offset);
        // The images lie end to end, so they must be written in the order of their entries.
        offset += std::uint32_t(png.size());
        images.push_back(png);
    }
    // Opened only once every PNG has passed, so a bad one returns before out is touched.
    outputfile file(out);
    if (!file.file())
        return false;
    bool ok = std::fwrite(header.data(), 1, header.size(), file.file()) == header.size();
    // After a failed write the rest are skipped, and close is told of the failure.
    for (const std::string& png : images)
        ok = ok && std::fwrite(png.data(), 1, png.size(), file.file()) == png.size();
    return file.close(ok);
}
