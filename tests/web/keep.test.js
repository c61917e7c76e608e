// keep.test.js: what the page keeps for the player, in headless Chromium: the files across a
// restart of the server, the board when the page is left, the same files in every tab, and
// the data set never shadowed by a file of the player's.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');
const {sharedpage, serve, launch, nativerun, openplayer, script, upload, top} = require('./board');

const shared = sharedpage();

// A page of the board in context (a new one when none is given), past nothing yet.
function open(context, url) {
  return openplayer(context, url || shared.server.url);
}

// A browser context; without Web Locks as the page has them when served over plain http,
// from another host than this one.
async function newcontext(nolocks) {
  const context = await shared.browser.newContext({viewport: {width: 1200, height: 700}, acceptDownloads: true});
  if (nolocks) await context.addInitScript(() => { delete Navigator.prototype.locks; });
  return context;
}

const modes = {'': false, ' (without Web Locks)': true};

// Script lines played on a page, brought to the front first: the browser lets the pages
// behind it draw (and so the board run) only now and then.
async function lines(p, list) {
  await p.page.bringToFront();
  for (const l of list) await p.line(l);
}

// The game file native kxplay saves under name after the actions given (from the title page
// on), and the game log it writes beside it.
function nativesave(actions, name) {
  const folder = nativerun(script(['wait 20', ...actions, 'wait 5', 'key s', 'type ' + name, 'key enter',
                                   'wait 5', 'key space', 'key esc', 'key y']));
  return {game: fs.readFileSync(path.join(folder, name)),
          log: fs.readFileSync(path.join(folder, name.replace(/\.gmf$/, '.log')))};
}

function nativegame(actions) {
  return nativesave(actions, 'want.gmf').game;
}

// Two pieces put down (the UK's infantry from the toolbar, and another), the board changed.
const placing = ['key space', 'click 188 185', 'click 369 93', 'click 300 120'];

// One file uploaded, the page's questions answered in turn.
function uploadone(p, name, bytes, answers) {
  return upload(p, [{name, mimeType: 'application/octet-stream', buffer: bytes}], answers);
}

// serve-web.js run to its end (or killed after a second): its exit, output and errors.
function servewebrun(args) {
  return new Promise((resolve) => {
    const run = spawn(process.execPath, [path.join(top, 'scripts', 'serve-web.js'), process.env.KX_WEB_PAGE, ...args]);
    let out = '', err = '';
    run.stdout.on('data', (d) => { out += d; });
    run.stderr.on('data', (d) => { err += d; });
    const timer = setTimeout(() => run.kill(), 1000);
    run.on('exit', (code) => { clearTimeout(timer); resolve({code, out, err}); });
  });
}

// The status the server answers a GET of the raw path with (sent as it stands, unnormalised).
function status(url, rawpath) {
  return new Promise((resolve, reject) => {
    const u = new URL(url);
    http.get({host: u.hostname, port: u.port, path: rawpath}, (res) => {
      res.resume();
      resolve(res.statusCode);
    }).on('error', reject);
  });
}

test('the server: a save survives its restart on the same port; a taken or a wrong port is said so', async () => {
  const own = await serve();
  const context = await newcontext();
  const p = await open(context, own.url);
  await lines(p, [...placing, 'key s', 'type kept.gmf', 'key enter', 'key space']);
  const saved = await p.download('kept.gmf');
  await own.stop();
  const again = await serve(own.port);
  assert.strictEqual(again.url, own.url);
  await p.page.reload();
  await p.settle();
  assert.deepStrictEqual(await p.listed(), ['kept.gmf', 'kept.log']);
  assert.ok((await p.download('kept.gmf')).equals(saved), 'the file as saved');

  // A path no file can have is a bad request, and the server serves on after it.
  for (const bad of ['/a%00b', '/%00', '/%E0%A4%A', '/%zz/index.html']) {
    assert.strictEqual(await status(again.url, bad), 400, bad);
  }
  assert.strictEqual(await status(again.url, '/'), 200);
  await p.page.reload();
  await p.settle();
  assert.deepStrictEqual(await p.listed(), ['kept.gmf', 'kept.log']);

  // The port the page is served on is taken now: said, never swapped for another.
  let r = await servewebrun([String(again.port)]);
  assert.strictEqual(r.code, 1);
  assert.match(r.err, new RegExp('port ' + again.port + ' of 127\\.0\\.0\\.1 is taken by another program'));
  assert.strictEqual(r.out, '');
  await again.stop();
  for (const bad of ['80x', '65536', '-1']) {
    r = await servewebrun([bad]);
    assert.strictEqual(r.code, 2, bad);
    assert.match(r.err, /the port must be a number from 1 to 65535/);
  }
  // Without a port: 8347, served or, when something else holds it, said so.
  r = await servewebrun([]);
  assert.ok(r.out === 'http://127.0.0.1:8347/\n' || /port 8347 of 127\.0\.0\.1 is taken/.test(r.err), r.out + r.err);
  await context.close();
});

