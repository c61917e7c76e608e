// link.test.js: a turn in one link both ways: a link kxturn link makes opens on the page to
// the same game file and game log byte for byte, and the link the page sends (by the share
// sheet, here the test's own stand-in, or copied) gives kxturn open the same bytes; a damaged
// link is refused as the native board refuses it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {sharedpage, nativerun, openplayer, catchshares} = require('./board');

const kxturn = path.join(path.dirname(process.env.KX_KXPLAY), 'kxturn');
const shared = sharedpage();

function folder() {
  const f = fs.mkdtempSync(path.join(os.tmpdir(), 'kxlink-'));
  fs.copyFileSync(path.join(process.env.KX_DATA_DIR, 'kxbord2.pcx'), path.join(f, 'kxbord2.pcx'));
  return f;
}

// The opening with one more piece: the other player's turn.
function theirgame() {
  const n = fs.readFileSync(path.join(process.env.KX_DATA_DIR, 'atstart.gmf'), 'utf8').trim().split(/\s+/);
  [n[171], n[1171], n[2171], n[3171]] = ['9', '79', '81', '1'];
  return Buffer.from(n.join(' ') + ' ');
}

async function newplayer(url, share, reads = true) {
  const context = await shared.browser.newContext({viewport: {width: 1200, height: 700}, acceptDownloads: true});
  await context.grantPermissions(reads ? ['clipboard-read', 'clipboard-write'] : ['clipboard-write'], {origin: shared.server.url});
  await catchshares(context, share);
  return openplayer(context, url);
}

