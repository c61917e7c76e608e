// safefile.h: writing a file so that a failure never loses the one it replaces.
#pragma once

#include <cstddef>
#include <string>

// Writes size bytes to name through a new file in the same folder, renamed over name only
// when every byte is written and flushed. On any failure the new file is removed, name is
// left as it was, and the result is false. Where name is a symbolic link, its target is
// written (the new file made beside the target, renamed over it there) and the link stays.
// Leftovers of an earlier save of the same file killed midway (its NAME.newN files) go first.
bool writefilesafely(const char* name, const void* data, std::size_t size);

// Writes size bytes to a file name that must not exist yet, never over another file, never
// half-written: 1 written, 0 a file (or anything else) of that name is there, -1 it could
// not be written.
int writenewfilesafely(const char* name, const void* data, std::size_t size);

// Removes from folder the leftovers of saves killed midway: plain files named NAME.newN (N
// 0..999 as the saves number them) whose NAME is one ownname accepts. Nothing else.
void removesaveleftovers(const char* folder, bool (*ownname)(const std::string& name));
