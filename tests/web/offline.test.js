// offline.test.js: the page kept by the browser: after one visit it opens and plays with the
// server stopped, and a new version of the page, once served, replaces the old one whole.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, player, top} = require('./board');

// The page served from folder on port (0: a free one): {url, port, stop}.
function servefolder(folder, port) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(top, 'scripts', 'serve-web.js'), folder, String(port)],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    server.stdout.once('data', (d) => {
      const url = d.toString().trim();
      resolve({url, port: Number(new URL(url).port), stop: () => new Promise((done) => {
        server.once('exit', done);
        server.kill();
      })});
    });
  });
}

test('after one visit the page opens with the server stopped; a new version replaces it whole', async () => {
  // A copy of the page, to make a new version of.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kxweb-offline-'));
  const built = process.env.KX_WEB_PAGE;
  for (const f of fs.readdirSync(built)) fs.copyFileSync(path.join(built, f), path.join(folder, f));

  const browser = await launch();
  let server = await servefolder(folder, 0);
  try {
    const context = await browser.newContext({viewport: {width: 1200, height: 700}});
    const p = new player(await context.newPage());
    await p.open(server.url);
    const version = await p.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return (await caches.keys()).filter((k) => k.startsWith('kxboard-'));
    });
    assert.strictEqual(version.length, 1, 'one version kept');

    await server.stop();
    const q = new player(await context.newPage());
    await q.open(server.url);
    assert.strictEqual(await q.page.evaluate(() => document.getElementById('canvas').height), 480, 'the title, offline');
    await q.line('key space');
    assert.strictEqual(await q.page.evaluate(() => document.getElementById('canvas').height), 200, 'the map, offline');
    await q.page.close();

    // A new version on the server: the page runs the old one whole until it is started.
    const html = path.join(folder, 'index.html');
    fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('</title>', '</title><meta name="next" content="1">'));
    const modules = fs.readdirSync(built).filter((f) => f.endsWith('.js') && f !== 'index.js' && f !== 'sw.js');
    execFileSync(process.execPath, [path.join(top, 'tools', 'webpage', 'finishpage.js'), folder,
                                    path.join(top, 'src', 'platform', 'web', 'serviceworker.js'), ...modules]);
    server = await servefolder(folder, server.port);
    await p.page.reload();
    await p.settle();
    const next = () => p.page.evaluate(() => !!document.querySelector('meta[name="next"]'));
    assert.ok(!(await next()), 'the old version, whole, until the new one starts');
    await p.page.waitForSelector('#update:not([hidden])');
    await Promise.all([p.page.waitForEvent('load'), p.page.click('#updatenow')]);
    await p.settle();
    assert.ok(await next(), 'the new version runs');
    const kept = await p.page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('kxboard-')));
    assert.strictEqual(kept.length, 1, 'the old version is gone');
    assert.notStrictEqual(kept[0], version[0]);
    await context.close();
  } finally {
    await server.stop();
    await browser.close();
  }
});