function linkin(text) {
  const m = /(http\S*#kx2\.[A-Za-z0-9_-]+)/.exec(text);
  assert.ok(m, 'a link in: ' + text);
  return m[1];
}

// Their turn as the native board leaves it: t1.gmf loaded, saved as t2.gmf with its game log.
function theirturn() {
  const lines = ['wait 20', 'key space', 'wait 10', 'key l', 'type t1.gmf', 'key enter', 'key space',
                 'key s', 'type t2.gmf', 'key enter', 'key space', 'key esc', 'key y'];
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kxlink-script-')), 'play.kxp');
  fs.writeFileSync(file, lines.join('\n') + '\n');
  return nativerun(file, (f) => fs.writeFileSync(path.join(f, 't1.gmf'), theirgame()));
}

// A folder of their own holding game (their game by default) as name.
function sentfolder(name = 't2.gmf', game = theirgame()) {
  const here = folder();
  fs.writeFileSync(path.join(here, name), game);
  return here;
}

// The link kxturn makes in folder here (kxturn link ARGS ...), to this page; with quiet, what
// kxturn warns of is not shown.
function kxturnlink(here, args, quiet = false) {
  const options = {cwd: here, env: {...process.env, KXBOARD_PAGE: shared.server.url}};
  if (quiet) options.stdio = ['ignore', 'pipe', 'ignore'];
  return execFileSync(kxturn, ['link', ...args], options).toString().trim();
}

test('a link from kxturn opens on the page, and the page sends it back to kxturn open', async () => {
  const here = theirturn();
  const game = fs.readFileSync(path.join(here, 't2.gmf')), log = fs.readFileSync(path.join(here, 't2.log'));
  // The whole game: this page has none of it yet.
  const link = kxturnlink(here, ['--whole', 't2.gmf']);
  assert.ok(link.startsWith(shared.server.url + '#kx2.'), link);

  const p = await newplayer(link, true);
  assert.strictEqual(await p.page.evaluate(() => location.hash), '', 'the address is put back without the link');
  await p.line('key space');           // the title page; then the game that came in the link
  await p.line('key space');
  assert.ok((await p.download('t2.gmf')).equals(game), 'the page\'s folder has the game byte for byte');
  assert.ok((await p.download('t2.log')).equals(log), 'and its game log');
  assert.strictEqual(await p.page.title(), 'kxboard \u2014 t2.gmf');

  // Sent from the page: the share sheet has the game file, its log and the link at the page's
  // address.
  await p.page.click('#send');
  await p.page.waitForFunction(() => window.kxshared.length === 1);
  const sent = (await p.page.evaluate(() => window.kxshared))[0];
  assert.strictEqual(sent.title, 'kxboard: t2.gmf');
  assert.deepStrictEqual(sent.files.map((f) => f.name), ['t2.gmf', 't2.log']);
  assert.ok(Buffer.from(sent.files[0].bytes).equals(game));
  assert.ok(Buffer.from(sent.files[1].bytes).equals(log));
  const back = folder();
  execFileSync(kxturn, ['open', linkin(sent.text)], {cwd: back});
  assert.ok(fs.readFileSync(path.join(back, 't2.gmf')).equals(game), 'kxturn open gives the same bytes');
  assert.ok(fs.readFileSync(path.join(back, 't2.log')).equals(log));
  await p.page.context().close();
});

test('without a share sheet the link is copied and the text shown; a damaged link changes nothing', async () => {
  const here = sentfolder();
  const link = kxturnlink(here, ['t2.gmf']);
  const p = await newplayer(link, false);
  await p.line('key space');
  await p.line('key space');
  await p.line('key t');
  await p.page.waitForSelector('#sendpanel:not([hidden])');
  assert.match(await p.page.textContent('#sendsaid'), /The link of this turn is copied/);
  const copied = await p.page.evaluate(() => navigator.clipboard.readText());
  assert.strictEqual(linkin(await p.page.inputValue('#sendtext')), copied);
  const back = folder();
  execFileSync(kxturn, ['open', copied], {cwd: back});
  assert.ok(fs.readFileSync(path.join(back, 't2.gmf')).equals(theirgame()));

  // A cut link, opened in the same browser: the native board's refusal, the folder as it was.
  const cut = link.slice(0, -5);
  const lines = ['wait 20', 'key space', 'wait 10', 'move 620 100', 'wait 5', 'shot cut.png'];
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kxlink-script-')), 'play.kxp');
  fs.writeFileSync(file, ['link ' + cut, ...lines, 'key space', 'key esc', 'key y'].join('\n') + '\n');
  const native = nativerun(file);
  const before = await p.listed();
  await p.page.goto(cut);
  await p.settle();
  for (const l of lines) await p.line(l, native);
  await p.line('key space');
  assert.deepStrictEqual(await p.listed(), before);
  assert.strictEqual(await p.page.title(), 'kxboard', 'no game loaded');
  await p.page.context().close();
});

// A board of 600 pieces at places all over the map: its whole link is longer than 2,000.
function largegame() {
  const n = fs.readFileSync(path.join(process.env.KX_DATA_DIR, 'atstart.gmf'), 'utf8').trim().split(/\s+/);
  let seed = 7;
  const next = (m) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % m; };
  for (let s = 171; s < 771; s++) [n[s], n[1000 + s], n[2000 + s], n[3000 + s]] = [String(1 + next(9)), String(next(300)), String(next(160)), '1'];
  return Buffer.from(n.join(' ') + ' ');
}

const earlier = 'https://example.org/#kx2.an-earlier-turn';

