// keybuffer.cpp: the keyboard BIOS's type-ahead buffer and shift flags, and its read calls.
#include "platform/emulated/keybuffer.h"

#include "screen/pc.h"

namespace {

uint16_t buffer[16]; // ring of 16 words, one always free: 15 keys
int head, tail;      // next to read, next to write
int flags;           // the shift-flag word

} // namespace

bool keypush(uint16_t key)
{
    int next = (tail + 1) % 16;
    if (next == head)
        return false;
    buffer[tail] = key;
    tail = next;
    return true;
}

bool keyqueued()
{
    return head != tail;
}

int keycount()
{
    return (tail - head + 16) % 16;
}

uint16_t keypop()
{
    if (head == tail)
        return 0;
    uint16_t key = buffer[head];
    head = (head + 1) % 16;
    return key;
}

void keysetflags(int f)
{
    flags = f;
}

int keyflags()
{
    return flags;
}

void keyreset()
{
    head = tail = 0;
    flags = 0;
}

uint16_t pcreadkey()
{
    // Callers ask pckeywaiting first; an empty buffer answers 0, no key.
    return keypop();
}

int pcshiftflags()
{
    return keyflags();
}
