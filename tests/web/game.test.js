// game.test.js: a whole game by links alone, as three players play it: two on phones' pages
// (Chromium's touch emulation, one browser profile each, the fingers alone, the share sheet the
// test's stand-in) and one on the desktop (kxplay for the board, kxturn to make and open the
// links). Each turn's link is the turn only and opens
// beside the turn before to the sender's game file, log and report byte for byte; the report
// is shown on the page; the page's clipboard holds the link it sent. Then an old link opened
// after newer turns is said and changes nothing, and a file a link replaces is found again.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync, spawnSync} = require('child_process');
const {sharedpage, nativerun, openplayer, catchshares} = require('./board');
const {fingers} = require('./fingers');
const {readshot} = require('./png');

const kxturn = path.join(path.dirname(process.env.KX_KXPLAY), 'kxturn');
const shared = sharedpage();

const phone = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true, deviceScaleFactor: 2};
// A point of the toolbar between the zoom and the credits buttons: a tap there closes a
// message (or the title page) and does nothing else.
const gap = [432, 185];

async function pageplayer() {
  const context = await shared.browser.newContext({...phone, acceptDownloads: true});
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: shared.server.url});
  await catchshares(context);
  const p = await openplayer(context);
  p.f = new fingers(p);
  await p.f.start();
  return p;
}

// The command bar's button of a key.
function bar(p, code) {
  return p.f.button(`#commands button[data-code="${code}"]`);
}

// A name given in the page's field, as a phone's keyboard gives it, then the field's Enter.
async function named(p, name) {
  await p.page.waitForSelector('#entry:not([hidden])');
  await p.page.keyboard.insertText(name);
  await p.f.button('#entryenter');
}

// A turn on the phone: the chosen piece placed where the turn's tap lands, saved as game, the
// nation's report written as report, each message closed with a tap beside it.
async function phoneturn(p, at, game, nation, report) {
  await p.page.evaluate(() => window.scrollTo(0, 0));   // the board in view again, as a thumb brings it
  await bar(p, 'KeyD');
  await p.f.tap(...at);
  await bar(p, 'KeyP');
  await bar(p, 'KeyS');
  await named(p, game);
  await p.f.tap(...gap);
  await bar(p, 'F5');
  await bar(p, 'Digit' + nation);
  await named(p, report);
  await p.f.tap(...gap);
}

