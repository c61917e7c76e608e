// fuzzsupport.cpp: the working folder, the data set and the reference integer reading.
#include "fuzzsupport.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "screen/pcx.h"
#include "screen/screen.h"

namespace fuzz {

namespace {

// Empty until mkdtemp has succeeded, so it also tells enterworkfolder whether the move has been
// made and removeworkfolder whether there is anything to delete.
std::string workfolder;

void removeworkfolder()
{
    if (workfolder.empty())
        return;
    // The process steps out of the folder before deleting it. The error_code overloads keep a
    // failed step from throwing while the process is exiting.
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(workfolder, ec);
}

} // namespace

void enterworkfolder(int* argc, char*** argv)
{
    if (!workfolder.empty())
        return;
    // Static because the caller goes on using argv after this function returns.
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::filesystem::path here = std::filesystem::current_path();
    auto absolute = [&](const std::string& path) {
        return path.empty() || path[0] == '/' ? path : (here / path).string();
    };
    for (int i = 0; i < *argc; ++i) {
        std::string a = (*argv)[i];
        if (i > 0 && !a.empty() && a[0] != '-') {
            a = absolute(a);
        } else if (i > 0) {
            // These flags carry a path after the equals sign, so only that part is rewritten:
            // started in /home/run, -dict=words.txt becomes -dict=/home/run/words.txt.
            for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                     "-merge_control_file=", "-features_dir=", "-seed_inputs="}) {
                const std::string f = flag;
                if (a.compare(0, f.size(), f) == 0)
                    a = f + absolute(a.substr(f.size()));
            }
        }
        args.push_back(a);
    }
    // Pointers are taken only once args is complete, since a growing vector may move its strings
    // and leave earlier pointers dangling.
    for (std::string& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();

    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
    // afterwards.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kxfuzz.XXXXXX";
    if (!mkdtemp(pattern.data()))
        fail("cannot make a working folder");
    workfolder = pattern;
    if (chdir(workfolder.c_str()) != 0)
        fail("cannot enter the working folder");
    // Runs on a normal exit only; fail ends in abort, which skips atexit handlers.
    std::atexit(removeworkfolder);
}

std::string datafolder()
{
    const char* env = std::getenv("KX_FUZZ_DATA");
    // A variable set to an empty string counts as unset.
    std::string folder = env && *env ? env : KX_FUZZ_DATA_DIR;
    std::error_code ec;
    return std::filesystem::exists(folder + "/kxbord2.pcx", ec) ? folder : std::string();
}

std::string startondataset(const char* target, int* argc, char*** argv, uint8_t* area)
{
    const std::string data = datafolder();
    if (data.empty())
        fail((std::string(target) + ": no data set; build it first (or set KX_FUZZ_DATA)").c_str());
    enterworkfolder(argc, argv);
    const std::vector<uint8_t> picture = readbytes(data + "/kxbord2.pcx");
    if (decodepcx320(picture.data(), picture.size(), area) != screenbytes)
        fail((std::string(target) + ": the area-index picture of the data set is incomplete").c_str());
    return data;
}

std::vector<uint8_t> readbytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writebytes(const char* name, const uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(name, "wb");
    // fclose is checked too, because buffered bytes may reach the disk only then.
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
        fail("cannot write the input file");
}

std::vector<int32_t> referenceintegers(const uint8_t* data, std::size_t size, int max)
{
    std::string text;
    // Dropping CR joins what stood around it, so "1\r2" reads as 12.
    for (std::size_t i = 0; i < size && data[i] != 26; ++i)
        if (data[i] != '\r')
            text += char(data[i]);
    std::vector<int32_t> out;
    const char* at = text.c_str();
    while (int(out.size()) < max) {
        char* end = nullptr;
        errno = 0;
        // Base 0 takes the prefix into account: "010" gives 8 and "0x10" gives 16.
        long v = std::strtol(at, &end, 0);
        // No digits were consumed, which covers the end of the text, a zero byte and any other
        // character that starts no number.
        if (end == at)
            break;
        if (v > INT32_MAX)
            v = INT32_MAX;
        if (v < INT32_MIN)
            v = INT32_MIN;
        out.push_back(int32_t(v));
        at = end;
    }
    return out;
}

void fail(const char* what, long a, long b)
{
    std::fprintf(stderr, "kxfuzz: %s (%ld, %ld)\n", what, a, b);
    std::abort();
}

} // namespace fuzz
