// board.js: the page served on 127.0.0.1 and opened in headless Chromium, and a player that
// plays kxplay script lines on it, for the page tests.
//   KX_WEB_PAGE   the built page (build-web/page)
//   KX_KXPLAY     the native kxplay, KX_DATA_DIR the data set (for the expected files)
//   KX_CHROMIUM   the browser to drive (default: chromium found on PATH)
'use strict';
const test = require('node:test');
const {spawn, spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {chromium} = require('playwright-core');
const {readshot, writergba} = require('./png');

const top = path.resolve(__dirname, '..', '..');

function need(name) {
  const v = process.env[name];
  if (!v) throw new Error(name + ' is not set');
  return v;
}

function findchromium() {
  if (process.env.KX_CHROMIUM) return process.env.KX_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const f = path.join(dir, name);
      try {
        fs.accessSync(f, fs.constants.X_OK);
        return f;
      } catch (e) {}
    }
  }
  throw new Error('no chromium on PATH (set KX_CHROMIUM)');
}

// The page served by scripts/serve-web.js on a free port, or on port when given: {url, port,
// stop}; stop() resolves once the server has gone.
function serve(port) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(top, 'scripts', 'serve-web.js'), need('KX_WEB_PAGE'), String(port || 0)],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    const gone = new Promise((r) => server.on('exit', r));
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('serve-web.js ended (' + code + ') before it served')));
    server.stdout.once('data', (d) => {
      const url = d.toString().trim();
      resolve({url, port: Number(new URL(url).port), stop: () => { server.kill(); return gone; }});
    });
  });
}

// The page served and one browser for a whole test file: started before its first test and
// stopped after its last, so its fields are set once the tests run.
function sharedpage() {
  const shared = {server: null, browser: null};
  test.before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  test.after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.server) await shared.server.stop();
  });
  return shared;
}

// Headless Chromium; with a profile folder, a browser context kept there (as a player's
// browser keeps its storage from one start to the next) instead of the browser.
async function launch(profile) {
  const options = {
    executablePath: findchromium(),
    headless: true,
    // The sandbox needs a user other than root; as root Chromium starts only without it.
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  };
  if (profile) return chromium.launchPersistentContext(profile, {...options, viewport: {width: 1200, height: 700}, acceptDownloads: true});
  return chromium.launch(options);
}

// The native kxplay's run of a script in a fresh copy of the data set, after prepare(folder)
// if given: the folder it leaves.
function nativerun(script, prepare) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kxweb-native-'));
  const data = need('KX_DATA_DIR');
  for (const f of fs.readdirSync(data)) fs.copyFileSync(path.join(data, f), path.join(folder, f));
  fs.copyFileSync(script, path.join(folder, 'play.kxp'));
  if (prepare) prepare(folder);
  const run = spawnSync(need('KX_KXPLAY'), ['play.kxp'], {cwd: folder, encoding: 'utf8'});
  if (run.status !== 0) throw new Error('kxplay: ' + run.status + ' ' + run.stderr);
  return folder;
}

// The page's keys for a script's key names.
const keynames = {
  esc: 'Escape', enter: 'Enter', backspace: 'Backspace', tab: 'Tab', space: 'Space',
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', home: 'Home',
  end: 'End', pgup: 'PageUp', pgdn: 'PageDown', '-': 'Minus', '=': 'Equal', '.': 'Period',
  '/': 'Slash', ',': 'Comma', ';': 'Semicolon',
};

function pagekey(name) {
  if (keynames[name]) return keynames[name];
  if (/^f([1-9]|10)$/.test(name)) return name.toUpperCase();
  if (/^[a-z0-9]$/.test(name)) return name;
  if (/^[A-Z]$/.test(name)) return 'Shift+' + name;
  throw new Error('no page key for ' + name);
}

class player {
  constructor(page) {
    this.page = page;
    this.shifts = [];
  }

  // Open the page and wait until the board waits for the user.
  async open(url) {
    await this.page.goto(url);
    await this.settle();
  }

  // Wait until the board waits for the user (or has ended), on the document a link put into
  // the address opens (a goto of a link is a same-document navigation, and the page reloads
  // itself for it a moment later: the wait goes on across that). The page's modules are reached as
  // the page's own scripts reach them, by importing main.js, once for each document: then
  // window.kx, for the tests' functions run in the page.
  async settle() {
    await this.page.waitForFunction(() => {
      if (!window.kx) {
        if (!window.kxloading) window.kxloading = import(new URL('main.js', location.href).href).then((m) => { window.kx = m; });
        return false;
      }
      return kx.settled();
    }, null, {timeout: 20000, polling: 'raf'});
  }

