// nodehost.cpp: the scripted PC under Node (the web build's kxplay.js): a turn handed to
// xdg-email as the desktop's PC hands it, with an argument vector, never through a shell. Its
// packing is Node's (platform/node).
#include <emscripten.h>

#include <string>

#include "screen/pc.h"

namespace {

// (JavaScript, laid out by hand.)
// clang-format off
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