for (const [mode, nolocks] of Object.entries(modes)) {
test('a reload with changes asks first; the board left is in the folder at the next visit, over no file' + mode, async () => {
  const context = await newcontext(nolocks);
  const p = await open(context);
  const asked = [];
  p.page.on('dialog', (d) => { asked.push(d.type()); });
  await p.line('key space');
  await p.page.reload();                 // nothing changed: no question
  await p.settle();
  assert.deepStrictEqual(asked, []);

  // A file of the player's own named unsaved.gmf stays as it is.
  await p.line('key space');
  const mine = nativegame(['key space']);
  await uploadone(p, 'unsaved.gmf', mine, []);
  await p.page.waitForTimeout(1100);     // older by a whole second, the page's files' grain
  await lines(p, placing.slice(1));
  p.page.removeAllListeners('dialog');
  p.page.once('dialog', (d) => { asked.push(d.type()); d.dismiss(); });
  await p.page.evaluate(() => { window.stayed = true; setTimeout(() => location.reload(), 0); });
  await p.page.waitForTimeout(300);
  assert.deepStrictEqual(asked, ['beforeunload']);
  assert.ok(await p.page.evaluate(() => window.stayed === true), 'the page stayed');

  p.page.once('dialog', (d) => { asked.push(d.type()); d.accept(); });
  await p.page.reload();
  await p.settle();
  assert.deepStrictEqual(asked, ['beforeunload', 'beforeunload']);
  assert.deepStrictEqual(await p.listed(), ['unsaved.gmf', 'unsaved1.gmf', 'unsaved1.log']);
  assert.ok((await p.download('unsaved.gmf')).equals(mine), 'the player\'s file as it was');
  const native = nativesave(placing, 'unsaved1.gmf'), left = native.game;
  assert.ok((await p.download('unsaved1.gmf')).equals(left), 'the board as it was left');
  assert.ok((await p.download('unsaved1.log')).equals(native.log), 'its game log, as a save of it writes it');

  // Past the title the board offers it, the newest kept: Y loads it, with no changes then.
  const back = ['key space', 'key y', 'key s', 'type back.gmf', 'key enter', 'key space'];
  await lines(p, back);
  assert.ok((await p.download('back.gmf')).equals(left), 'the board offered and loaded');
  // Its history with it, going on as if the page had never been left: no step of the log
  // that travels names the kept board.
  const backlog = (await p.download('back.log')).toString();
  assert.match(backlog, /UK infantry placed[^]*Saved back\.gmf/, 'its history with it');
  assert.doesNotMatch(backlog, /unsaved/, backlog);
  await p.page.reload();
  await p.settle();
  // Each kept board is offered once: the player's own unsaved.gmf now (N), then none.
  await lines(p, ['key space', 'key n']);
  await p.page.reload();
  await p.settle();
  await lines(p, ['key space', 'key s', 'type again.gmf', 'key enter', 'key space']);
  assert.ok((await p.download('again.gmf')).equals(nativegame(['key space'])), 'no offer: the opening saved');
  assert.deepStrictEqual(asked, ['beforeunload', 'beforeunload']);

  // The board ended as the player asked (Esc, Y) keeps nothing. (Its kept board is taken
  // away as it ends; a page left within a few milliseconds may never finish that, and then
  // gives one file more, which loses nothing.)
  await lines(p, ['key d', 'click 300 120', 'key esc', 'key y']);
  await p.page.waitForTimeout(300);
  await p.page.reload();
  await p.settle();
  assert.deepStrictEqual(await p.listed(),
                         ['again.gmf', 'again.log', 'back.gmf', 'back.log', 'unsaved.gmf', 'unsaved1.gmf', 'unsaved1.log']);
  await context.close();
});

test('a tab closed a moment after a change: a tab still open has its board at once' + mode, async () => {
  const context = await newcontext(nolocks);
  const a = await open(context);
  const b = await open(context);
  await lines(a, placing);
  await a.page.waitForTimeout(300);
  await a.page.close();                  // closed a moment later, with no question
  await b.page.waitForFunction(() => document.querySelector('#filelist tr[data-name="unsaved.gmf"]'));
  assert.ok((await b.download('unsaved.gmf')).equals(nativegame(placing)), 'the board of the closed tab');
  await context.close();
});
}

