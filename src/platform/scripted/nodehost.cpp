// nodehost.cpp: the scripted PC under Node (the web build's kxplay.js and kxturn.js): packing
// by Node's zlib, and a turn handed to xdg-email as the desktop's PC hands it, with an
// argument vector, never through a shell.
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

// xdg-email with the words (each ended by a 0 byte): 0 when it ran and ended well.
EM_JS(int, nodemail, (const char* words, int size), {
    var list = [];
    var at = 0;
    for (var i = 0; i < size; i++)
        if (HEAPU8[words + i] === 0) {
            list.push(UTF8ArrayToString(HEAPU8, words + at, i - at));
            at = i + 1;
        }
    var r = require('child_process').spawnSync('xdg-email', list, {stdio : 'inherit'});
    return r.error || r.status !== 0 ? 1 : 0;
});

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

pcsending pcsendturn(const pcturn& t)
{
    std::string words;
    for (const std::string& w :
         {std::string("--utf8"), std::string("--subject"), t.subject, std::string("--body"), t.body})
        words += w + '\0';
    for (const std::string* path : {&t.game, &t.log, &t.report})
        if (!path->empty())
            words += std::string("--attach") + '\0' + *path + '\0';
    // Node does not find the desktop's mail program: whether it took the files is not known.
    return {nodemail(words.data(), int(words.size())) == 0 ? pcsent::given : pcsent::none, ""};
}
