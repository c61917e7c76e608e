// gamefile.cpp: the game file, the pieces table slot by slot as 4000 integers.
#include "model/gamefile.h"

#include <cstdint>
#include <cstdio>

#include "model/safefile.h"
#include "model/state.h"
#include "screen/intreader.h"

namespace {

constexpr int fieldcount = 4 * maxnoofsprites;

// Field number n of the file (0-based): object, spritex, spritey, spriteon of slot n / 4.
int16_t& field(int n)
{
    int16_t* const columns[4] = {object, spritex, spritey, spriteon};
    return columns[n % 4][n / 4];
}

// The numbers read go into the table in file order; a file that stops early (or turns
// unreadable) leaves every later field as it was. Values are kept as read, low 16 bits,
// whatever their range: the readers of the table check what they index with.
void storefields(const int32_t* values, int count)
{
    for (int n = 0; n < count; ++n)
        field(n) = int16_t(uint16_t(uint32_t(values[n])));
}

// The same over an empty board of its own.
void storefields(const int32_t* values, int count, piecestable& board)
{
    board = piecestable{};
    int16_t* const columns[4] = {board.object, board.spritex, board.spritey, board.spriteon};
    for (int n = 0; n < count; ++n)
        columns[n % 4][n / 4] = int16_t(uint16_t(uint32_t(values[n])));
}

} // namespace

std::string gamefiletext()
{
    static piecestable shown;
    takeboard(shown);
    return gamefiletext(shown);
}

std::string gamefiletext(const piecestable& b)
{
    const int16_t* const columns[4] = {b.object, b.spritex, b.spritey, b.spriteon};
    std::string out;
    out.reserve(fieldcount * 7);
    char number[8];
    for (int n = 0; n < fieldcount; ++n) {
        std::snprintf(number, sizeof number, "%d ", int(columns[n % 4][n / 4]));
        out += number;
    }
    return out;
}

bool writegamefile(const char* name)
{
    const std::string content = gamefiletext();
    return writefilesafely(name, content.data(), content.size());
}

int writenewgamefile(const char* name)
{
    const std::string content = gamefiletext();
    return writenewfilesafely(name, content.data(), content.size());
}

int readgamedata(const uint8_t* data, std::size_t size)
{
    static int32_t values[fieldcount];
    const int count = readintegers(data, size, values, fieldcount);
    storefields(values, count);
    return count;
}

int readgamefile(const char* name)
{
    static int32_t values[fieldcount];
    const int count = readintegerfile(name, values, fieldcount);
    if (count > 0)
        storefields(values, count);
    return count;
}

int readboard(const std::string& contents, piecestable& board)
{
    static int32_t values[fieldcount];
    const int count =
        readintegers(reinterpret_cast<const uint8_t*>(contents.data()), contents.size(), values, fieldcount);
    storefields(values, count, board);
    return count;
}

int readboardfile(const std::string& path, piecestable& board)
{
    static int32_t values[fieldcount];
    const int count = readintegerfile(path.c_str(), values, fieldcount);
    if (count >= 0)
        storefields(values, count, board);
    return count;
}

bool iskeptboardname(const std::string& name)
{
    if (name.size() < 11 || name.compare(0, 7, "unsaved") != 0 ||
        name.compare(name.size() - 4, 4, ".gmf") != 0)
        return false;
    const std::string n = name.substr(7, name.size() - 11);
    return n.empty() ||
           (n.size() <= 3 && n[0] != '0' && n.find_first_not_of("0123456789") == std::string::npos);
}
