// pack.cpp: the desktop's packing, by zlib.
#include <zlib.h>

#include "screen/pc.h"

// Both directions work on strings in zlib format: pcpack compresses in one call, while pcunpack
// inflates chunk by chunk, since the unpacked size is not known beforehand.
bool pcpack(const std::string& in, std::string& out)
{
    uLongf size = compressBound(uLong(in.size()));
    out.resize(size);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
                  uLong(in.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    // compressBound gave the worst case; compress2 has put the real length in size.
    out.resize(size);
    return true;
}

int pcunpack(const std::string& in, std::size_t most, std::string& out)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return 0;
    out.clear();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
        // Tested after each chunk, so out passes most by at most 16384 bytes before the answer is
        // -1.
        if (out.size() > most) {
            inflateEnd(&z);
            return -1;
        }
        if (result == Z_BUF_ERROR && z.avail_in == 0)
            break; // the input ended before the stream did
    }
    // Bytes left over after the stream's end give 0, as a cut stream does.
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return whole ? 1 : 0;
}
