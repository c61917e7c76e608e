// serve-web.js: serves one folder (the built page) on 127.0.0.1 only, for scripts/web and the
// browser tests. node serve-web.js FOLDER [PORT]: PORT 8347 when none is given, 0 for any
// free one. Prints "http://127.0.0.1:PORT/" once it listens. Only files under FOLDER are
// served, read-only.
//
// The browser keeps the page's files for its address, port and all, so the board's page is
// served on the same port each time unless asked otherwise: a port taken by another program
// is said so, and never swapped for another behind the player's back.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const DEFAULT_PORT = 8347;

const root = path.resolve(process.argv[2] || '.');
const portarg = process.argv[3] === undefined || process.argv[3] === '' ? String(DEFAULT_PORT) : process.argv[3];
if (!/^[0-9]{1,5}$/.test(portarg) || Number(portarg) > 65535) {
  console.error('serve-web: the port must be a number from 1 to 65535 (0 takes any free one), not "' + portarg + '"');
  process.exit(2);
}
const port = Number(portarg);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// The page's files are sent compressed, as the build made them beside themselves (NAME.br,
// NAME.gz), in the best form the browser takes. Every answer must be checked again before it
// is used from the browser's cache (no-cache, with an ETag that names the file's form, size and
// time): the service worker keeps the page for use offline, and a new version of the page is
// seen at once.
const encodings = [['br', '.br'], ['gzip', '.gz']];

function accepted(req, coding) {
  return (req.headers['accept-encoding'] || '').split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return name.trim().toLowerCase() === coding && !(q && Number(q.substring(2)) === 0);
  });
}

function send(req, res, file, st) {
  let body = file, size = st.size, time = st.mtimeMs, coding = null;
  for (const [name, ext] of encodings) {
    if (!accepted(req, name)) continue;
    try {
      const packed = fs.statSync(file + ext);
      if (packed.isFile()) {
        body = file + ext, size = packed.size, time = packed.mtimeMs, coding = name;
        break;
      }
    } catch (e) {}
  }
  const etag = '"' + (coding || 'identity') + '-' + size.toString(36) + '-' + Math.floor(time).toString(36) + '"';
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'ETag': etag,
    'Vary': 'Accept-Encoding',
  };
  if (coding) headers['Content-Encoding'] = coding;
  if ((req.headers['if-none-match'] || '').split(',').map((t) => t.trim()).includes(etag)) {
    res.writeHead(304, headers);
    res.end();
    return;
  }
  headers['Content-Length'] = size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  // A file gone between its stat and its reading (the page rebuilt while served) ends this
  // answer, not the server.
  else fs.createReadStream(body).on('error', () => res.destroy()).pipe(res);
}

const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, {Allow: 'GET, HEAD'});
    res.end();
    return;
  }
  // A malformed %-escape, or a NUL byte (which no file name holds and the file system
  // refuses outright), is a bad request, answered as one: any page the player has open can
  // ask this server for anything, and nothing it asks may stop it.
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
  } catch (e) {
    name = null;
  }
  if (name === null || name.includes('\0')) {
    res.writeHead(400);
    res.end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403);
    res.end();
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, {'Content-Type': 'text/plain'});
      res.end('not found\n');
      return;
    }
    send(req, res, file, st);
  });
});

server.on('error', (err) => {
  if (err.code === 'EADDRINUSE') {
    console.error('serve-web: port ' + port + ' of 127.0.0.1 is taken by another program (the page served ' +
                  'already, perhaps: http://127.0.0.1:' + port + '/). Stop that one, or serve on another port ' +
                  '(scripts/web PORT); the browser keeps the page\'s files apart for each port.');
  } else if (err.code === 'EACCES') {
    console.error('serve-web: port ' + port + ' may not be used by this user; ports from 1024 on can be.');
  } else {
    console.error('serve-web: cannot serve on port ' + port + ': ' + err.message);
  }
  process.exit(1);
});

server.listen(port, '127.0.0.1', () => {
  console.log('http://127.0.0.1:' + server.address().port + '/');
});
