// intreader.h: the integer reader of the board's text files (palette, sprites, game files).
#pragma once

#include <cstddef>
#include <cstdint>

// Reads up to max integers from DOS text into out, in order, and returns how many were read.
// Numbers are separated by white space of any kind; CR bytes are dropped; a byte 26 ends the
// data. A number is an optional sign and digits, with base detection: 0x or 0X hexadecimal,
// any other leading 0 octal, otherwise decimal; it is read as a 32-bit value (a number too
// large saturates, as the C library's reader does). Reading stops at the first point where
// no number can be read: the end of the data or a character that cannot begin one.
int readintegers(const uint8_t* data, std::size_t size, int32_t* out, int max);

// The same over a file; returns -1 when it cannot be opened or is no plain file (a folder, a
// FIFO, a device: none is waited on). Reads no further than the max-th number needs.
int readintegerfile(const char* name, int32_t* out, int max);
