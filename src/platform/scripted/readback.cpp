// readback.cpp: the scripted PC's hardware registers read back, for tests and benchmarks.
#include "platform/emulated/keybuffer.h"
#include "platform/emulated/vga.h"
#include "platform/scripted/script.h"

const uint8_t* scriptdac()
{
    return vgadac.data();
}

const uint8_t* scriptplane(int plane)
{
    return plane >= 0 && plane < 4 ? vgaplanes[plane] : nullptr;
}

int scriptpalreg(int reg)
{
    return reg >= 0 && reg < 16 ? vgapalreg[size_t(reg)] : -1;
}

int scriptmapmask()
{
    return vgamask;
}

int scriptkeysqueued()
{
    return keycount();
}
