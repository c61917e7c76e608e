// touch.test.js: a turn played on a phone's screen (Chromium's touch emulation, 390 x 844) with
// the fingers alone: taps on the board's toolbar and map, a drag, a pinch, a two-finger pan, the
// command bar, names typed in the page's text field and a game file tapped in its list. It must
// leave the game files and the turn report that native kxplay leaves for the same actions.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {sharedpage, nativerun, openplayer} = require('./board');
const {fingers} = require('./fingers');

const shared = sharedpage();

const phone = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true, deviceScaleFactor: 2};

// A point of the toolbar between the zoom and the credits buttons: a tap there closes a
// message and does nothing else.
const gap = [432, 185];

// A step of the turn: the lines native kxplay plays for it, and what the fingers do.
const tap = (x, y) => ({native: [`click ${x} ${y}`, 'wait 10'], touch: (f) => f.tap(x, y)});
const bar = (code, native) => ({native: [native, 'wait 5'], touch: (f) => f.button(`#commands button[data-code="${code}"]`)});
// A name typed in the page's field as a phone's keyboard gives it (the text, no keys), each
// of the pieces in turn, a number of them rubbed out with the keyboard's Backspace; then the
// field's Enter.
const name = (...pieces) => ({
  native: pieces.map((t) => (typeof t === 'number' ? Array(t).fill('key backspace').join('\n') : `type ${t}`))
              .concat(['key enter', 'wait 5']),
  touch: async (f) => {
    await f.page.waitForSelector('#entry:not([hidden])');
    for (const t of pieces) {
      if (typeof t === 'number') for (let i = 0; i < t; i++) await f.page.keyboard.press('Backspace');
      else await f.page.keyboard.insertText(t);
    }
    await f.button('#entryenter');
  },
});
const pick = (file) => ({
  native: [`type ${file}`, 'key enter', 'wait 5'],
  touch: (f) => f.button(`#entryfiles button[data-name="${file}"]`),
});
// Esc on a name to write: no files to pick there; the field goes with the prompt.
const cancel = {
  native: ['key esc', 'wait 5'],
  touch: async (f) => {
    await f.page.waitForSelector('#entry:not([hidden])');
    assert.strictEqual(await f.page.$$eval('#entryfiles button', (b) => b.length), 0, 'no files to pick for a save');
    await f.button('#entryesc');
    assert.ok(await f.page.isHidden('#entry'), 'the field has gone');
  },
};

test('a turn played with the fingers alone leaves the native board\'s files', async () => {
  const context = await shared.browser.newContext({...phone, acceptDownloads: true});
  const p = await openplayer(context, shared.server.url);
  const page = p.page;
  const f = new fingers(p);
  await f.start();
  assert.ok(await page.isVisible('#commands'), 'the command bar shows on a phone');
  const sizes = await page.$$eval('#commands button', (bs) => bs.map((b) => [b.offsetWidth, b.offsetHeight]));
  assert.ok(sizes.every(([w, h]) => w >= 40 && h >= 40), 'its buttons are at least 40 CSS pixels: ' + JSON.stringify(sizes));

  const r = await page.evaluate(() => { const b = document.getElementById('canvas').getBoundingClientRect(); return [b.width, b.height]; });
  // The units of the mouse driver that a two-finger pan of (dx, dy) CSS pixels gives the board.
  const units = (d, size, range) => Math.trunc(Math.round(d * 16) * range / Math.round(size * 16));
  const pan = [-80, -48];

  const steps = [
    {native: ['wait 20'], touch: async () => {}},
    tap(...gap),                                  // past the title
    tap(188, 185), tap(369, 93),                  // UK infantry from the toolbar, placed
    tap(168, 185), tap(208, 185), tap(410, 70),   // the next nation, its armor, placed
    tap(56, 190),                                 // move mode
    {native: ['move 410 70', 'down', 'wait 5', 'move 440 120', 'wait 5', 'up', 'wait 10'],
     touch: (f) => f.drag([410, 70], [440, 120])},
    tap(20, 190), tap(369, 93), tap(56, 190),     // delete mode: the infantry gone; move mode
    {native: ['move 400 100', 'wait 5', 'wheel 1', 'wait 5'],
     touch: (f) => f.twofingers(400, 100, 60, 1.25 * 1.04, 0, 0)},      // a pinch: one step in
    {native: [`pan ${units(pan[0], r[0], 640)} ${units(pan[1], r[1], 200)}`, 'wait 5'],
     touch: (f) => f.twofingers(300, 120, 80, 1, pan[0], pan[1])},      // two fingers pan
    bar('ArrowRight', 'key right'), bar('ArrowDown', 'key down'),
    bar('KeyM', 'key m'), bar('F4', 'key f4'), tap(...gap),   // the income box, closed
    tap(576, 190), cancel,                        // a save from the toolbar, given up
    tap(576, 190), name('turn.gmf'), tap(...gap), // and made
    tap(136, 190), bar('Digit2', 'key 2'),        // the turn report: Germany
    name('gee', 1, '.txt'), tap(...gap),
    bar('KeyW', 'key w'), pick('atstart.gmf'),    // the changes since the opening, and off
    bar('KeyW', 'key w'),
    tap(536, 190), pick('turn.gmf'), tap(...gap), // loaded from the list
    bar('Comma', 'key ,'), bar('Period', 'key .'),  // W's steps through the saves (none yet)
    bar('KeyZ+4', 'key 0x2c 0x1a'), bar('KeyY+4', 'key 0x15 0x19'),   // the load undone, redone
    tap(576, 190), name('again.gmf'), tap(...gap),
    tap(616, 190), bar('KeyY', 'key y'),          // the quit button; Y at the question
  ];

  const lines = [].concat(...steps.map((s) => s.native));
  const script = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kxweb-touch-')), 'play.kxp');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const native = nativerun(script);

  // KX_TOUCH_SHOTS=DIR keeps a screenshot of the phone after each step, to look at.
  for (const [i, s] of steps.entries()) {
    try {
      await s.touch(f);
    } catch (e) {
      const shot = path.join(os.tmpdir(), 'kxweb-touch-failed.png');
      await page.screenshot({path: shot});
      throw new Error(`step ${i} (natively: ${s.native.join(', ')}): ${e.message}; the phone then: ${shot}`);
    }
    if (process.env.KX_TOUCH_SHOTS)
      await page.screenshot({path: path.join(process.env.KX_TOUCH_SHOTS, `step${String(i).padStart(2, '0')}.png`)});
  }
  const sent = await f.sent();
  assert.strictEqual(sent.notches, 1, 'the pinch was one step of the wheel');
  assert.deepStrictEqual(sent.pan, pan, 'the pan went as far as the fingers');

  await page.waitForFunction(() => window.kx && kx.page.hasended);
  for (const file of ['turn.gmf', 'ge.txt', 'again.gmf'])
    assert.ok((await p.download(file)).equals(fs.readFileSync(path.join(native, file))), file + ' as native');
  await context.close();
});
