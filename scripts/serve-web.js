// serve-web.js: serves one folder (the built page) on 127.0.0.1 only, for scripts/web and the
// browser tests. node serve-web.js FOLDER [PORT]: PORT 8347 when none is given, 0 for any
// free one. Prints "http://127.0.0.1:PORT/" once it listens. Only files under FOLDER are
// served, read-only.
//
// The browser keeps the page's files for its address, port and all, so the board's page is
// served on the same port each time unless asked otherwise: a port taken by another program
// is said so, and never swapped for another behind the player's back.
//
// Any page the player has open can make connections to this server, so none of them may stop
// it: each connection's file and socket are given back however it ends (a download cut off
// mid-file too), a client that sends or reads too slowly is let go, and past a number of
// connections held the one idle longest is closed for the newcomer. Required as a module, it
// gives pageserver(FOLDER, LIMITS) for its tests, with limits of their own.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const {pipeline} = require('stream');

const DEFAULT_PORT = 8347;

// What one connection may take, in milliseconds but for the count. A browser loading the page
// opens a handful of connections and sends each request at once; a page's files are sent well
// within these on any link where a byte moves every half minute.
const LIMITS = {
  connections: 256,    // held at once; a newcomer past it closes the one idle longest
  headers: 10000,      // from a connection's start (or its last answer) to a request's whole head
  request: 30000,      // for the whole request
  idle: 30000,         // without a byte sent or taken: a client that stops reading a download too
  keepalive: 5000,     // an idle kept-alive connection waits this long for the next request
};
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
  if (req.method === 'HEAD') {
    res.end();
    return;
  }
  // The file is closed however its sending ends: a client that goes mid-file ends the read
  // (a plain pipe would leave it open, paused, for the life of the server), and a file gone
  // between its stat and its reading (the page rebuilt while served) ends this answer, not
  // the server.
  pipeline(fs.createReadStream(body), res, (err) => {
    if (err) res.destroy();
  });
}

function answer(root, req, res) {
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
}

// How many connections the process can hold at all: each takes a socket and, while it sends a
// file, that file; a few descriptors are the process's own. Where the system says nothing of
// its limit (only Linux's /proc does), none is assumed.
const OWN_DESCRIPTORS = 32;
function descriptorroom() {
  try {
    const line = fs.readFileSync('/proc/self/limits', 'utf8').split('\n').find((l) => l.startsWith('Max open files'));
    const soft = Number(line.substring('Max open files'.length).trim().split(/\s+/)[0]);
    if (Number.isFinite(soft)) return Math.max(1, Math.floor((soft - OWN_DESCRIPTORS) / 2));
  } catch (e) {}
  return Infinity;
}

// The server of the folder root (not listening yet), held to limits (LIMITS where not given).
// However many connections the limits allow, no more are held than there are descriptors
// for: past those the system would refuse every newcomer, a browser's request with the rest.
function pageserver(root, limits) {
  limits = {...LIMITS, ...limits};
  limits.connections = Math.min(limits.connections, descriptorroom());
  root = path.resolve(root);
  const server = http.createServer({
    headersTimeout: limits.headers,
    requestTimeout: limits.request,
    keepAliveTimeout: limits.keepalive,
    // How often the two above are checked: a tenth of the shorter, so one is kept to within
    // a tenth of itself.
    connectionsCheckingInterval: Math.max(10, Math.min(limits.headers, limits.request) / 10),
  }, (req, res) => answer(root, req, res));
  // A connection silent both ways for limits.idle is closed (no 'timeout' listener: Node
  // destroys the socket).
  server.setTimeout(limits.idle);

  // The connections held, and of them those waiting for a request (a new one, or one kept
  // alive between answers), longest waiting first: a Set keeps the order things were added.
  const held = new Set(), waiting = new Set();
  function letgo(socket) {
    held.delete(socket);
    waiting.delete(socket);
  }
  server.on('connection', (socket) => {
    held.add(socket);
    waiting.add(socket);
    socket.on('close', () => letgo(socket));
    if (held.size <= limits.connections) return;
    // One too many: the connection that has waited longest for a request goes (the newcomer
    // itself when every other one is being answered). A flood of connections that never ask
    // anything so turns over among its own, and a browser's request, sent as soon as it has
    // connected, is answered.
    const oldest = waiting.values().next().value;
    letgo(oldest);
    oldest.destroy();
  });
  server.on('request', (req, res) => {
    const socket = req.socket;
    waiting.delete(socket);
    res.on('close', () => {
      if (held.has(socket) && !socket.destroyed) waiting.add(socket);
    });
  });
  return server;
}

function main() {
  const root = path.resolve(process.argv[2] || '.');
  const portarg = process.argv[3] === undefined || process.argv[3] === '' ? String(DEFAULT_PORT) : process.argv[3];
  if (!/^[0-9]{1,5}$/.test(portarg) || Number(portarg) > 65535) {
    console.error('serve-web: the port must be a number from 1 to 65535 (0 takes any free one), not "' + portarg + '"');
    process.exit(2);
  }
  const port = Number(portarg);
  const server = pageserver(root);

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
}

if (require.main === module) main();

module.exports = {pageserver, LIMITS};
