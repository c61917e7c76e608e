// window.cpp: the window: opening it, and showing video memory through the DAC, letterboxed.
//
// The picture's way to the screen: video memory (picture.cpp) is turned into 0xAARRGGBB pixels of
// the mode's own size, scaled up by whole numbers with nearest-neighbour sampling so every
// pixel stays a sharp block, then scaled smoothly to the 4:3 picture rectangle, so uneven
// sizes show no uneven columns. The window around the rectangle is black.
//
// With a graphics card an SDL renderer does both scalings: a target texture, then a linear
// copy. Without one (no OpenGL, or OpenGL drawn by a software rasterizer, as on a virtual X
// server) the renderer would cost a whole core for a moving pointer, so the same picture is
// made on the processor (crisp.cpp) straight into the window's surface, and only the band of
// rows that changed is redone and sent to the display.
#include <SDL.h>
#ifndef _WIN32
#include <langinfo.h>
#endif

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/emulated/endrequest.h"
#include "platform/sdl/crisp.h"
#include "platform/sdl/display.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/pacing.h"
#include "platform/emulated/picture.h"
#include "platform/sdl/window.h"
#include "platform/sdl/windowicon.h"
#include "screen/pc.h"

static SDL_Window* window;
static SDL_Renderer* renderer; // null: the processor draws into the window surface
static bool targets;           // the renderer can draw into textures
static int maxtexw, maxtexh;   // its largest texture (0: no limit given)
static SDL_Texture* source;    // the screen at the mode's own size
static int sourcew, sourceh;
static SDL_Texture* scaled; // the whole-number enlargement of it
static int scaledw, scaledh;
static uint32_t pixels[640 * 480]; // the screen through the DAC

static std::vector<uint32_t> crisppixels;        // the picture rectangle, scaled here
static int crispw, crisph, crispsrcw, crispsrch; // the sizes that scaling is set up for
static bool whole = true;                        // the window surface must be drawn entirely
static SDL_Surface* lastsurface;                 // the window surface last drawn, and its size
static int lastsurfacew, lastsurfaceh;

static int64_t lastpresent; // time of the last present
static int64_t interval;    // one display refresh
static bool pointerhidden;  // the host pointer is hidden over the picture

static void fail(const char* what)
{
    fprintf(stderr, "kxboard: %s: %s\n", what, SDL_GetError());
    exit(1);
}

int64_t windownow()
{
    static const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t c = SDL_GetPerformanceCounter();
    return int64_t(c / freq * 1000000 + c % freq * 1000000 / freq);
}

static int64_t switchedon;                  // windownow() when the PC was switched on
static int64_t clockread = -1, clockchange; // the board's last reading of the tick count, and
                                            // when the count it read then changes

long pctimerticks()
{
    const int64_t now = windownow();
    const int64_t ticks = biosticks(now - switchedon);
    clockread = now;
    clockchange = switchedon + biostickstart(ticks + 1);
    return long(ticks);
}