test('every send puts its own link on the clipboard or says the clipboard kept what it had', async () => {
  const here = sentfolder();
  const link = kxturnlink(here, ['t2.gmf']);
  const p = await newplayer(link, false);
  await p.page.evaluate((e) => navigator.clipboard.writeText(e), earlier);
  await p.line('key space');
  await p.line('key space');
  await p.line('key t');
  await p.page.waitForSelector('#sendpanel:not([hidden])');
  const copied = await p.page.evaluate(() => navigator.clipboard.readText());
  assert.strictEqual(copied, linkin(await p.page.inputValue('#sendtext')));
  assert.notStrictEqual(copied, earlier);
  assert.ok(copied.startsWith(shared.server.url + '#kx2.'), 'at the page\'s own address: ' + copied);

  // The board changed since: the panel and its link go, as they are no longer the board's.
  await p.line('key d');
  await p.line('click 300 100');
  await p.page.waitForSelector('#sendpanel', {state: 'hidden'});

  // Saved and sent again where the browser refuses the clipboard: said, with the link to copy.
  await p.line('key s');
  await p.line('type t3.gmf');
  await p.line('key enter');
  await p.line('key space');
  await p.page.evaluate(() => { navigator.clipboard.writeText = () => Promise.reject(new DOMException('no', 'NotAllowedError')); });
  await p.line('key t');
  await p.page.waitForSelector('#sendpanel:not([hidden])');
  assert.match(await p.page.textContent('#sendsaid'),
               /^The clipboard could not be given this turn's link \(it holds what it held before\)\. Copy the link below into your mail\./);
  const text = await p.page.inputValue('#sendtext');
  assert.notStrictEqual(linkin(text), copied, 'the new turn\'s link');
  assert.match(text, /The board of this turn, to open on the page:\n/);
  await p.page.context().close();
});

test('a link too long for every mail program is given all the same, with a warning, to the share sheet too', async () => {
  const here = sentfolder('big.gmf', largegame());
  const link = kxturnlink(here, ['--whole', 'big.gmf'], true);
  assert.ok(link.length > 2000, 'a long link: ' + link.length);
  for (const share of [false, true]) {
    const p = await newplayer(link, share);
    await p.page.evaluate((e) => navigator.clipboard.writeText(e), earlier);
    await p.line('key space');
    await p.line('key space');
    await p.line('key t');
    let text;
    if (share) {
      await p.page.waitForFunction(() => window.kxshared.length === 1);
      text = (await p.page.evaluate(() => window.kxshared))[0].text;
    } else {
      await p.page.waitForSelector('#sendpanel:not([hidden])');
      const said = await p.page.textContent('#sendsaid');
      assert.match(said, /The link of this turn is copied: paste it into your mail\. It is \d+ characters long, which a mail program may break: attach big\.gmf from Your files too\./);
      text = await p.page.inputValue('#sendtext');
    }
    assert.match(text, /The board of this turn is too large for a link \(\d+ characters\): open the attached big\.gmf/);
    assert.match(text, /Its link all the same \(a mail program may break a link this long\):\nhttp/);
    const copied = await p.page.evaluate(() => navigator.clipboard.readText());
    assert.strictEqual(copied, linkin(text));
    const back = folder();
    execFileSync(kxturn, ['open', copied], {cwd: back});
    assert.ok(fs.readFileSync(path.join(back, 'big.gmf')).equals(largegame()), 'the link holds the game');
    await p.page.context().close();
  }
});

test('Ctrl+V opens a link copied from a mail, whatever text came with it', async () => {
  const here = sentfolder();
  const link = kxturnlink(here, ['--whole', 't2.gmf']);
  // Where the browser lets the page read the clipboard, and where it does not: the paste event
  // of the same Ctrl+V brings the text.
  for (const reads of [true, false]) {
    const p = await newplayer(shared.server.url, false, reads);
    await p.line('key space');
    const mail = 'Hi,\n> my turn: ' + link.slice(0, 70) + '=\n> ' + link.slice(70) + '.\n> Ann';
    await p.page.evaluate((text) => navigator.clipboard.writeText(text), mail);
    assert.strictEqual(await p.page.evaluate(() => navigator.clipboard.readText().then(() => true, () => false)), reads);
    await p.page.keyboard.press('Control+V');
    await p.settle();
    await p.line('key space');
    assert.ok((await p.download('t2.gmf')).equals(theirgame()), 'the game of the link is in the folder');
    assert.strictEqual(await p.page.title(), 'kxboard \u2014 t2.gmf');
    await p.page.context().close();
  }
});

test('an older link opened after newer turns asks, and the replaced game is kept in the folder', async () => {
  const here = sentfolder();
  const link = kxturnlink(here, ['--whole', 't2.gmf']);
  const p = await newplayer(link, false);
  await p.line('key space');
  await p.line('key space');
  // The player goes on and saves over t2.gmf: that t2.gmf's log follows from the link's.
  for (const l of ['key d', 'click 300 100', 'key s', 'type t2.gmf', 'key enter', 'key space']) await p.line(l);
  const newer = await p.download('t2.gmf');
  assert.ok(!newer.equals(theirgame()));
  await p.page.goto(link);
  await p.settle();
  await p.line('key space');
  await p.line('key y');
  await p.line('key space');
  assert.ok((await p.listed()).includes('t2-old.gmf'), 'the replaced game is in the list: ' + (await p.listed()));
  assert.ok((await p.download('t2-old.gmf')).equals(newer), 'kept byte for byte');
  assert.ok((await p.download('t2.gmf')).equals(theirgame()), 'the link\'s game in its place');
  await p.page.context().close();
});
