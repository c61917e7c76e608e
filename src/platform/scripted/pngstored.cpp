// pngstored.cpp: a shot as an indexed-colour PNG whose image data is stored, not compressed.
// For builds that have no libpng (kxplay compiled to WebAssembly): any PNG reader shows the
// same picture as pngwrite.cpp's file, only the file is larger.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"

namespace {

uint32_t crctable[256];

uint32_t crc32(const std::string& bytes, size_t from)
{
    if (!crctable[1])
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            crctable[n] = c;
        }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); i++)
        c = crctable[(c ^ uint8_t(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void bigendian(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

void chunk(std::string& out, const char* type, const std::string& data)
{
    bigendian(out, uint32_t(data.size()));
    size_t start = out.size();
    out += type;
    out += data;
    bigendian(out, crc32(out, start));
}

// A zlib stream of stored blocks (at most 65,535 bytes each) with its Adler-32.
std::string stored(const std::string& raw)
{
    std::string z = "\x78\x01";
    size_t at = 0;
    do {
        size_t n = std::min<size_t>(raw.size() - at, 65535);
        z += char(at + n == raw.size() ? 1 : 0);
        z += char(n & 0xFF), z += char(n >> 8), z += char(~n & 0xFF), z += char((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (char c : raw) {
        a = (a + uint8_t(c)) % 65521;
        b = (b + a) % 65521;
    }
    bigendian(z, b << 16 | a);
    return z;
}

} // namespace

bool scriptwritepng(const std::string& path, const scriptscreen& screen, std::string* error)
{
    auto fail = [&](const std::string& why) { return shotfail(path, why, error); };
    if (std::string why = shotunwritable(screen); !why.empty())
        return fail(why);

    std::string header;
    bigendian(header, uint32_t(screen.width));
    bigendian(header, uint32_t(screen.height));
    header += std::string("\x08\x03\x00\x00\x00", 5); // 8 bits, palette, deflate, no filter, no interlace
    std::string palette;
    for (const auto& rgb : screen.rgb)
        palette.append(reinterpret_cast<const char*>(rgb), 3);
    std::string raw;
    raw.reserve(screen.pixels.size() + size_t(screen.height));
    for (int y = 0; y < screen.height; y++) {
        raw += '\0'; // filter type none
        raw.append(reinterpret_cast<const char*>(screen.pixels.data()) + size_t(y) * size_t(screen.width),
                   size_t(screen.width));
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "PLTE", palette);
    chunk(png, "IDAT", stored(raw));
    chunk(png, "IEND", "");

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return fail(std::strerror(errno));
    bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    int why = errno;
    if (std::fclose(f) != 0 && written) {
        written = false;
        why = errno;
    }
    if (!written) {
        std::remove(path.c_str()); // no half-written picture left behind
        return fail(std::strerror(why));
    }
    return true;
}
