// title.cpp: the window's title names the game the board holds, marked while it has changes.
#include <string>

#include "model/state.h"
#include "screen/pc.h"
#include "shell/commandline.h"
#include "shell/commands.h"
#include "shell/shell.h"

namespace {

std::string given; // the title last given to the PC; "" none yet

constexpr const char* dash = " \xE2\x80\x94 ";      // " — "
constexpr const char* replacement = "\xEF\xBF\xBD"; // U+FFFD, for what cannot be shown

// The length of the UTF-8 sequence of a shown character at text[i], or 0 when it is none:
// a byte that begins no sequence, a sequence cut short, overlong or past U+10FFFF, a
// surrogate, or a control character (C0, DEL or C1), which a title bar cannot show.
size_t showncharacter(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) {
        return k < text.size() ? unsigned(static_cast<unsigned char>(text[k])) : 0u;
    };
    const unsigned b = byte(i);
    if (b < 0x80)
        return b >= 0x20 && b != 0x7F ? 1 : 0;
    const size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0)
        return 0;
    unsigned code = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
        (code >= 0x80 && code < 0xA0))
        return 0;
    return n;
}

// A file name as a title shows it: each byte that is no shown character becomes U+FFFD.
std::string shownname(const std::string& name)
{
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const size_t n = showncharacter(name, i);
        out += n ? name.substr(i, n) : replacement;
        i += n ? n : 1;
    }
    return out;
}

} // namespace

std::string boardtitle()
{
    std::string title = "kxboard";
    const std::string name = lastcomponent(keptname);
    if (!name.empty())
        title += dash + shownname(name);
    return unsavedchanges() ? "*" + title : title;
}

void showtitle()
{
    const std::string title = boardtitle();
    if (title == given)
        return;
    pcsettitle(title.c_str());
    given = title;
}

void resettitle()
{
    given.clear();
}