static bool windowvisible()
{
    return window && !(SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

void windowdisplaychanged()
{
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    interval = refreshinterval(hz);
}

// The drawable size in pixels (larger than the window's size on high-density displays):
// the one the picture is drawn into, so the pointer is mapped by the same rectangle.
static void drawablesize(int* w, int* h)
{
    *w = *h = 0;
    if (renderer) {
        SDL_GetRendererOutputSize(renderer, w, h);
    } else if (SDL_Surface* s = SDL_GetWindowSurface(window)) {
        *w = s->w;
        *h = s->h;
    }
}

picturerect windowpicture()
{
    int ow, oh;
    drawablesize(&ow, &oh);
    return picturefit(ow, oh);
}

void windowtodrawable(int wx, int wy, int* px, int* py)
{
    int ww = 0, wh = 0, ow, oh;
    SDL_GetWindowSize(window, &ww, &wh);
    drawablesize(&ow, &oh);
    *px = ww > 0 ? int(int64_t(wx) * ow / ww) : wx;
    *py = wh > 0 ? int(int64_t(wy) * oh / wh) : wy;
}

void windowpointer(int wx, int wy)
{
    int px, py;
    windowtodrawable(wx, wy, &px, &py);
    bool over = pointeroverpicture(windowpicture(), px, py);
    if (over != pointerhidden) {
        SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
        pointerhidden = over;
    }
}

void windowfullscreen()
{
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    windowexposed();
}

void windowexposed()
{
    whole = true;
    picturetouch();
}

void windowreset()
{
    if (source)
        SDL_DestroyTexture(source);
    if (scaled)
        SDL_DestroyTexture(scaled);
    source = scaled = nullptr;
    sourcew = sourceh = scaledw = scaledh = 0;
    windowexposed();
}

// ---- With a graphics card ---------------------------------------------------------------------

// A texture of the given size in *tex, made again when the size differs.
static bool texture(SDL_Texture** tex, int* tw, int* th, int w, int h, int access, SDL_ScaleMode scale)
{
    if (*tex && *tw == w && *th == h)
        return true;
    if (*tex)
        SDL_DestroyTexture(*tex);
    *tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    *tw = *tex ? w : 0;
    *th = *tex ? h : 0;
    if (*tex)
        SDL_SetTextureScaleMode(*tex, scale);
    return *tex != nullptr;
}

// The mode's screen into a whole-number enlargement, nearest; answers the texture to draw
// smoothly into the picture rectangle.
static SDL_Texture* cardscale(int w, int h, const picturerect& r)
{
    if (!texture(&source, &sourcew, &sourceh, w, h, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest))
        return nullptr;
    picturergb(pixels);
    SDL_UpdateTexture(source, nullptr, pixels, w * 4);
    int sw, sh;
    prescalesize(w, h, r.w, r.h, maxtexw, maxtexh, &sw, &sh);
    if (!targets || (sw == w && sh == h) ||
        !texture(&scaled, &scaledw, &scaledh, sw, sh, SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear) ||
        SDL_SetRenderTarget(renderer, scaled) != 0)
        return source;
    SDL_RenderCopy(renderer, source, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    return scaled;
}

static void cardpresent()
{
    int w = vgawidth(), h = vgaheight();
    picturerect r = windowpicture();
    SDL_Rect dst = {r.x, r.y, r.w, r.h};
    SDL_Texture* shown = w > 0 ? cardscale(w, h, r) : nullptr;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (shown)
        SDL_RenderCopy(renderer, shown, nullptr, &dst);
    SDL_RenderPresent(renderer);
}

// ---- Without one ------------------------------------------------------------------------------

static void surfacepresent()
{
    SDL_Surface* s = SDL_GetWindowSurface(window); // made again after a resize
    if (!s)
        return;
    if (s != lastsurface || s->w != lastsurfacew || s->h != lastsurfaceh)
        whole = true;
    lastsurface = s, lastsurfacew = s->w, lastsurfaceh = s->h;
    int w = vgawidth(), h = vgaheight();
    picturerect r = picturefit(s->w, s->h);
    if (w > 0 && r.w > 0 && (crispw != r.w || crisph != r.h || crispsrcw != w || crispsrch != h)) {
        crispsetup(w, h, r.w, r.h);
        crisppixels.assign(size_t(r.w) * r.h, 0xFF000000u);
        crispw = r.w, crisph = r.h, crispsrcw = w, crispsrch = h;
        whole = true;
    }
    int y0 = 0, y1 = 0;
    if (w > 0 && r.w > 0) {
        picturergb(pixels);
        crispscale(pixels, crisppixels.data(), &y0, &y1);
    }
    if (whole) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        y0 = 0;
        y1 = w > 0 ? r.h : 0;
    }
    if (y1 > y0) {
        if (SDL_MUSTLOCK(s))
            SDL_LockSurface(s);
        uint8_t* at = static_cast<uint8_t*>(s->pixels) + size_t(r.y + y0) * s->pitch +
                      size_t(r.x) * s->format->BytesPerPixel;
        SDL_ConvertPixels(r.w, y1 - y0, SDL_PIXELFORMAT_ARGB8888, crisppixels.data() + size_t(y0) * r.w,
                          r.w * 4, s->format->format, at, s->pitch);
        if (SDL_MUSTLOCK(s))
            SDL_UnlockSurface(s);
    }
    if (whole) {
        SDL_UpdateWindowSurface(window);
    } else if (y1 > y0) {
        SDL_Rect band = {r.x, r.y + y0, r.w, y1 - y0};
        SDL_UpdateWindowSurfaceRects(window, &band, 1);
    }
    whole = false;
}

// ---- Presenting -------------------------------------------------------------------------------

static void windowpresent()
{
    if (renderer)
        cardpresent();
    else
        surfacepresent();
    picturemarkshown();
    lastpresent = windownow();
}

void windowmaypresent()
{
    if (!windowvisible() || presentdelay(windownow(), lastpresent, interval) > 0 || !picturechanged())
        return;
    windowpresent();
}

int64_t windowwake(int64_t now, int64_t lastevent)
{
    int64_t delay = presentdelay(now, lastpresent, interval);
    if (delay > 0 && windowvisible() && picturechanged())
        return now + delay;
    idlewatch w;
    w.lastnews = std::max(lastevent, lastpresent);
    w.clockread = clockread;
    w.clockchange = clockchange;
    return idlewake(now, lastpresent, interval, w);
}

// A palette arrives while the one before it is still unshown: show that one now, at the
// earliest one refresh after the last present, so each step stays up for a refresh.
static void windowhold()
{
    if (!windowvisible())
        return;
    int64_t now = windownow();
    inputwaituntil(now + presentdelay(now, lastpresent, interval));
    windowpresent();
}

// ---- Opening and closing ----------------------------------------------------------------------

// Is the OpenGL of the current context drawn by the processor?
static bool softwaregl()
{
    using getstring = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<getstring>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01) : nullptr; // GL_RENDERER
    if (!name)
        return false;
    std::string n;
    for (const unsigned char* c = name; *c; c++)
        n += char(tolower(*c));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "gdi generic"})
        if (n.find(soft) != std::string::npos)
            return true;
    return false;
}