function linkin(text) {
  const m = /(http\S*#kx\d\.[A-Za-z0-9_-]+)/.exec(text);
  assert.ok(m, 'a link in: ' + text);
  return m[1];
}

// The desktop player's folder: the data set, as the board is installed beside it.
function desktopfolder() {
  const f = fs.mkdtempSync(path.join(os.tmpdir(), 'kxgame-desk-'));
  for (const name of fs.readdirSync(process.env.KX_DATA_DIR)) fs.copyFileSync(path.join(process.env.KX_DATA_DIR, name), path.join(f, name));
  return f;
}

function desktop(folder, lines) {
  fs.writeFileSync(path.join(folder, 'play.kxp'), lines.join('\n') + '\n');
  const run = spawnSync(process.env.KX_KXPLAY, ['play.kxp'], {cwd: folder, encoding: 'utf8'});
  assert.strictEqual(run.status, 0, 'kxplay: ' + run.stderr);
}

function turnlink(folder, game, report) {
  return execFileSync(kxturn, ['link', game, report], {cwd: folder, env: {...process.env, KXBOARD_PAGE: shared.server.url}})
      .toString().trim();
}

// A turn on the desktop: the chosen piece placed where the turn's click lands (D, place mode),
// saved as game, the nation's report written as report.
function turnlines(click, game, nation, report) {
  return ['key d', 'click ' + click, 'key p', 'key s', 'type ' + game, 'key enter', 'key space',
          'key f5', 'key ' + nation, 'type ' + report, 'key enter', 'key space'];
}

// What a page shows of a text file of its folder, tapped: the board's lines as written.
async function shown(p, name) {
  await p.page.tap(`#filelist tr[data-name="${name}"] .name`);
  await p.page.waitForSelector('#viewpanel:not([hidden])');
  assert.strictEqual(await p.page.textContent('#viewname'), name);
  const text = await p.page.textContent('#viewtext');
  await p.page.tap('#viewclose');
  await p.page.evaluate(() => window.scrollTo(0, 0));
  return text;
}

// A file of the page's folder as the board reads it (a browser lets a page download only a
// few files in a row).
async function infolder(p, name) {
  return Buffer.from(await p.page.evaluate((n) => Array.from(kx.instance.FS.readFile('/board/' + n)), name));
}

// The message box's rows of the canvas against the native shot's, the name bar and the toolbar
// (where the pointers differ) left out.
async function samebox(p, shotfile) {
  await p.settle();
  const want = readshot(fs.readFileSync(shotfile));
  const got = await p.canvas();
  const row = want.width * 4;
  assert.ok(got.rgba.subarray(30 * row, 170 * row).equals(want.rgba.subarray(30 * row, 170 * row)),
            'the page says what native kxplay says (' + shotfile + ')');
}

test('a game of six turns between two pages and the desktop by links alone', async () => {
  const ann = await pageplayer(), bob = await pageplayer();   // the pages
  const desk = desktopfolder();                                  // the desktop player
  const sent = [];                                               // each turn: {link, game, log, report, files}
  const taps = [[300, 100], [310, 72], [420, 60], [200, 120], [544, 35], [540, 164]];

  // The sender on a page: the turn played and sent, the share sheet and the clipboard checked.
  async function pageturn(p, n, nation) {
    const game = 't' + n + '.gmf', log = 't' + n + '.log', report = 'r' + n + '.txt';
    await phoneturn(p, taps[n - 1], game, nation, report);
    await p.page.evaluate(() => navigator.clipboard.writeText('no link of this turn'));
    await p.f.button('#send');
    await p.page.waitForFunction(() => window.kxshared.length === 1);
    const share = (await p.page.evaluate(() => window.kxshared))[0];
    assert.strictEqual(share.title, 'kxboard: ' + game);
    assert.deepStrictEqual(share.files.map((f) => f.name), [game, log, report]);
    const link = linkin(share.text);
    assert.strictEqual(await p.page.evaluate(() => navigator.clipboard.readText()), link, 'the clipboard has the link');
    const files = {};
    for (const f of share.files) files[f.name] = Buffer.from(f.bytes);
    for (const name of [game, log, report]) assert.ok((await infolder(p, name)).equals(files[name]), name + ' as shared');
    assert.match(share.text, new RegExp('The board of this turn, to open on the page:\\n' + link.replace(/[.?]/g, '\\$&') + '\\n'));
    sent.push({link, game, log, report, files});
  }

  // The receiver on a page: the link opened, said over the title page, the turn's files made
  // as the sender's and the report shown.
  async function pageopens(p, t) {
    await p.open(t.link);
    await p.f.tap(...gap);             // the title page, with the turn said over it
    await bar(p, 'KeyN');              // the files that came; W not asked for
    for (const name of [t.game, t.log, t.report]) assert.ok((await infolder(p, name)).equals(t.files[name]), name + ' byte for byte');
    assert.strictEqual(await shown(p, t.report), t.files[t.report].toString('latin1').replace(/\r\n/g, '\n').replace(/\n$/, ''));
    assert.strictEqual(await p.page.title(), 'kxboard \u2014 ' + t.game);
  }

  function desktopopens(t) {
    const before = fs.readdirSync(desk);
    execFileSync(kxturn, ['open', t.link], {cwd: desk, stdio: ['ignore', 'pipe', 'pipe']});
    for (const name of [t.game, t.log, t.report]) assert.ok(fs.readFileSync(path.join(desk, name)).equals(t.files[name]), name + ' byte for byte');
    assert.deepStrictEqual(fs.readdirSync(desk).sort(), [...before, t.game, t.log, t.report].sort());
  }

  function desktopturn(n, nation) {
    const game = 't' + n + '.gmf', log = 't' + n + '.log', report = 'r' + n + '.txt';
    desktop(desk, ['key space', 'key l', 'type ' + sent[n - 2].game, 'key enter', 'key space',
                   ...turnlines(taps[n - 1].join(' '), game, nation, report), 'key esc', 'key y']);
    const link = turnlink(desk, game, report);
    const files = {};
    for (const name of [game, log, report]) files[name] = fs.readFileSync(path.join(desk, name));
    sent.push({link, game, log, report, files});
  }

  // Each turn goes to both other players.
  await ann.open(shared.server.url);
  await ann.f.tap(...gap);
  await pageturn(ann, 1, 2);
  await pageopens(bob, sent[0]);
  desktopopens(sent[0]);
  await pageturn(bob, 2, 3);
  await pageopens(ann, sent[1]);
  desktopopens(sent[1]);
  desktopturn(3, 1);
  await pageopens(bob, sent[2]);
  await pageopens(ann, sent[2]);
  await pageturn(ann, 4, 2);
  await pageopens(bob, sent[3]);
  desktopopens(sent[3]);
  await pageturn(bob, 5, 3);
  desktopopens(sent[4]);
  await pageopens(ann, sent[4]);
  // Ann plays ahead on a board of her own (a piece placed) and saves it under the name the
  // sixth turn will have.
  await bar(ann, 'KeyD');
  await ann.f.tap(100, 150);
  await bar(ann, 'KeyP');
  await bar(ann, 'KeyS');
  await named(ann, 't6.gmf');
  await ann.f.tap(...gap);
  const annst6 = await infolder(ann, 't6.gmf');
  desktopturn(6, 1);
  await pageopens(bob, sent[5]);

  sent.forEach((t, i) => {
    assert.ok(t.link.includes('#kx2.'), 'a turn link');
    assert.ok(t.link.length <= 2000, t.game + "'s link is " + t.link.length + ' characters');
    if (i > 0) assert.ok(!t.files[t.game].equals(sent[i - 1].files[sent[i - 1].game]), t.game + ' is a turn of its own');
  });

  // Ann opens the sixth turn over her own t6.gmf: hers is kept under a name the board says, and
  // found there again byte for byte.
  await ann.open(sent[5].link);
  await ann.f.tap(...gap);
  await bar(ann, 'KeyY');              // replace with the link's, keeping hers
  await bar(ann, 'KeyN');
  assert.ok((await infolder(ann, 'r6.txt')).equals(sent[5].files['r6.txt']), 'the report came too');
  assert.ok((await infolder(ann, 't6.gmf')).equals(sent[5].files['t6.gmf']));
  assert.ok((await ann.listed()).includes('t6-old.gmf'), 'listed among her files');
  assert.ok((await infolder(ann, 't6-old.gmf')).equals(annst6), 'her own t6.gmf is kept as t6-old.gmf');

  // The first turn's link after the newer turns: said, asked, and nothing changed. On the desktop
  // kxturn says it and writes nothing; on Bob's page the board says what native kxplay says for
  // the same folder, and N changes nothing.
  const before = fs.readdirSync(desk).sort();
  const old = spawnSync(kxturn, ['open', sent[0].link], {cwd: desk, encoding: 'utf8', input: ''});
  assert.match(old.stderr, /t1\.gmf is older than t\d\.gmf here, whose game log follows from it/);
  assert.deepStrictEqual(fs.readdirSync(desk).sort(), before);

  const bobs = await bob.listed();
  const lines = ['link ' + sent[0].link, 'wait 20', 'key space', 'wait 10', 'move 10 190', 'wait 5', 'shot old.png', 'key n',
                 'wait 10', 'shot nothing.png', 'key space', 'key esc', 'key y'];
  const script = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kxgame-script-')), 'play.kxp');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const bobfiles = {};
  for (const name of bobs) bobfiles[name] = await infolder(bob, name);
  const native = nativerun(script, (f) => { for (const name of bobs) fs.writeFileSync(path.join(f, name), bobfiles[name]); });
  await bob.page.goto(sent[0].link);
  await bob.settle();
  await bob.f.tap(...gap);
  await samebox(bob, path.join(native, 'old.png'));
  await bar(bob, 'KeyN');
  await samebox(bob, path.join(native, 'nothing.png'));
  assert.deepStrictEqual(await bob.listed(), bobs);
  for (const name of bobs) assert.ok((await infolder(bob, name)).equals(bobfiles[name]), name + ' as it was');

  await ann.page.context().close();
  await bob.page.context().close();
});