// The browser's own process among this test's children, by the profile folder it was given.
function browserpid(profile) {
  for (const d of fs.readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(d)) continue;
    let args;
    try {
      args = fs.readFileSync(path.join('/proc', d, 'cmdline'), 'utf8').split('\0');
    } catch (e) {
      continue;
    }
    if (args.includes('--user-data-dir=' + profile) && !args.some((a) => a.startsWith('--type='))) return Number(d);
  }
  throw new Error('no browser with the profile ' + profile);
}

test('a browser killed a moment after a change: the next visit has the board', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kxweb-profile-'));
  const visit = async () => {
    const context = await launch(profile);
    return {context, p: await open(context)};
  };
  let {context, p} = await visit();
  const actions = [...placing, 'key d', 'click 330 140'];
  await lines(p, actions);
  await p.page.waitForTimeout(300);
  const gone = new Promise((resolve) => context.on('close', resolve));
  process.kill(browserpid(profile), 'SIGKILL');
  await gone;
  ({context, p} = await visit());
  assert.deepStrictEqual(await p.listed(), ['unsaved.gmf', 'unsaved.log']);
  const native = nativesave(actions, 'unsaved.gmf');
  assert.ok((await p.download('unsaved.gmf')).equals(native.game));
  assert.ok((await p.download('unsaved.log')).equals(native.log));
  await context.close();
  fs.rmSync(profile, {recursive: true, force: true});
});

// The page stops dead the moment a save of name has committed (its tab hangs there, every
// timer with it), as a tab that crashes then.
function hangaftersave(name) {
  const real = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function(value, key) {
    if (key === name) this.transaction.addEventListener('complete', () => { for (;;); });
    return real.call(this, value, key);
  };
}

test('a browser killed right after a save: the next visit offers no kept board of the saved one', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kxweb-profile-'));
  let context = await launch(profile);
  await context.addInitScript(hangaftersave, 'saved.gmf');
  let p = await open(context);
  await lines(p, [...placing, 'key s', 'type saved.gmf']);
  await p.page.waitForTimeout(300);      // the board as it stands is kept
  // The key pressed, not released: the tab may hang before it could take the release.
  p.page.keyboard.down('Enter').catch(() => {});
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const gone = new Promise((resolve) => context.on('close', resolve));
  process.kill(browserpid(profile), 'SIGKILL');
  await gone;
  context = await launch(profile);
  p = await open(context);
  assert.deepStrictEqual(await p.listed(), ['saved.gmf', 'saved.log']);
  assert.ok((await p.download('saved.gmf')).equals(nativegame(placing)), 'the save');
  await context.close();
  fs.rmSync(profile, {recursive: true, force: true});
});

test('two tabs see the same files: a save in one is in the other\'s list, its L and its Download', async () => {
  const context = await newcontext();
  const a = await open(context);
  const b = await open(context);
  await lines(a, [...placing, 'key s', 'type turn.gmf', 'key enter', 'key space']);
  const first = await a.download('turn.gmf');
  await b.page.waitForFunction(() => document.querySelector('#filelist tr[data-name="turn.gmf"]'));
  assert.ok((await b.download('turn.gmf')).equals(first), 'the other tab downloads what was saved');
  // L in the other tab loads it: saved again there, it is the same board.
  await lines(b, ['key space', 'key l', 'type turn.gmf', 'key enter', 'key space',
                  'key s', 'type copy.gmf', 'key enter', 'key space']);
  assert.ok((await b.download('copy.gmf')).equals(first), 'loaded in the other tab');

  // Saved again in the first tab: the other's Download gives the new file at once.
  await lines(a, ['key d', 'click 330 140', 'key s', 'type turn.gmf', 'key enter', 'key space']);
  const second = await a.download('turn.gmf');
  assert.ok(!second.equals(first));
  assert.ok((await b.download('turn.gmf')).equals(second), 'never the older file');

  // Deleted in one, gone from the other's list.
  b.page.once('dialog', (d) => d.accept());
  await b.page.click('#filelist tr[data-name="copy.gmf"] button:text("Delete")');
  await a.page.waitForFunction(() => !document.querySelector('#filelist tr[data-name="copy.gmf"]'));
  assert.deepStrictEqual(await a.listed(), ['copy.log', 'turn.gmf', 'turn.log']);
  await context.close();
});

