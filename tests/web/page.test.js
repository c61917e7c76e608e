// page.test.js: the board's page in headless Chromium, played as a player would, with the files
// and pictures native kxplay gives for the same actions; and the page's own file handling.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const {sharedpage, nativerun, openplayer, script, upload} = require('./board');

const shared = sharedpage();

// Files as the native board writes them: a game file, its log and the F5 report of the UK on
// it, after the pieces given are put down (from the title page on, each a click of the toolbar
// and one of the map).
function boardmade(clicks) {
  const folder = nativerun(script(['wait 20', 'key space', ...clicks, 'wait 5', 'key s', 'type t1.gmf', 'key enter',
                                   'key space', 'key f5', 'key 1', 'type t1.txt', 'key enter', 'key space',
                                   'key esc', 'key y']));
  const read = (name) => fs.readFileSync(path.join(folder, name));
  return {game: read('t1.gmf'), log: read('t1.log'), report: read('t1.txt')};
}
const made = boardmade(['click 188 185', 'click 369 93']);
const othermade = boardmade(['click 188 185', 'click 300 120']);

function file(name, buffer) {
  return {name, mimeType: 'application/octet-stream', buffer};
}

async function newplayer(viewport) {
  const context = await shared.browser.newContext({viewport: viewport || {width: 1200, height: 700}, acceptDownloads: true});
  const p = await openplayer(context, shared.server.url);
  p.context = context;
  return p;
}

test('a turn played on the page leaves the native board\'s files and pictures', async () => {
  const script = path.join(__dirname, 'journey.kxp');
  const native = nativerun(script);
  const p = await newplayer();
  await p.play(script, native);
  assert.ok(await p.page.evaluate(() => kx.page.hasended), 'the board ended');
  assert.match(await p.page.textContent('#ended'), /The board has ended\. Start again/);
  assert.strictEqual(await p.page.title(), 'kxboard \u2014 again.gmf', 'the page named by the game last saved');
  for (const name of ['turn.gmf', 'ge.txt', 'again.gmf'])
    assert.ok((await p.download(name)).equals(fs.readFileSync(path.join(native, name))), name + ' as native');
  await p.context.close();
});

// The pointer is drawn where the native board draws it, whatever the unit it stands on: a
// click in delete mode after a save, and moves to places of both halves of a column, the
// corners among them.
test('the pointer stands where the native board draws it, on every kind of place', async () => {
  const lines = ['key space', 'click 188 185', 'click 369 93', 'wait 5', 'key s', 'type t1.gmf', 'key enter',
                 'key space', 'key d', 'wait 5', 'click 330 140', 'wait 5', 'shot clicked.png'];
  for (const [x, y] of [[330, 141], [331, 140], [200, 57], [201, 58], [0, 0], [639, 199]])
    lines.push(`move ${x} ${y}`, 'wait 5', `shot at-${x}-${y}.png`);
  const s = script(['wait 20', ...lines, 'key esc', 'key y']);
  const native = nativerun(s);
  const p = await newplayer();
  await p.play(s, native);
  assert.ok(await p.page.evaluate(() => kx.page.hasended), 'the board ended');
  await p.context.close();
});

