// page.test.js: the board's page in headless Chromium, played as a player would, with the files
// and pictures native kxplay gives for the same actions; and the page's own file handling.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const {serve, launch, nativerun, player} = require('./board');

let server, browser;

test.before(async () => {
  server = await serve();
  browser = await launch();
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

async function newplayer(viewport) {
  const context = await browser.newContext({viewport: viewport || {width: 1200, height: 700}, acceptDownloads: true});
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  const p = new player(page);
  p.context = context;
  await p.open(server.url);
  return p;
}

test('a turn played on the page leaves the native board\'s files and pictures', async () => {
  const script = path.join(__dirname, 'journey.kxp');
  const native = nativerun(script);
  const p = await newplayer();
  await p.play(script, native);
  assert.ok(await p.page.evaluate(() => kxpage.hasended), 'the board ended');
  assert.match(await p.page.textContent('#ended'), /The board has ended\. Start again/);
  for (const name of ['turn.gmf', 'ge.txt', 'again.gmf'])
    assert.ok((await p.download(name)).equals(fs.readFileSync(path.join(native, name))), name + ' as native');
  await p.context.close();
});
