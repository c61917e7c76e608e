// art_files.h: reading the built data set's files for the art checks.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace art {

inline std::string datafile(const std::string& name)
{
    return std::string(KX_DATA_DIR) + "/" + name;
}

inline std::vector<uint8_t> readbytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A DOS text file: every line feed follows a carriage return, the last line is ended, and
// no byte 26 cuts the data short. Returns what is wrong, or "" when it is sound.
inline std::string dostextfault(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 2 || bytes[bytes.size() - 2] != '\r' || bytes.back() != '\n')
        return "the last line is not ended by CR LF";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return "a bare line feed at byte " + std::to_string(i);
        if (bytes[i] == 26)
            return "a byte 26 at " + std::to_string(i);
    }
    return "";
}

} // namespace art