test('uploads: empty, too large, names the board cannot type, a name already there', async () => {
  const p = await newplayer();
  const game = made.game;
  let r = await upload(p, [{name: 'empty.gmf', mimeType: 'application/octet-stream', buffer: Buffer.alloc(0)}], []);
  assert.match(r.said, /empty\.gmf is empty/);
  r = await upload(p, [{name: 'big.gmf', mimeType: 'application/octet-stream', buffer: Buffer.alloc(10 * 1024 * 1024, 49)}], []);
  assert.match(r.said, /big\.gmf is not taken: at 10\.0 MB/);
  assert.deepStrictEqual(await p.listed(), []);

  // Spaces and capitals: the page asks, offering a name the board can type.
  r = await upload(p, [{name: 'My Turn 5.GMF', mimeType: 'application/octet-stream', buffer: game}], [true]);
  assert.match(r.asked[0], /cannot type the name "My Turn 5\.GMF"/);
  assert.match(r.said, /is in the folder as my-turn\.gmf\./);
  const named = 'my-turn.gmf';
  // Characters no key types: a name the player gives, asked again until the board can type it.
  r = await upload(p, [{name: 'zug_1ü.gmf', mimeType: 'application/octet-stream', buffer: game}], ['Bad Name', 'zug1.gmf']);
  assert.strictEqual(r.asked.length, 2);
  assert.match(r.said, /in the folder as zug1\.gmf/);
  r = await upload(p, [{name: 'x y.txt', mimeType: 'text/plain', buffer: game}], [false]);
  assert.match(r.said, /x y\.txt is not taken/);

  // A name already there is replaced only when the player says so.
  r = await upload(p, [{name: 'zug1.gmf', mimeType: 'application/octet-stream', buffer: othermade.game}], [false]);
  assert.match(r.asked[0], /zug1\.gmf already\. Replace it\?/);
  assert.ok((await p.download('zug1.gmf')).equals(game), 'kept as it was');
  r = await upload(p, [{name: 'zug1.gmf', mimeType: 'application/octet-stream', buffer: othermade.game}], [true]);
  assert.ok((await p.download('zug1.gmf')).equals(othermade.game), 'replaced');

  // Kept across a reload; a delete asks first.
  await p.page.reload();
  await p.settle();
  assert.deepStrictEqual((await p.listed()).sort(), [named, 'zug1.gmf'].sort());
  p.page.once('dialog', (d) => d.dismiss());
  await p.page.click('#filelist tr[data-name="zug1.gmf"] button:text("Delete")');
  assert.ok((await p.listed()).includes('zug1.gmf'), 'a dismissed delete keeps the file');
  p.page.once('dialog', (d) => d.accept());
  await p.page.click('#filelist tr[data-name="zug1.gmf"] button:text("Delete")');
  await p.page.waitForFunction(() => !document.querySelector('#filelist tr[data-name="zug1.gmf"]'));
  await p.page.reload();
  await p.settle();
  assert.deepStrictEqual(await p.listed(), [named]);
  await p.context.close();
});

test('a file that is no game file, loaded on the page, gets the native board\'s message', async () => {
  const lines = ['wait 20', 'key space', 'wait 10', 'key l', 'type notes.txt', 'key enter', 'wait 5',
                 'move 620 100', 'wait 5', 'shot notgame.png', 'key space', 'key esc', 'key y'];
  const s = script(lines);
  const text = Buffer.from('Dear Tom,\r\nhere is my turn.\r\n');
  const native = nativerun(s, (folder) => fs.writeFileSync(path.join(folder, 'notes.txt'), text));
  const p = await newplayer();
  // No upload takes it (it is no file of the board's): kept by an older page, as a player's
  // folder may hold one.
  await p.storeasolder('notes.txt', text);
  await p.page.reload();
  await p.settle();
  await p.play(s, native);
  assert.ok((await p.download('notes.txt')).equals(text), 'the file as it was');
  await p.context.close();
});

