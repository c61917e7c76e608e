// textfile.h: a made file written whole from memory.
#pragma once
#include <string>

// Writes text to path as it is (no line ends changed). False, with a line on standard error,
// when the file cannot be written whole.
bool writetext(const std::string& path, const std::string& text);
