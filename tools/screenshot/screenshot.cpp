// screenshot.cpp: a kxplay shot as the window shows it, for the desktop metadata's screenshots.
//   screenshot SHOT.png OUT.png WIDTH HEIGHT
// The shot (320x200 or 640x480, indexed) is enlarged as the window enlarges it, crisp
// (nearest neighbour by whole numbers, then smoothly to WIDTH x HEIGHT: platform/sdl/crisp.h),
// and written as an RGB PNG.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/crisp.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: screenshot SHOT.png OUT.png WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    png_image in{};
    in.version = PNG_IMAGE_VERSION;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 ||
        !png_image_begin_read_from_file(&in, argv[1])) {
        std::fprintf(stderr, "screenshot: cannot read %s\n", argv[1]);
        return 1;
    }
    in.format = PNG_FORMAT_BGRA; // as bytes, 0xAARRGGBB in a little-endian word
    std::vector<uint32_t> shot(size_t(in.width) * in.height);
    if (!png_image_finish_read(&in, nullptr, shot.data(), 0, nullptr)) {
        std::fprintf(stderr, "screenshot: cannot read %s: %s\n", argv[1], in.message);
        return 1;
    }
    std::vector<uint32_t> big(size_t(width) * height);
    int y0 = 0, y1 = 0;
    crispsetup(int(in.width), int(in.height), width, height);
    crispscale(shot.data(), big.data(), &y0, &y1);

    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = png_uint_32(width);
    out.height = png_uint_32(height);
    out.format = PNG_FORMAT_BGRA;
    if (!png_image_write_to_file(&out, argv[2], 0, big.data(), 0, nullptr)) {
        std::fprintf(stderr, "screenshot: cannot write %s: %s\n", argv[2], out.message);
        return 1;
    }
    return 0;
}
