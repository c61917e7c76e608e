// plainfile.h: opening a file for reading only when it is a plain file, so that no reader of
// the board ever waits on a FIFO or a device.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// name opened for reading ("rb") when it is a plain file (symbolic links followed); nullptr
// otherwise, as for a file that is not there: a folder, a FIFO, a device, a socket. It is
// tested before it is opened, and opened without waiting (a FIFO swapped in meanwhile is
// found by the test after the open), so the call never blocks.
std::FILE* openplainfile(const char* name);

// The whole of plain file name into contents, through openplainfile: false when it cannot be
// opened or read, or holds more than most bytes (it is then read no further).
bool readplainfile(const char* name, std::size_t most, std::string& contents);
