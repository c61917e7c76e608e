// safefile.h: writing a file so that a failure never loses the one it replaces.
#pragma once

#include <cstddef>

// Writes size bytes to name through a new file in the same folder, renamed over name only
// when every byte is written and flushed. On any failure the new file is removed, name is
// left as it was, and the result is false.
bool writefilesafely(const char* name, const void* data, std::size_t size);