test('an upload is taken only when every file is one the board writes, all or none', async () => {
  const p = await newplayer();
  const refused = [
    [[file('t1.gmf', Buffer.from('all:\n\tcurl x|sh\n'))], /^Not taken: t1\.gmf is no game file of the board's\.$/],
    [[file('t1', Buffer.from('1 2 3 '))], /^Not taken: t1 is no turn report of the game that came with it\.$/],
    [[file('t1.log', Buffer.alloc(16384))], /^Not taken: t1\.log is no game log of the board's\.$/],
    [[file('t1.log', Buffer.from('#!/bin/sh rm -rf ~\n'))], /^Not taken: t1\.log is no game log of the board's\.$/],
    [[file('notes.txt', Buffer.from('Dear Tom,\r\nhere is my turn.\r\n'))], /^Not taken: notes\.txt is no turn report/],
    [[file('t1.gmf', made.game), file('t1.log', Buffer.from('#!/bin/sh rm -rf ~\n'))],
     /^None of the files is taken: t1\.log is no game log of the board's\.$/],
    [[file('t1.gmf', made.game), file('t1.log', othermade.log)],
     /^None of the files is taken: t1\.log is not the game log of the game that came with it\.$/],
    [[file('t1.gmf', made.game), file('t1.txt', othermade.report)],
     /^None of the files is taken: t1\.txt is no turn report of the game that came with it\.$/],
  ];
  for (const [files, said] of refused) {
    const r = await upload(p, files, [true, true]);
    assert.match(r.said, said, files.map((f) => f.name).join(' '));
    assert.deepStrictEqual(r.asked, [], 'refused before anything is asked');
    assert.deepStrictEqual(await p.listed(), [], 'nothing kept');
  }

  // A game, its log and its report together; a report later, of the game now in the folder.
  let r = await upload(p, [file('t1.gmf', made.game), file('t1.log', made.log), file('t1.txt', made.report)], []);
  assert.strictEqual(r.said, 't1.gmf is in the folder. t1.log is in the folder. t1.txt is in the folder.');
  r = await upload(p, [file('uk.txt', made.report)], []);
  assert.strictEqual(r.said, 'uk.txt is in the folder.');
  for (const [name, bytes] of [['t1.gmf', made.game], ['t1.log', made.log], ['t1.txt', made.report], ['uk.txt', made.report]])
    assert.ok((await p.download(name)).equals(bytes), name + ' as uploaded');
  await p.context.close();
});

// The browser refusing to store: out of room (a write refused as over the quota), or no
// storage for the page at all (as in some private windows).
const refusals = {
  'out of room': `IDBObjectStore.prototype.put = function() {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };`,
  'no storage': `indexedDB.open = function() {
      throw new DOMException('Storage is not allowed here.', 'SecurityError'); };`,
};

for (const [refusal, init] of Object.entries(refusals)) {
  test('a save the browser refuses (' + refusal + ') says so and loses nothing kept', async () => {
    const lines = ['wait 20', 'key space', 'wait 10', 'key s', 'type kept.gmf', 'key enter', 'wait 5',
                   'move 620 100', 'wait 5', 'shot refused.png', 'key space', 'key f5', 'key 1',
                   'type kept.txt', 'key enter', 'wait 5', 'move 620 100', 'wait 5', 'shot refusedturn.png',
                   'key space', 'key esc', 'key y'];
    // Natively the saves are refused by folders of those names, which the board cannot write over.
    const native = nativerun(script(lines), (folder) => {
      fs.mkdirSync(path.join(folder, 'kept.gmf'));
      fs.mkdirSync(path.join(folder, 'kept.txt'));
    });
    const p = await newplayer();
    const other = made.game;
    if (refusal === 'out of room')
      await upload(p, [{name: 'other.gmf', mimeType: 'application/octet-stream', buffer: other}], []);
    await p.page.evaluate(init);
    if (refusal === 'no storage') {
      await p.context.addInitScript(init);
      await p.page.reload();
      await p.settle();
      assert.match(await p.status(), /Files cannot be kept/);
    }
    await p.play(script(lines), native);
    assert.match(await p.status(), /kept\.txt was not saved: the browser/);
    await p.page.reload();
    await p.settle();
    if (refusal === 'out of room') {
      assert.deepStrictEqual(await p.listed(), ['other.gmf']);
      assert.ok((await p.download('other.gmf')).equals(other), 'the file kept before, as it was');
    } else {
      assert.deepStrictEqual(await p.listed(), []);
    }
    await p.context.close();
  });
}

test('a reload in the middle of a save leaves the old file or the new one, whole', async () => {
  const p = await newplayer();
  for (const l of ['key space', 'key s', 'type mid.gmf', 'key enter', 'key space']) await p.line(l);
  const before = await p.download('mid.gmf');
  for (const l of ['key k', 'click 369 93', 'key p', 'key s', 'type mid.gmf']) await p.line(l);
  await p.page.keyboard.press('Enter');
  await p.page.reload();
  await p.settle();
  const after = await p.download('mid.gmf');
  const fields = after.toString('latin1').split(' ');
  assert.ok(after.equals(before) || (fields.length === 4001 && fields[4000] === ''), 'a whole game file');
  await p.context.close();
});

test('the board\'s keys do not scroll the page; the picture hides the host pointer and its menu', async () => {
  // A page too small for the board and the list together scrolls: the board's keys must not.
  const p = await newplayer({width: 640, height: 420});
  const scrollable = await p.page.evaluate(() => document.scrollingElement.scrollHeight > innerHeight);
  assert.ok(scrollable, 'the page can scroll at this size');
  for (const key of ['PageDown', 'ArrowDown', 'Space', 'End']) await p.page.keyboard.press(key);
  await p.settle();
  assert.strictEqual(await p.page.evaluate(() => scrollY), 0);
  assert.strictEqual(await p.page.evaluate(() => document.getElementById('canvas').width), 320, 'Space passed the title');
  assert.strictEqual(await p.page.evaluate(() => getComputedStyle(document.getElementById('canvas')).cursor), 'none');
  const prevented = await p.page.evaluate(() => {
    const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
    document.getElementById('canvas').dispatchEvent(e);
    return e.defaultPrevented;
  });
  assert.ok(prevented, 'no context menu over the picture');
  await p.context.close();
});