  // The canvas on the page, in CSS pixels, and its rows of mouse-driver units.
  picture() {
    return this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return {left: b.left, top: b.top, width: b.width, height: b.height, rows: document.getElementById('canvas').height === 480 ? 480 : 200};
    });
  }

  // Where mouse-driver units (x 0..639, y 0..199) are on the page.
  async at(x, y) {
    const r = await this.picture();
    return [r.left + (x + 0.5) * r.width / 640, r.top + (y + 0.5) * r.height / r.rows];
  }

  // The same point for the mouse, in whole CSS pixels: Chromium drops the fraction of a mouse
  // event's clientX and clientY (a touch keeps it), so the middle of a unit could reach the
  // board as the unit before it. The whole pixel nearest that middle that maps into the unit
  // (with a margin for the page's 1/16 pixels); the middle itself where the unit is narrower
  // than a pixel.
  async mouseat(x, y) {
    const r = await this.picture();
    const whole = (start, size, units, v) => {
      const lo = start + v * size / units + 1 / 16, hi = start + (v + 1) * size / units - 1 / 16, mid = (lo + hi) / 2;
      return [Math.round(mid), Math.floor(mid), Math.ceil(mid)].find((c) => c >= lo && c < hi) ?? mid;
    };
    return [whole(r.left, r.width, 640, x), whole(r.top, r.height, r.rows, y)];
  }

  // The canvas as RGBA bytes.
  async canvas() {
    const got = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let s = '';
      for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
      return {width: c.width, height: c.height, data: btoa(s)};
    });
    return {width: got.width, height: got.height, rgba: Buffer.from(got.data, 'base64')};
  }

  // One script line; shots are compared with the native run's in folder (a failure is thrown).
  async line(text, folder) {
    const t = text.trim();
    if (!t || (t.startsWith('#') && !t.startsWith('#web '))) return;
    const w = t.replace(/^#web /, '').split(/\s+/);
    const page = this.page;
    switch (w[0]) {
    case 'key': await page.keyboard.press(pagekey(w[1])); break;
    case 'type': await page.keyboard.type(t.substring(t.indexOf('type') + 5)); break;
    case 'shift':
      for (const k of this.shifts) await page.keyboard.up(k);
      this.shifts = {left: ['ShiftLeft'], right: ['ShiftRight'], both: ['ShiftLeft', 'ShiftRight'], none: []}[w[1]];
      for (const k of this.shifts) await page.keyboard.down(k);
      break;
    case 'move': await page.mouse.move(...(await this.mouseat(+w[1], +w[2]))); break;
    case 'down': await page.mouse.down(); break;
    case 'up': await page.mouse.up(); break;
    case 'rdown': await page.mouse.down({button: 'right'}); break;
    case 'rup': await page.mouse.up({button: 'right'}); break;
    case 'click':                      // press and release before the board's next poll, as kxplay's
      await page.mouse.move(...(await this.mouseat(+w[1], +w[2])));
      await page.mouse.down();
      await page.mouse.up();
      break;
    case 'wheel': await page.mouse.wheel(0, -100 * +w[1]); break;
    case 'wait': return;
    case 'reload': await page.reload(); break;
    case 'shot': {
      await this.settle();
      const want = readshot(fs.readFileSync(path.join(folder, w[1])));
      const got = await this.canvas();
      if (got.width !== want.width || got.height !== want.height || !got.rgba.equals(want.rgba)) {
        const kept = path.join(folder, 'page-' + w[1]);
        writergba(kept, got.width, got.height, got.rgba);
        throw new Error('the canvas differs from the native shot ' + w[1] + ' (' + got.width + 'x' + got.height + '); the page\'s is ' + kept);
      }
      return;
    }
    default: throw new Error('cannot play: ' + t);
    }
    await this.settle();
  }

  async play(script, folder) {
    for (const l of fs.readFileSync(script, 'utf8').split('\n')) await this.line(l, folder);
  }

  // Download a file of the list: its bytes.
  async download(name) {
    const [d] = await Promise.all([
      this.page.waitForEvent('download'),
      this.page.click(`#filelist tr[data-name="${name}"] button:text("Download")`),
    ]);
    return fs.readFileSync(await d.path());
  }

  async listed() {
    return this.page.$$eval('#filelist tr', (rows) => rows.map((r) => r.dataset.name));
  }

  async status() {
    return this.page.textContent('#status');
  }

  // A file put into the page's storage as it is, past the board's rules, as an older page kept
  // it; the page sees it at its next load.
  async storeasolder(name, bytes) {
    await this.page.evaluate(([n, b]) => new Promise((resolve, reject) => {
      const open = indexedDB.open('kxboard', 1);
      open.onsuccess = () => {
        const tx = open.result.transaction('files', 'readwrite');
        tx.objectStore('files').put({data: new Uint8Array(b), time: Date.now()}, n);
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      };
    }), [name, Array.from(bytes)]);
  }
}

// A kxplay script in a temporary file, for the native runs.
function script(lines) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kxweb-script-')), 'play.kxp');
  fs.writeFileSync(file, lines.join('\n') + '\n');
  return file;
}

// Files given to the page's Upload… (as for setInputFiles), its questions answered in turn
// (true: with the answer it offers, a string: with that, false or none: no): what the page
// said then, and what it asked.
async function upload(p, files, answers) {
  const asked = [];
  const onDialog = async (d) => {
    asked.push(d.message());
    const a = answers.shift();
    if (a === undefined || a === false) await d.dismiss();
    else await d.accept(a === true ? d.defaultValue() : a);
  };
  p.page.on('dialog', onDialog);
  await p.page.setInputFiles('#pick', files);
  await p.page.waitForFunction(() => document.getElementById('status').textContent !== '');
  const said = await p.status();
  p.page.off('dialog', onDialog);
  await p.page.evaluate(() => { document.getElementById('status').textContent = ''; });
  return {said, asked};
}

// A player on a new page of context, the page's errors shown in the test's output; the board
// opened from url when one is given.
async function openplayer(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  const p = new player(page);
  if (url) await p.open(url);
  return p;
}

// The system's share sheet, on every page of context, as a test can read it: each share kept in
// window.kxshared ({title, text, files: [{name, bytes}]}); with withshare false, no share at
// all, as in a browser that has none.
function catchshares(context, withshare = true) {
  return context.addInitScript((w) => {
    delete Navigator.prototype.share;
    delete Navigator.prototype.canShare;
    if (!w) return;
    window.kxshared = [];
    navigator.canShare = () => true;
    navigator.share = async (data) => {
      const files = [];
      for (const f of data.files || []) files.push({name: f.name, bytes: Array.from(new Uint8Array(await f.arrayBuffer()))});
      window.kxshared.push({title: data.title, text: data.text, files});
    };
  }, withshare);
}

module.exports = {serve, launch, sharedpage, nativerun, player, openplayer, catchshares, script, upload, top};
