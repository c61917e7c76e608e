// pack.cpp: packing by Node's zlib, for the programs of the web build that run under Node
// (kxplay.js, kxturn.js).
#include <emscripten.h>

#include <string>

#include "screen/pc.h"

namespace {

// The answer waits in Module.kxtaken for takenode. (JavaScript, laid out by hand.)
// clang-format off
EM_JS(int, nodepack, (const char* data, int size, int unpack, double most), {
    var zlib = require('zlib');
    var input = Buffer.from(HEAPU8.slice(data, data + size));
    try {
        if (!unpack) {
            Module.kxtaken = zlib.deflateSync(input, {level : 9});
            return Module.kxtaken.length;
        }
        var r = zlib.inflateSync(input, {info : true, maxOutputLength : most + 1});
        if (r.engine.bytesWritten !== size)
            return -1; // more bytes after the stream
        if (r.buffer.length > most)
            return -2;
        Module.kxtaken = r.buffer;
        return r.buffer.length;
    } catch (e) {
        return e && e.code === 'ERR_BUFFER_TOO_LARGE' ? -2 : -1;
    }
});

EM_JS(void, takenode, (char* to), { HEAPU8.set(Module.kxtaken, to); });

// clang-format on

} // namespace

bool pcpack(const std::string& in, std::string& out)
{
    const int n = nodepack(in.data(), int(in.size()), 0, 0);
    if (n < 0)
        return false;
    out.resize(std::size_t(n));
    takenode(out.data());
    return true;
}

int pcunpack(const std::string& in, std::size_t most, std::string& out)
{
    const int n = nodepack(in.data(), int(in.size()), 1, double(most));
    if (n < 0)
        return n == -2 ? -1 : 0;
    out.resize(std::size_t(n));
    takenode(out.data());
    return 1;
}
