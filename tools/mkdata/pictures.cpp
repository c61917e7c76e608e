// pictures.cpp: PCX writers for the data set and PNG previews of it.
#include "pictures.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "output.h"

namespace {

// PCX run-length code of one run of bytes: values of 192 and up, and repeats, go as a run.
void encoderow(const uint8_t* row, int n, std::vector<uint8_t>& out)
{
    int i = 0;
    while (i < n) {
        uint8_t v = row[i];
        int run = 1;
        // A run ends at 63 because its length has to fit in the low six bits of the count byte. A
        // hundred bytes of value 5 become 255 5 and then 229 5, for 63 and 37 repeats.
        while (i + run < n && row[i + run] == v && run < 63)
            ++run;
        // A single byte of 192 or more must also be coded as a run, or a reader would take it for
        // a count: 200 is written as 193 200.
        if (run > 1 || v >= 192) {
            out.push_back(uint8_t(192 + run));
            out.push_back(v);
        } else {
            out.push_back(v);
        }
        i += run;
    }
}

// Stores v low byte first, as PCX wants its 16-bit fields: 319 becomes 63, 1.
void putword(std::vector<uint8_t>& h, int at, int v)
{
    h[at] = uint8_t(v & 255);
    h[at + 1] = uint8_t((v >> 8) & 255);
}

bool writefile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    outputfile output(path);
    std::FILE* f = output.file();
    if (!f) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
        return false;
    }
    // A short write is handed to close() as false, so the outcome covers both the writing and the
    // closing.
    return output.close(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
}

std::vector<uint8_t> header(int w, int h, int bits, int planes, int bytesperline)
{
    // Everything not set below stays zero, including the left and top coordinates at bytes 4 to 7.
    // Bytes 16 to 63 are the place of the 16-colour palette, which writepcx640 fills in
    // afterwards.
    std::vector<uint8_t> hd(128, 0);
    hd[0] = 10; // manufacturer
    hd[1] = 5;  // version
    hd[2] = 1;  // run-length coded
    hd[3] = uint8_t(bits);
    // PCX holds the last column and row, not the size, hence the minus one.
    putword(hd, 8, w - 1);
    putword(hd, 10, h - 1);
    putword(hd, 12, 72);
    putword(hd, 14, 72);
    hd[65] = uint8_t(planes);
    putword(hd, 66, bytesperline);
    putword(hd, 68, 1);
    return hd;
}

} // namespace

bool writepcx320(const std::string& path, const uint8_t* pixels, const uint8_t* rgb)
{
    std::vector<uint8_t> out = header(320, 200, 8, 1, 320);
    // Each row is coded by its own call, so a run never crosses from one row into the next.
    for (int y = 0; y < 200; ++y)
        encoderow(pixels + y * 320, 320, out);
    // The marker byte 12 stands right before the 768 palette bytes; readers look for it 769 bytes
    // from the end of the file, so nothing may be added after the palette.
    out.push_back(12);
    // The same rounding from 0..63 to 0..255 as in palettergb8.
    for (int i = 0; i < 768; ++i)
        out.push_back(uint8_t(((rgb[i] & 63) * 255 + 31) / 63));
    return writefile(path, out);
}

bool writepcx640(const std::string& path, const uint8_t* indices, const uint8_t* rgb16)
{
    std::vector<uint8_t> out = header(640, 480, 1, 4, 80);
    for (int i = 0; i < 48; ++i)
        out[16 + i] = rgb16[i];
    uint8_t row[320];
    for (int y = 0; y < 480; ++y) {
        // Plane p collects bit p of eight neighbouring pixels, the leftmost in the top bit. A
        // pixel of colour 5 at x = 0 sets 0x80 in the first byte of planes 0 and 2. The four
        // planes are then coded as one row of 320 bytes, so a run may cross from plane to plane.
        for (int p = 0; p < 4; ++p)
            for (int b = 0; b < 80; ++b) {
                uint8_t v = 0;
                for (int k = 0; k < 8; ++k)
                    if ((indices[y * 640 + b * 8 + k] >> p) & 1)
                        v |= uint8_t(0x80 >> k);
                row[p * 80 + b] = v;
            }
        encoderow(row, 320, out);
    }
    return writefile(path, out);
}

namespace {

// A PNG of w x h pixels of the colour type given, with the palette rgb of colours entries
// when it is a palette picture; rows(png) writes the h rows.
template <class Rows>
bool writepng(const std::string& path, int w, int h, int type, const uint8_t* rgb, int colours, Rows rows)
{
    outputfile output(path);
    std::FILE* f = output.file();
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error handler given, libpng reports an error by jumping back to this point, where
    // setjmp then yields a non-zero value. It therefore has to stand before the calls that write.
    // The destroy call accepts an info pointer that is still null.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // For an RGBA picture colours is 0, so the list stays empty and the null rgb is never read.
    std::vector<png_color> pal(static_cast<size_t>(colours));
    for (int i = 0; i < colours; ++i)
        pal[size_t(i)] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    // The palette must be set before png_write_info, which writes the chunks that come ahead of
    // the pixels.
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, pal.data(), colours);
    png_write_info(png, info);
    rows(png);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return output.close();
}

} // namespace

bool writepngpreview(const std::string& path, const uint8_t* indices, int w, int h, const uint8_t* rgb,
                     int colours, int scale)
{
    return writepng(path, w * scale, h * scale, PNG_COLOR_TYPE_PALETTE, rgb, colours, [&](png_structp png) {
        std::vector<uint8_t> line(static_cast<size_t>(w * scale));
        for (int y = 0; y < h; ++y) {
            // Each output column takes source pixel x / scale, so at scale 3 columns 0 to 2 all
            // show pixel 0. The finished line is then written scale times to stretch the picture
            // downwards as well.
            for (int x = 0; x < w * scale; ++x)
                line[size_t(x)] = indices[y * w + x / scale];
            for (int s = 0; s < scale; ++s)
                png_write_row(png, line.data());
        }
    });
}

bool writepngrgba(const std::string& path, const uint8_t* rgba, int w, int h)
{
    return writepng(path, w, h, PNG_COLOR_TYPE_RGBA, nullptr, 0, [&](png_structp png) {
        for (int y = 0; y < h; ++y)
            png_write_row(png, const_cast<uint8_t*>(rgba + size_t(y * w) * 4));
    });
}

bool readpngrgb(const std::string& path, std::vector<uint8_t>& rgb, int& w, int& h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // A picture to look at, not a memory test: a few screens' worth at most.
    if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
        // A successful begin leaves libpng holding memory for the image, which must be freed when
        // the read is given up before the finishing call.
        png_image_free(&image);
        return false;
    }
    // The format has to be chosen before PNG_IMAGE_SIZE, which works out the buffer size from it.
    // libpng then converts whatever the file holds to three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The size is handed back only on success, while rgb may already have been resized when the
    // read fails.
    w = int(image.width);
    h = int(image.height);
    return true;
}
