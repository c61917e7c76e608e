// server.test.js: scripts/serve-web.js against clients that cut off, dawdle and crowd it, on
// 127.0.0.1 only, each run bounded in count and time. What the server holds is read from its
// process's descriptors (/proc): the files it has open and its sockets. Needs no browser and
// no build.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {spawn} = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');

const serveweb = path.resolve(__dirname, '..', '..', 'scripts', 'serve-web.js');

// A folder to serve: a page and a file far larger than a socket's buffers, which does not
// compress (so it is sent as it stands), made once for every test.
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kxweb-serve-'));
fs.writeFileSync(path.join(folder, 'index.html'), '<p>board</p>\n');
fs.writeFileSync(path.join(folder, 'big.data'), crypto.randomBytes(8 * 1024 * 1024));
test.after(() => fs.rmSync(folder, {recursive: true, force: true}));

// The server in a process of its own, allowed `descriptors` open files at most (as a
// player's system may allow), with limits of its own: {port, pid, stop}.
function start(limits, descriptors) {
  const script = 'const s = require(process.argv[1]).pageserver(process.argv[2], JSON.parse(process.argv[3]));' +
                 's.listen(0, "127.0.0.1", () => console.log(s.address().port));';
  return new Promise((resolve, reject) => {
    const child = spawn('sh', ['-c', 'ulimit -n ' + descriptors + ' && exec "$0" "$@"', process.execPath, '-e', script,
                               serveweb, folder, JSON.stringify(limits)], {stdio: ['ignore', 'pipe', 'inherit']});
    const gone = new Promise((r) => child.on('exit', r));
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error('the server ended (' + code + ') before it served')));
    child.stdout.once('data', (d) => resolve({port: Number(String(d).trim()), pid: child.pid,
                                              stop: () => { child.kill(); return gone; }}));
  });
}

// What the server's process holds: descriptors of the served folder's files, and sockets.
function holds(server) {
  let files = 0, sockets = 0;
  const fds = '/proc/' + server.pid + '/fd';
  for (const fd of fs.readdirSync(fds)) {
    let to;
    try {
      to = fs.readlinkSync(path.join(fds, fd));
    } catch (e) {
      continue;                        // closed while listed
    }
    if (to.startsWith(folder + path.sep)) files++;
    else if (to.startsWith('socket:')) sockets++;
  }
  return {files, sockets};
}

// Until what(server's holds) is true, for at most ms: the last holds seen.
async function until(server, what, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const now = holds(server);
    if (what(now) || Date.now() > end) return now;
    await new Promise((r) => setTimeout(r, 25));
  }
}

// A GET of name answered whole within ms: its status and length.
function get(server, name, ms) {
  return new Promise((resolve, reject) => {
    const req = http.get({host: '127.0.0.1', port: server.port, path: name, agent: false}, (res) => {
      let length = 0;
      res.on('data', (d) => { length += d.length; });
      res.on('end', () => resolve({status: res.statusCode, length}));
    });
    req.setTimeout(ms, () => req.destroy(new Error('no answer to ' + name + ' within ' + ms + ' ms')));
    req.on('error', reject);
  });
}

// A raw connection that has sent text: resolves once connected; closed tells when the server
// closed it (the socket reads on, so that it sees the end).
function connect(server, text) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(server.port, '127.0.0.1', () => {
      if (text) socket.write(text);
      resolve(socket);
    });
    socket.whenclosed = new Promise((r) => socket.on('close', () => { socket.isgone = true; r(); }));
    socket.on('error', (e) => { if (!socket.connecting) return; reject(e); });
    socket.resume();
  });
}

test('a download cut off mid-file gives its file and socket back, 300 times over', {timeout: 30000}, async () => {
  const server = await start({}, 128);
  try {
    const before = holds(server);
    for (let i = 0; i < 300; i++) {
      const socket = await connect(server, 'GET /big.data HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n');
      await new Promise((r) => socket.once('data', r));
      socket.destroy();
    }
    const after = await until(server, (h) => h.files === 0 && h.sockets <= before.sockets, 3000);
    assert.deepStrictEqual(after, {files: 0, sockets: before.sockets});
    assert.deepStrictEqual(await get(server, '/big.data', 5000), {status: 200, length: 8 * 1024 * 1024});
  } finally {
    await server.stop();
  }
});

test('a client that sends or reads too slowly is let go, its file closed', {timeout: 30000}, async () => {
  const limits = {headers: 300, request: 1000, idle: 500};
  const server = await start(limits, 128);
  try {
    const slow = [
      ['says nothing', ''],
      ['sends half a request', 'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n'],
    ];
    for (const [what, text] of slow) {
      const socket = await connect(server, text);
      const t0 = Date.now();
      // A byte every 50 ms keeps the socket busy but never finishes the request.
      const drip = text ? setInterval(() => socket.write('X-Wait: 1\r\n'), 50) : null;
      const closed = await Promise.race([socket.whenclosed.then(() => true), new Promise((r) => setTimeout(r, 3000, false))]);
      clearInterval(drip);
      socket.destroy();
      assert.ok(closed, 'a client that ' + what + ' is let go');
      assert.ok(Date.now() - t0 < 2000, 'a client that ' + what + ' is let go within its limit: ' + (Date.now() - t0) + ' ms');
    }

    // A download the client stops reading: the socket sits full, the file open, until the idle
    // limit lets both go.
    const socket = await connect(server, 'GET /big.data HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n');
    socket.pause();
    assert.strictEqual((await until(server, (h) => h.files === 1, 1000)).files, 1, 'the download started');
    assert.strictEqual((await until(server, (h) => h.files === 0, 3000)).files, 0, 'the stalled download let go');
    socket.destroy();
    assert.strictEqual((await get(server, '/', 2000)).status, 200);
  } finally {
    await server.stop();
  }
});

test('connections that never ask crowd out only each other: a request is answered among 400 of them', {timeout: 30000}, async () => {
  const server = await start({}, 128);
  const crowd = [];
  try {
    for (let i = 0; i < 400; i++) crowd.push(await connect(server, i % 2 ? 'GET / HTTP/1.1\r\n' : ''));
    const held = holds(server).sockets;
    assert.ok(held <= 128, 'the server holds ' + held + ' sockets, within its 128 descriptors');
    for (let i = 0; i < 5; i++) assert.deepStrictEqual(await get(server, '/', 2000), {status: 200, length: 13});
    // The longest idle went first: the crowd's first is closed, its last is held still.
    await crowd[0].whenclosed;
    assert.ok(!crowd[crowd.length - 1].isgone, 'the newest connection is held');
  } finally {
    crowd.forEach((s) => s.destroy());
    await server.stop();
  }
});
