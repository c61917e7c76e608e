// phone.test.js: a whole turn on a phone's screen, upright (390 x 844) and held across
// (844 x 390), with the page's finger-sized buttons and the map alone: pieces chosen in the
// picker and placed, a piece wholly under two others picked from the row of the pieces under
// the finger and moved, one deleted from the stack, a placement on a border line refused in
// words, the turn report, the save and the send; W's changes in words, as kxturn changes words
// them, each line bringing its change into view; the quit with Y lit. Its files must be byte
// for byte those native kxplay leaves for the same choices.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {sharedpage, nativerun, openplayer, script} = require('./board');
const {fingers} = require('./fingers');

const shared = sharedpage();
const upright = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true, deviceScaleFactor: 2};
const across = {viewport: {width: 844, height: 390}, hasTouch: true, isMobile: true, deviceScaleFactor: 2};

// Every command a turn needs, by the name a screen reader says (and a test finds it by).
const commands = [
  'P: move mode, a piece picked up and put down elsewhere', 'K: delete mode, a piece taken off the board',
  'D: place mode, the piece chosen put down', 'The nation and the piece to place', '=: zoom in', '-: zoom out',
  'Ctrl+Z: undo', 'Ctrl+Y: redo', 'W: what changed since an earlier game file; again: off',
  ', (comma): W\'s marks a step back through the saves', '. (full stop): W\'s marks a step forth through the saves',
  'L: load a game', 'S: save the game', 'F5: write the turn report', 'Send this turn',
  'Y: yes, to the board\'s questions', 'N: no, to the board\'s questions', 'H: the help pages', 'Q: quit the board',
];

// A point of the toolbar between the zoom and the credits buttons: a tap there closes a
// message and does nothing else.
const gap = [432, 185];
const stackpoint = [369, 93];          // Germany (92, 46) at the start-up magnification
const finland = [345, 38];             // (86, 19)
const border = [409, 97];              // (102, 48), a border line

async function big(page, name) {
  const b = page.getByRole('button', {name, exact: true});
  await b.scrollIntoViewIfNeeded();
  assert.ok(await b.isVisible(), name + ' shows');
  const box = await b.boundingBox();
  assert.ok(box.width >= 44 && box.height >= 44, `${name}: ${box.width} x ${box.height} CSS pixels`);
  return b;
}

async function press(f, name) {
  await (await big(f.page, name)).tap();
  await f.p.settle();
}

// A name typed in the page's field as a phone's keyboard gives it, then the field's Enter.
async function typed(f, text) {
  await f.page.waitForSelector('#entry:not([hidden])');
  assert.ok(await f.page.locator('#entry').evaluate((el) => {
    const r = el.getBoundingClientRect();
    return r.top >= 0 && r.bottom <= innerHeight;
  }), 'the name field is in view');
  await f.page.keyboard.insertText(text);
  await press(f, 'Enter');
}

// The slots of the pieces the map shows now, found under points 4 picture pixels apart.
function inview(page) {
  return page.evaluate(() => {
    const r = kx.page.canvasrect(), w = Math.round(r.width * 16), h = Math.round(r.height * 16), seen = new Set();
    for (let y = 0; y < 180; y += 4) {
      for (let x = 0; x < 320; x += 4) {
        for (const f of kx.board.piecesunder(Math.round((x + 0.5) * w / 320), Math.round((y + 0.5) * h / 200), w, h))
          seen.add(f.slot);
      }
    }
    return [...seen];
  });
}

// The line the page says beside the board, as the board says it over the map.
async function said(page, line) {
  try {
    await page.waitForFunction((l) => document.getElementById('said').textContent === l, line, {timeout: 3000});
  } catch (e) {
    assert.strictEqual(await page.textContent('#said'), line);
  }
}

