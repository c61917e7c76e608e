// scancodes.h: the scan codes of the PC keyboard's keys, as the keyboard BIOS gives them in
// the high byte of a key (input holds them): every letter, digit and F-key, so that a new key
// command needs no name here. The grey keys share theirs with the keypad's.
#pragma once

enum scancode : int {
    scanesc = 0x01,
    scan1 = 0x02,
    scan2 = 0x03,
    scan3 = 0x04,
    scan4 = 0x05,
    scan5 = 0x06,
    scan6 = 0x07,
    scan7 = 0x08,
    scan8 = 0x09,
    scan9 = 0x0A,
    scan0 = 0x0B,
    scanminus = 0x0C,
    scanequals = 0x0D,
    scanbackspace = 0x0E,
    scantab = 0x0F,
    scanq = 0x10,
    scanw = 0x11,
    scane = 0x12,
    scanr = 0x13,
    scant = 0x14,
    scany = 0x15,
    scanu = 0x16,
    scani = 0x17,
    scano = 0x18,
    scanp = 0x19,
    scanenter = 0x1C,
    scana = 0x1E,
    scans = 0x1F,
    scand = 0x20,
    scanletterf = 0x21, // F: scanf is the C library's
    scang = 0x22,
    scanh = 0x23,
    scanj = 0x24,
    scank = 0x25,
    scanl = 0x26,
    scanz = 0x2C,
    scanx = 0x2D,
    scanc = 0x2E,
    scanv = 0x2F,
    scanb = 0x30,
    scann = 0x31,
    scanm = 0x32,
    scancomma = 0x33,  // , and <: a step back through the game log's saves
    scanperiod = 0x34, // . and >: a step forth
    scanspace = 0x39,
    scanf1 = 0x3B,
    scanf2 = 0x3C,
    scanf3 = 0x3D,
    scanf4 = 0x3E,
    scanf5 = 0x3F,
    scanf6 = 0x40,
    scanf7 = 0x41,
    scanf8 = 0x42,
    scanf9 = 0x43,
    scanf10 = 0x44,
    scanhome = 0x47,
    scanup = 0x48,
    scanpgup = 0x49,
    scanleft = 0x4B,
    scanright = 0x4D,
    scanend = 0x4F,
    scandown = 0x50,
    scanpgdn = 0x51,
    scaninsert = 0x52,
    scandelete = 0x53,
};

// The character codes Ctrl gives with Y and Z (and Shift with them): the read-key call's
// answer for those keys, which the board takes as redo and undo; and with V, which opens a
// link on the clipboard.
constexpr int ctrly = 0x19, ctrlz = 0x1A, ctrlv = 0x16;
