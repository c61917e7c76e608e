// widename.h: the board's names are UTF-8; Windows takes a file's name in UTF-16.
#pragma once

#ifdef _WIN32
#include <windows.h>

#include <string>

// Converts names between UTF-8 and UTF-16, one function each way: a first call counts the units
// needed, a second fills a string of that size. An empty name or a failed count gives an empty
// string.
inline std::wstring widename(const std::string& name)
{
    // The length is given explicitly, so n counts no terminating null.
    const int n = MultiByteToWideChar(CP_UTF8, 0, name.data(), int(name.size()), nullptr, 0);
    std::wstring wide(std::size_t(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, name.data(), int(name.size()), wide.data(), n);
    return wide;
}

inline std::string utf8name(const std::wstring& wide)
{
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string name(std::size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), name.data(), n, nullptr, nullptr);
    return name;
}
#endif
