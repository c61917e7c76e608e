// safefile.h: writing a file so that a failure never loses the one it replaces.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a save does with a name that holds something other than a plain file (a device, a
// FIFO, standard output): refuse it, or write into it where it is. It never replaces one.
enum class specialfile { refuse, writeinto };

// Writes size bytes to name through a new file of its own beside it, synced to the disk and
// renamed over name only when every byte is there, then the folder synced, so that name
// holds the old file or the new one, whole, even after a power cut. On any failure the new
// file is removed, name is left as it was, and the result is false. Where name is a symbolic
// link its target is written (the new file made beside the target, renamed over it there)
// and the link stays; a loop of links is refused. A file that may not be written, or a
// folder, is refused; anything else but a plain file as special says. A name that leads to
// one of this process's open files (/dev/stdout, /dev/fd/N) is that open file, whatever it
// is: written into as it stands (appended to when it was opened to append) or refused, as
// special says, never followed to a path and replaced; another process's is refused.
bool writefilesafely(const char* name, const void* data, std::size_t size,
                     specialfile special = specialfile::refuse);

// Writes size bytes to a file name that must not exist yet, never over another file, never
// half-written: 1 written, 0 a file (or anything else) of that name is there, -1 it could
// not be written.
int writenewfilesafely(const char* name, const void* data, std::size_t size);

// Writes files of names that must not exist yet, all or none: every file's bytes are written
// and synced to new files of their own before any takes its name, so a folder with room for
// some of them only keeps none; then each takes its name, in the order given, never over
// another file. 1 all written; 0 a name is taken (none written); -1 they could not be
// written (none written). A kill midway leaves the first ones placed.
struct newfile {
    std::string name;
    std::string contents;
};
int writenewfilestogether(const std::vector<newfile>& files);

// A save's new file has a name no player can type and no other program uses: '.', the name
// it replaces, the mark "~kxboard-new-", the number of the process writing it, '-' and six
// letters and digits. Is name (without its folder) one?
bool isnewfilename(const std::string& name);

// Removes from folder the new files of saves that were killed midway: files of a new file's
// name (isnewfilename) whose process has ended and that no process holds open for writing.
// Nothing else is ever removed.
void removesaveleftovers(const char* folder);
