// newfiles.h: between the shared half of a save (newfiles.cpp: the new files' names, and new
// files placed under names nothing has) and each system's own (safefile.cpp,
// safefile_windows.cpp: the files themselves).
#pragma once

#include <cstddef>
#include <string>

namespace saving {

// What the new files of a save of a file called leaf (a name without its folder) are called
// before their writer's number: '.', leaf (its first 200 bytes), the mark.
std::string markedname(const std::string& leaf);

// That and this process's number and a dash: a new file's name less its six letters.
std::string writersname(const std::string& leaf);

// Six letters and digits, different in each call and in each process.
std::string randomletters();

// The process number in a new file's name (without its folder), or 0 when name is none.
long writerof(const std::string& name);

// --- each system's own ----------------------------------------------------------------------

// This process's number, as the system counts them.
unsigned long processnumber();

// Whether anything (a file, a folder, a link, leading anywhere or nowhere) has name.
bool nametaken(const std::string& name);

// A new file of its own beside name, with the bytes in it, flushed to the disk and closed; its
// name in newname.
bool writebeside(const std::string& name, const void* data, std::size_t size, std::string& newname);

// The whole new file newname takes name only where nothing has it: 1 placed, 0 taken, -1
// failed; newname is gone either way.
int placenewfile(const std::string& newname, const std::string& name);

void removefile(const std::string& name);

// The entries of name's folder to the disk, where the file system lets a folder be synced.
void syncfolderof(const std::string& name);

} // namespace saving