// Could this process draw with a graphics card at all? On Linux a card shows as a device under
// /dev/dri (or /dev/nvidia0); with none, OpenGL can only be a software rasterizer, and opening
// it just to find that out loads one that stays resident, some 50 MB of it. Elsewhere a card
// is taken to be there and OpenGL is asked.
static bool graphicscard()
{
#if defined(__linux__)
    std::error_code ec;
    for ([[maybe_unused]] const auto& device : std::filesystem::directory_iterator("/dev/dri", ec))
        return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

// The window's title is UTF-8, and Xlib takes a title's characters by the locale's character
// type: the user's, or C.UTF-8 where that is none of UTF-8 (a start with no LANG at all).
// Nothing else of the board reads the locale.
static void utf8characters()
{
#ifndef _WIN32 // where SDL hands the title over in UTF-16, made from the UTF-8 it is given
    const char* locale = setlocale(LC_CTYPE, "");
    if (!locale || strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

// A renderer on the graphics card when there is one; else none, and the window surface is
// drawn here. A renderer asked for in SDL_RENDER_DRIVER is used whatever it is.
static void makerenderer()
{
    bool asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    renderer = !asked && !graphicscard()
                   ? nullptr
                   : SDL_CreateRenderer(window, -1,
                                        asked ? 0 : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info;
    if (renderer && !asked && SDL_GetRendererInfo(renderer, &info) == 0 &&
        ((info.flags & SDL_RENDERER_SOFTWARE) || (strncmp(info.name, "opengl", 6) == 0 && softwaregl()))) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) {
        if (asked)
            fail("cannot draw into the window");
        if (!SDL_GetWindowSurface(window))
            fail("cannot draw into the window");
        return;
    }
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        maxtexw = info.max_texture_width;
        maxtexh = info.max_texture_height;
    }
    targets = SDL_RenderTargetSupported(renderer);
}

void pcopen(int argc, char** argv)
{
    if (argc > 1) {
        fprintf(stderr, "%s: takes no arguments; run it in the folder that holds the data set\n", argv[0]);
        exit(2);
    }
    switchedon = windownow();
    utf8characters();
    endrequestopen(); // before SDL starts, so SDL keeps its hands off them
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0"); // a close is a key (Esc), not a quit
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");   // an idle board lets it run
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); // the window surface is drawn here
    // The desktop entry's name, so the task switcher puts the window under the board's icon.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", "kxboard");
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", "kxboard");
    // The display libraries print lines of their own while SDL tries each display in turn
    // (Wayland's about XDG_RUNTIME_DIR, Xlib's about authorization); when none can be reached
    // the board's one line says why, and theirs go. When one is, they are passed on.
    int started = -1;
    const std::string noise = withstderrcaught([&] { started = SDL_Init(SDL_INIT_VIDEO); });
    const bool asked = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (started != 0 && asked)
        fail("cannot reach the display");
    // With no display SDL falls back to drivers that show nothing: the board would wait
    // unseen for a key. Only when asked for by name (SDL_VIDEODRIVER) are they used.
    const char* driver = started == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!asked && (!driver || strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) {
        fprintf(stderr, "kxboard: cannot reach the display: %s\n",
                displayunreachable(getenv("DISPLAY"), getenv("WAYLAND_DISPLAY")).c_str());
        exit(1);
    }
    fputs(noise.c_str(), stderr);
    displaylostopen();

    SDL_Rect usable;
    int availw = 0, availh = 0;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        availw = usable.w - 32; // room for the window's frame and title bar
        availh = usable.h - 64;
    }
    int w, h;
    defaultwindowsize(availw, availh, &w, &h);
    window = SDL_CreateWindow("kxboard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        fail("cannot open the window");
    SDL_SetWindowMinimumSize(window, 320, 240);
    setwindowicon(window);
    makerenderer();
    SDL_StopTextInput(); // keys come as scancodes; text events would only queue up

    windowdisplaychanged();
    keyclear();
    SDL_Keymod mod = SDL_GetModState();
    keysetlocks((mod & KMOD_NUM ? keynumlock : 0) | (mod & KMOD_CAPS ? keycapslock : 0) |
                (mod & KMOD_SCROLL ? keyscrolllock : 0));
    inputopen(w, h);
    pictureholdeach(windowhold);
    windowpresent(); // black until the board sets a mode
}

void pcsettitle(const char* title)
{
    if (window)
        SDL_SetWindowTitle(window, title);
}

// A window is opened from no link: a desktop player opens one with kxturn open.
std::string pcopenedlink()
{
    return "";
}

std::string pcclipboardtext()
{
    if (!SDL_HasClipboardText())
        return "";
    char* held = SDL_GetClipboardText();
    std::string text = held ? held : "";
    SDL_free(held);
    return text;
}

void pcclose()
{
    pictureholdeach(nullptr);
    windowreset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    // SDL is not shut down: on X11 its last wake-up of the event loop goes over a second
    // display connection, and under load the server can take it after the window is gone.
    // Closing that connection (SDL_Quit) would read the BadWindow answer and Xlib would end
    // the board with status 1 after a clean quit. The process ends next, and the server lets
    // go of its connections then.
}
