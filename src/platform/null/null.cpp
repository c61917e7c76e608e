// null.cpp: the PC of kxturn, which shows nothing and reads no input: the screen's mode,
// palette and plane calls of the layers it links do nothing, its video memory is shown
// nowhere (the screen's own buffers are all kxturn reads), and the mode asked for is
// remembered, as the BIOS would. Its packing is the host's (platform/desktop natively,
// platform/node under Node).
#include "screen/pc.h"

#include <cstring>

namespace {

int mode = 3;          // the text mode a PC starts in
uint8_t memory[64000]; // what the board writes as video memory, shown nowhere

} // namespace

uint8_t* const pcvideo13 = memory;

void pcsetmode(int m)
{
    mode = m & 0xFF;
}

int pcgetmode()
{
    return mode;
}

void pcsetdacblock(const uint8_t*) {}

void pcgetdacblock(uint8_t* rgb)
{
    std::memset(rgb, 0, 768);
}

void pcsetdac(int, int, int, int) {}
void pcsetpalreg(int, int) {}
void pcmapmask(int) {}
void pcvideo12write(int, uint8_t) {}
