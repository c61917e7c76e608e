// intreader.cpp: the integer reader of the board's DOS text files.
#include "screen/intreader.h"

#include <cstdio>
#include <limits>

#include "screen/plainfile.h"

namespace {

// A byte source with the DOS text-file view: CR bytes vanish, byte 26 is the end.
template <class Next>
struct textbytes {
    Next next;      // returns the next raw byte, or -1 at the end
    int ahead = -2; // one byte of look-ahead, -2 when none is held
    bool ended = false;

    int peek()
    {
        if (ahead == -2) {
            int c;
            do
                c = ended ? -1 : next();
            while (c == '\r');
            if (c == 26 || c < 0) {
                ended = true;
                c = -1;
            }
            ahead = c;
        }
        return ahead;
    }
    void take() { ahead = -2; }
};

bool isspace8(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int digitvalue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// One number, as the C library's integer reader takes it with base detection. False when
// the next character cannot begin one (the reading then stops for good).
template <class Source>
bool readone(Source& in, int32_t& out)
{
    while (isspace8(in.peek()))
        in.take();
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.take();
    }
    if (digitvalue(in.peek()) > 9)
        return false;
    int base = 10;
    int64_t magnitude = 0;
    if (in.peek() == '0') {
        in.take();
        base = 8;
        if (in.peek() == 'x' || in.peek() == 'X') {
            in.take();
            // "0x" with no hex digit after it reads as 0 and leaves the x behind, where
            // the next number cannot begin: the reading ends there.
            if (digitvalue(in.peek()) >= 16) {
                in.ended = true;
                in.ahead = -1;
                out = 0;
                return true;
            }
            base = 16;
        }
    }
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (int d; (d = digitvalue(in.peek())) < base; in.take())
        if (magnitude < limit)
            magnitude = magnitude * base + d;
    if (negative)
        out = magnitude >= limit ? std::numeric_limits<int32_t>::min() : int32_t(-magnitude);
    else
        out = magnitude >= limit ? std::numeric_limits<int32_t>::max() : int32_t(magnitude);
    return true;
}

template <class Next>
int readall(Next next, int32_t* out, int max)
{
    textbytes<Next> in{next};
    int count = 0;
    while (count < max && readone(in, out[count]))
        ++count;
    return count;
}

} // namespace

int readintegers(const uint8_t* data, std::size_t size, int32_t* out, int max)
{
    std::size_t at = 0;
    return readall([&]() { return at < size ? int(data[at++]) : -1; }, out, max);
}

int readintegerfile(const char* name, int32_t* out, int max)
{
    std::FILE* f = openplainfile(name);
    if (!f)
        return -1;
    int count = readall([f]() { return std::getc(f); }, out, max);
    std::fclose(f);
    return count;
}
