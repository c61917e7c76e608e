// fuzzsupport.h: what the fuzz targets share: a private working folder, the data set, and a
// plain second reading of the integer rules to check the board's reader against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Moves the process into a fresh folder of its own (removed at exit), so that targets which
// read through files never touch anything else and parallel runs never meet. The command
// line's paths (corpus folders, inputs, artifact prefix ...) are made absolute first, since
// libFuzzer reads them after the move.
void enterworkfolder(int* argc, char*** argv);

// The folder of the built data set (KX_FUZZ_DATA in the environment overrides the one
// the build made). Empty when neither holds a data set.
std::string datafolder();

// The start of a target that plays a board over the data set: the data set's folder (the run
// stops, naming target, where there is none), the working folder entered (enterworkfolder),
// and the data set's area-index picture decoded into area, of screenbytes bytes (the run stops
// where it is incomplete).
std::string startondataset(const char* target, int* argc, char*** argv, uint8_t* area);

// The bytes of a file, empty when it cannot be read.
std::vector<uint8_t> readbytes(const std::string& path);

// Writes the bytes to name in the working folder; aborts when it cannot (a broken harness
// must never pass for a clean run).
void writebytes(const char* name, const uint8_t* data, std::size_t size);

// The integers of DOS text as the C library's strtol with base 0 reads them, one after the
// other: CR bytes dropped, a byte 26 ending the text, values held to 32 bits, reading
// stopped at the first place where no number begins. At most max numbers.
std::vector<int32_t> referenceintegers(const uint8_t* data, std::size_t size, int max);

// Stops the run with a message: a finding of the harness's own checks.
[[noreturn]] void fail(const char* what, long a = 0, long b = 0);

} // namespace fuzz
