// plainfile.cpp: the one way the board opens a file to read it (read whole in plainread.cpp).
#include "screen/plainfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Opens a path for reading only if it is a regular file, checked by name before the open and by
// descriptor after it; readplainfile loads such a file whole, up to a size limit.
std::FILE* openplainfile(const char* name)
{
    struct stat st = {};
    if (stat(name, &st) != 0)
        return nullptr;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        return nullptr;
    }
    // Without O_NONBLOCK, a FIFO put under this name since the stat would block here until a
    // writer came.
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = ENXIO;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "rb");
    if (!f)
        close(fd);
    return f;
}
