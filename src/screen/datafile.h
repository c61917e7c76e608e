// datafile.h: where the board finds the files of its data set: the current folder first (a
// player's own data set wins), then the installed share/kxboard folder beside the program.
#pragma once

#include <cstdio>
#include <string>

// The installed data set: share/kxboard beside the program's bin folder, found from the
// program's own location, so any install prefix or copied install tree works. Empty until
// first needed; tests set it.
extern std::string installeddatafolder;

// The path to open for data-set file name (a bare name such as "blur1.pal"): name itself
// when it opens in the current folder, else the installed copy. When neither is there, one
// line on standard error names the file and both places (once per name) and the result is
// name, whose opening then fails as for any missing file.
std::string datafilepath(const char* name);

// The program's own file name (kxboard, kxplay), for the lines it writes on standard error.
std::string programname();

// datafilepath, opened for reading; nullptr when the file is in neither place.
std::FILE* opendatafile(const char* name);
