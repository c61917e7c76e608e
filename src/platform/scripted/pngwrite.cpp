// pngwrite.cpp: a shot as an indexed-colour PNG, compressed by libpng.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/scripted/script.h"
#include "platform/scripted/scripted.h"

namespace {

// Holds the text of a libpng error in scriptwritepng's own frame, so it is still there after the
// jump out of pngerror.
struct pngfailure {
    char message[200];
};

// libpng requires that its error function never returns, so this one keeps the message, cut to 199
// characters, and jumps back to the setjmp in scriptwritepng.
void pngerror(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<pngfailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void pngwarning(png_structp, png_const_charp) {}

} // namespace

bool scriptwritepng(const std::string& path, const scriptscreen& screen, std::string* error)
{
    auto fail = [&](const std::string& why) { return shotfail(path, why, error); };
    if (std::string why = shotunwritable(screen); !why.empty())
        return fail(why);

    // Everything libpng may jump over is made before setjmp.
    std::vector<png_bytep> rows(size_t(screen.height));
    // The rows point into screen.pixels, one byte a pixel: at width 320, row 2 starts at byte 640.
    for (int y = 0; y < screen.height; y++)
        rows[size_t(y)] = const_cast<png_bytep>(screen.pixels.data() + size_t(y) * size_t(screen.width));
    png_color palette[256];
    for (int i = 0; i < 256; i++)
        palette[i] = {screen.rgb[i][0], screen.rgb[i][1], screen.rgb[i][2]};
    pngfailure failure{};

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return fail(std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, pngerror, pngwarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return fail("out of memory");
    }
    // setjmp gives 0 at first; an error in a later libpng call comes back here with 1, and the
    // file is closed before it is removed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(path.c_str()); // no half-written picture left behind
        return fail(failure.message);
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(screen.width), png_uint_32(screen.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show here. errno is
    // saved before fclose can change it.
    bool written = std::fflush(f) == 0 && !std::ferror(f);
    int why = errno;
    // The file is closed even after a failed flush, but the earlier failure's reason is the one
    // reported.
    if (std::fclose(f) != 0 && written) {
        written = false;
        why = errno;
    }
    if (!written) {
        std::remove(path.c_str());
        return fail(std::strerror(why));
    }
    return true;
}
