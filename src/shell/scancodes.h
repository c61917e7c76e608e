// scancodes.h: the scan codes of the keys the board answers, as the keyboard BIOS gives them
// in the high byte of a key (input holds them).
#pragma once

enum scancode : int {
    scanesc = 0x01,
    scan1 = 0x02, // the top row's 1; 2 to 5 follow it
    scan5 = 0x06,
    scanminus = 0x0C,
    scanequals = 0x0D,
    scanq = 0x10,
    scanw = 0x11,
    scany = 0x15,
    scanu = 0x16,
    scanp = 0x19,
    scans = 0x1F,
    scand = 0x20,
    scanh = 0x23,
    scank = 0x25,
    scanl = 0x26,
    scanz = 0x2C,
    scanc = 0x2E,
    scanm = 0x32,
    scanf1 = 0x3B,
    scanf2 = 0x3C,
    scanf3 = 0x3D,
    scanf4 = 0x3E,
    scanf5 = 0x3F,
    scanhome = 0x47,
    scanup = 0x48,
    scanpgup = 0x49,
    scanleft = 0x4B,
    scanright = 0x4D,
    scanend = 0x4F,
    scandown = 0x50,
    scanpgdn = 0x51,
};

// The character codes Ctrl gives with Y and Z (and Shift with them): the read-key call's
// answer for those keys, which the board takes as redo and undo.
constexpr int ctrly = 0x19, ctrlz = 0x1A;
