// sourcefile.h: a source text of the data set read line by line, its faults told by line.
#pragma once

#include <fstream>
#include <string>

struct sourcefile {
    explicit sourcefile(const std::string& name) : path(name), in(name) {}

    // True where the file is open; else says it cannot be read and is false.
    bool opened() const;
    // The next line into line, counted in lineno, without the CR of a CRLF line end; false at
    // the end of the file.
    bool next(std::string& line);
    // Tells why the current line is wrong as path:line: why; false, for the reader to return.
    bool fault(const std::string& why) const;

    std::string path;
    int lineno = 0;
    std::ifstream in;
};