test('names of the data set\'s files: an upload asks for another, a save is refused, one kept before stays apart', async () => {
  const context = await newcontext();
  const p = await open(context);
  const odd = nativegame(['key space']);   // a game file, under a name the data set has
  let r = await uploadone(p, 'blur1.pal', odd, [false]);
  assert.match(r.asked[0], /a file "blur1\.pal" of its own \(of its data set\)/);
  assert.match(r.said, /blur1\.pal is not taken\./);
  // Answered with a data-set name again, it asks again.
  r = await uploadone(p, 'blur1.pal', odd, ['atstart.gmf', 'my-blur1.pal']);
  assert.strictEqual(r.asked.length, 2);
  assert.match(r.said, /blur1\.pal is in the folder as my-blur1\.pal\./);

  // A save under such a name fails as a save the folder cannot take, with the reason beside.
  await lines(p, ['key space', 'key s', 'type atstart.gmf', 'key enter']);
  assert.match(await p.status(), /atstart\.gmf is not saved: the board has a file of that name of its own/);
  await p.line('key space');
  assert.deepStrictEqual(await p.listed(), ['my-blur1.pal']);

  // A file kept under a data-set name before (by an older page) is listed and downloaded, and
  // the board still has its own colours.
  await p.storeasolder('blur1.pal', odd);
  await p.page.reload();
  await p.settle();
  const title = script(['shot title.png', 'key space', 'wait 5', 'key esc', 'key y']);
  await p.play(title, nativerun(title));
  assert.ok((await p.listed()).includes('blur1.pal'));
  assert.match(await p.page.textContent('#filelist tr[data-name="blur1.pal"]'), /Kept apart/);
  assert.ok((await p.download('blur1.pal')).equals(odd));
  await context.close();
});

// A browser out of room, as Chromium is on a full disk: while window.kxfull is set, a write
// fails over the quota and the storage's connection closes after it.
function diskfull() {
  for (const call of ['put', 'add']) {
    const real = IDBObjectStore.prototype[call];
    IDBObjectStore.prototype[call] = function(...args) {
      const request = real.apply(this, args);
      if (window.kxfull) {
        const tx = this.transaction;
        queueMicrotask(() => {
          Object.defineProperty(tx, 'error', {value: new DOMException('The quota has been exceeded.', 'QuotaExceededError')});
          tx.abort();
          tx.db.close();
        });
      }
      return request;
    };
  }
}

test('a full disk: saves say there is no room, and once there is, saves work and a reload loses nothing', async () => {
  // Natively the saves are refused by a folder of that name: the board's own words are the same.
  const more = ['key d', 'click 330 140'];
  const refused = (shot) => ['key s', 'type full.gmf', 'key enter', 'wait 5', 'move 620 100', 'wait 5', ...shot, 'key space'];
  const before = [...placing, 'key s', 'type before.gmf', 'key enter', 'key space'];
  const full = [...refused(['shot full.png']), ...more, ...refused([])];
  const native = nativerun(script(['wait 20', ...before, ...full, 'key esc', 'key y']),
                           (folder) => fs.mkdirSync(path.join(folder, 'full.gmf')));
  const context = await newcontext();
  await context.addInitScript(diskfull);
  const p = await open(context);
  await lines(p, before);
  await p.page.evaluate(() => { window.kxfull = true; });
  await p.page.bringToFront();
  for (const l of full) {
    await p.line(l, native);
    // Each refused save says the room is what it lacked, the first and the next alike.
    if (l.startsWith('move')) assert.match(await p.status(), /^full\.(gmf|log) was not saved: the browser has no more room for this page's files\.$/);
  }
  // Room again: the board changed while there was none is kept without another key, and a
  // save works.
  await p.page.evaluate(() => { window.kxfull = false; });
  await p.page.waitForTimeout(2500);
  await p.page.close();
  const q = await open(context);
  const left = nativesave([...placing, ...more], 'unsaved.gmf');
  assert.deepStrictEqual(await q.listed(), ['before.gmf', 'before.log', 'unsaved.gmf', 'unsaved.log']);
  assert.ok((await q.download('unsaved.gmf')).equals(left.game), 'the board changed while the disk was full');
  await lines(q, ['key space', 'key y', 'key s', 'type after.gmf', 'key enter', 'key space']);
  assert.ok((await q.download('after.gmf')).equals(left.game), 'a save once there is room');
  // The line that said there was no room goes with the next save that is kept.
  await q.page.evaluate(() => { window.kxfull = true; });
  await lines(q, ['key s', 'type again.gmf', 'key enter', 'key space']);
  assert.match(await q.status(), /no more room/);
  await q.page.evaluate(() => { window.kxfull = false; });
  await lines(q, ['key s', 'type again.gmf', 'key enter', 'key space']);
  assert.strictEqual(await q.status(), '');
  assert.ok((await q.download('again.gmf')).equals(left.game));
  await context.close();
});