async function turn(viewport, label) {
  const context = await shared.browser.newContext({...viewport, acceptDownloads: true});
  const p = await openplayer(context, shared.server.url);
  const page = p.page;
  const f = new fingers(p);
  await f.start();
  const shots = process.env.KX_PHONE_SHOTS;
  const shot = async (name) => {
    if (shots) await page.screenshot({path: path.join(shots, `${label}-${name}.png`)});
  };
  const native = ['wait 20'];          // the same turn for native kxplay, as it goes

  for (const name of commands) await big(page, name);
  await f.tap(...gap);
  native.push(`click ${gap.join(' ')}`, 'wait 10');
  await shot('map');

  // Germany's infantry, armor and fighter from the picker, one on another.
  for (const piece of ['infantry', 'armor', 'fighter']) {
    await press(f, 'The nation and the piece to place');
    await press(f, 'Germany\'s pieces');
    if (piece === 'infantry') await shot('picker');
    const b = await big(page, 'Place Germany ' + piece);
    const type = await b.getAttribute('data-type');
    await b.tap();
    await p.settle();
    assert.ok(await page.isHidden('#picker'), 'the picker closes once a piece is chosen');
    await f.tap(...stackpoint);
    native.push(`choose type ${type}`, 'wait 5', `click ${stackpoint.join(' ')}`, 'wait 10');
  }

  // Move mode: a tap on the stack asks which piece; the infantry under the other two goes to
  // Finland with the next tap.
  await press(f, 'P: move mode, a piece picked up and put down elsewhere');
  native.push('key p', 'wait 5');
  await f.tap(...stackpoint);
  const row = await page.$$eval('#stackpieces button', (bs) => bs.map((b) => b.getAttribute('aria-label')));
  assert.deepStrictEqual(row.slice(0, 3), ['Pick up Germany fighter', 'Pick up Germany armor', 'Pick up Germany infantry'],
                         'the pieces under the finger, the topmost first');
  await shot('stack');
  const infantry = page.getByRole('button', {name: 'Pick up Germany infantry', exact: true}).first();
  const carried = await infantry.getAttribute('data-slot');
  await big(page, 'Pick up Germany infantry');
  await infantry.tap();
  await p.settle();
  await f.tap(...finland);
  native.push(`choose piece ${carried}`, `move ${stackpoint.join(' ')}`, 'down', 'wait 5', `move ${finland.join(' ')}`,
              'wait 5', 'up', 'wait 10');
  assert.ok(await page.isHidden('#stack'), 'the row goes once the piece is down');

  // Delete mode: the armor from under the fighter.
  await press(f, 'K: delete mode, a piece taken off the board');
  native.push('key k', 'wait 5');
  await f.tap(...stackpoint);
  const armor = page.getByRole('button', {name: 'Delete Germany armor', exact: true}).first();
  const deleted = await armor.getAttribute('data-slot');
  await armor.tap();
  await p.settle();
  native.push(`choose piece ${deleted}`, `click ${stackpoint.join(' ')}`, 'wait 10');

  // Place mode: the fighter chosen last; on a border line it is refused, and said.
  await press(f, 'D: place mode, the piece chosen put down');
  await f.tap(...border);
  native.push('key d', 'wait 5', `click ${border.join(' ')}`, 'wait 10');
  await said(page, 'A piece cannot stand on a border line.');
  await shot('refused');
  const [w, h] = await page.evaluate(() => [kx.page.canvasrect().width, kx.page.canvasrect().height]);
  assert.ok(w > 0 && h > 0);

  // A send before the save is refused, and S lit while the board says so.
  await press(f, 'Send this turn');
  await page.waitForFunction(() => document.querySelector('#commands button.wanted'), null, {timeout: 3000});
  assert.deepStrictEqual(await page.$$eval('#commands button.wanted', (bs) => bs.map((b) => b.textContent)), ['Ssave']);
  await f.tap(...gap);
  native.push('key t', 'wait 5', `click ${gap.join(' ')}`, 'wait 10');

  // The turn report for Germany, the save, the send.
  await press(f, 'F5: write the turn report');
  await press(f, '2: Germany');
  await typed(f, 'ge.txt');
  await f.tap(...gap);
  native.push('key f5', 'wait 5', 'key 2', 'wait 5', 'type ge.txt', 'key enter', 'wait 5', `click ${gap.join(' ')}`, 'wait 10');
  await press(f, 'S: save the game');
  await typed(f, 'turn.gmf');
  await f.tap(...gap);
  native.push('key s', 'wait 5', 'type turn.gmf', 'key enter', 'wait 5', `click ${gap.join(' ')}`, 'wait 10');
  await press(f, 'Send this turn');
  await page.waitForSelector('#sendpanel:not([hidden])');
  assert.ok(await page.locator('#sendpanel').evaluate((el) => {
    const r = el.getBoundingClientRect();
    return r.top >= 0 && r.top < innerHeight;
  }), 'the send panel is in view');
  await page.click('#sendclose');

  // W since the opening: the changes in words, as kxturn changes words them.
  await press(f, 'W: what changed since an earlier game file; again: off');
  await page.tap('#entryfiles button[data-name="atstart.gmf"]');
  await p.settle();
  native.push('key w', 'wait 5', 'type atstart.gmf', 'key enter', 'wait 10');
  await page.waitForSelector('#changes:not([hidden])');
  await shot('w');
  const lines = await page.$$eval('#changelist button', (bs) => bs.map((b) => b.textContent));
  for (const line of lines) await big(page, line);
  await page.locator('#changes').scrollIntoViewIfNeeded();
  await shot('list');

  // Scrolled away to the far east, a line brings its change into the middle of the view; the
  // next change is a tap away.
  for (let i = 0; i < 16; i++) await press(f, 'Scroll right');
  native.push(...Array(16).fill('key right'), 'wait 5');
  assert.ok(!(await inview(page)).includes(+carried), 'Finland is out of view');
  await shot('away');
  const moved = lines.indexOf('Germany infantry new in Finland');
  assert.ok(moved >= 0, 'the infantry is listed: ' + JSON.stringify(lines));
  await press(f, lines[moved]);
  assert.ok((await inview(page)).includes(+carried), 'the infantry is in view');
  await said(page, lines[moved]);
  await shot('there');
  await press(f, 'Next change');
  await said(page, lines[(moved + 1) % lines.length]);
  native.push(`choose change ${moved}`, 'wait 5', `choose change ${(moved + 1) % lines.length}`, 'wait 5');

  // The quit: Y and N lit while the board asks.
  await press(f, 'Q: quit the board');
  native.push('key q', 'wait 5', 'key y');
  await page.waitForFunction(() => document.querySelectorAll('#commands button.wanted').length > 0, null, {timeout: 3000});
  assert.deepStrictEqual(await page.$$eval('#commands button.wanted', (bs) => bs.map((b) => b.textContent)),
                         ['Yyes', 'Nno'], 'the keys the question waits for are lit');
  await shot('quit');
  await press(f, 'Y: yes, to the board\'s questions');
  await page.waitForFunction(() => window.kx && kx.page.hasended);

  const folder = nativerun(script(native));
  for (const file of ['turn.log', 'turn.gmf', 'ge.txt']) {
    const got = await p.download(file);
    if (!got.equals(fs.readFileSync(path.join(folder, file)))) fs.writeFileSync(path.join(folder, 'page-' + file), got);
    assert.ok(got.equals(fs.readFileSync(path.join(folder, file))), `${file} as native (${folder})`);
  }
  const kxturn = spawnSync(path.join(path.dirname(process.env.KX_KXPLAY), 'kxturn'), ['changes', 'atstart.gmf', 'turn.gmf'],
                           {cwd: folder, encoding: 'utf8'});
  assert.strictEqual(kxturn.status, 0, kxturn.stderr);
  assert.deepStrictEqual(lines, kxturn.stdout.trimEnd().split('\n').filter((l) => !l.startsWith('Total: ')),
                         'the list is kxturn changes, line for line');
  await context.close();
}

test('a whole turn with the buttons and the map alone, upright', () => turn(upright, 'upright'));
test('a whole turn with the buttons and the map alone, held across', () => turn(across, 'across'));

test('after a touch the pointer is not left drawn over the map', async () => {
  const context = await shared.browser.newContext(upright);
  const p = await openplayer(context, shared.server.url);
  const page = p.page;
  const f = new fingers(p);
  await f.start();
  await f.tap(...gap);
  await press(f, 'D: place mode, the piece chosen put down');
  const before = await p.canvas();
  await f.tap(...border);              // refused: nothing stands there, nor seems to
  await page.evaluate(() => { document.getElementById('said').textContent = ''; });
  const after = await p.canvas();
  // Below the bar at the top, where the refusal is said, the picture is as before.
  const from = 10 * after.width * 4 * (after.height / 200);
  assert.ok(after.rgba.subarray(from).equals(before.rgba.subarray(from)), 'no pointer drawn where the finger lifted');
  await context.close();
});
