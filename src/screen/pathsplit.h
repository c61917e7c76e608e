// pathsplit.h: where a path's last folder ends. On Windows a path's folders are split by '\'
// as well as '/' (C:\Users\me\turn5.gmf, or a path typed either way).
#pragma once

#include <string>

// The place of the last separator of folders in path, std::string::npos when there is none.
inline std::size_t lastseparator(const std::string& path)
{
#ifdef _WIN32
    return path.find_last_of("/\\");
#else
    return path.rfind('/');
#endif
}
