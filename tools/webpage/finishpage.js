// finishpage.js: the last step of the page's build, run by the web build (node finishpage.js
// PAGEDIR SERVICEWORKER MODULE...): the page's service worker written as PAGEDIR/sw.js with
// the page's version (a hash of all its files, its modules among them) and their list, and every file that compresses put beside
// itself compressed, as NAME.gz and NAME.br, for a server that sends them as they are.
// The same files give the same bytes.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [dir, template, ...modules] = process.argv.slice(2);
if (!dir || !template || !modules.length) {
  console.error('usage: node finishpage.js PAGEDIR SERVICEWORKER MODULE...');
  process.exit(2);
}

// The page's files, in the order the service worker fetches them; the page itself first.
const files = ['index.html', ...modules, 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];
const compressed = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);

const hash = crypto.createHash('sha256');
for (const f of files) {
  const bytes = fs.readFileSync(path.join(dir, f));
  hash.update(f + '\0' + bytes.length + '\0');
  hash.update(bytes);
}
hash.update(fs.readFileSync(template));
const version = hash.digest('hex').substring(0, 16);

const list = JSON.stringify(files.map((f) => (f === 'index.html' ? './' : f)));
const worker = fs.readFileSync(template, 'utf8').replace('@VERSION@', version).replace('@FILES@', list);
fs.writeFileSync(path.join(dir, 'sw.js'), worker);

function write(file, bytes) {
  const tmp = file + '.tmp';
  fs.writeFileSync(tmp, bytes);
  fs.renameSync(tmp, file);
}

for (const f of files.concat(['sw.js'])) {
  const file = path.join(dir, f);
  for (const [ext, make] of [['.gz', (b) => zlib.gzipSync(b, {level: 9})],
                             ['.br', (b) => zlib.brotliCompressSync(b, {params: {
                               [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                               [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length}})]]) {
    const bytes = fs.readFileSync(file);
    const packed = compressed.has(path.extname(f)) ? make(bytes) : null;
    if (packed && packed.length < bytes.length) write(file + ext, packed);
    else fs.rmSync(file + ext, {force: true});
  }
}
console.log('the page, version ' + version);
