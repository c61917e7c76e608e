// perf.js: what the page costs, for scripts/bench-web (a measurement, not a test): the bytes the
// server sends for a first visit, the time from the navigation to the title on the canvas, and
// the processor time of all the browser's processes with the board idle on the map and with the
// pointer moving over it. The pointer's cost is set beside a baseline measured in the same run:
// a bare page with a canvas of the same size that receives the same bands of rows at the same
// times as the board's page does, so that what the browser itself spends (routing the events,
// painting and compositing the canvas) is the floor. Under both lies what delivering the moves
// costs (this harness's messages, the browser's routing of them), measured on a page that only
// counts them; it is taken off both sides, and the board and the baseline are set side by side
// round by round, each round the two measured one after the other.
'use strict';
const fs = require('fs');
const http = require('http');
const net = require('net');
const {serve, launch, player} = require('./board');

const SECONDS = 10;                    // each processor-time figure is measured this long
const ROUNDS = 3;                      // board, baseline and the moves alone, taken in turn

// The process ids below root.
function descendants(root) {
  const children = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const ppid = +stat.substring(stat.lastIndexOf(')') + 2).split(' ')[1];
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(+d);
    } catch (e) {}
  }
  const out = new Set();
  const walk = (pid) => {
    for (const c of children.get(pid) || []) {
      out.add(c);
      walk(c);
    }
  };
  walk(root);
  return out;
}

// Processor time (seconds) of the browser's processes (this one's descendants) by kind
// (--type=renderer, gpu-process ..., browser for the main one), from /proc.
function cputimes() {
  const out = {};
  for (const d of descendants(process.pid)) {
    try {
      const cmd = fs.readFileSync(`/proc/${d}/cmdline`, 'utf8');
      if (!cmd.includes('chrom')) continue;
      const m = cmd.match(/--type=([a-z-]+)/);
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.substring(stat.lastIndexOf(')') + 2).split(' ');
      const k = m ? m[1] : 'browser';
      out[k] = (out[k] || 0) + (+f[11] + +f[12]) / 100;   // USER_HZ
    } catch (e) {}
  }
  return out;
}

// The share of one core the browser used while during(ms) ran: {percent, seconds, parts}.
async function share(during) {
  const k0 = cputimes(), t0 = Date.now();
  await during(SECONDS * 1000);
  const k1 = cputimes(), t1 = Date.now();
  const s = (t1 - t0) / 1000;
  let total = 0;
  const parts = [];
  for (const k of Object.keys(k1)) {
    const used = k1[k] - (k0[k] || 0);
    total += used;
    parts.push(k + ' ' + (used / s * 100).toFixed(1) + '%');
  }
  return {percent: total / s * 100, seconds: s, parts: parts.join(', ')};
}

// A proxy in front of the server that counts the bytes the server sends: {url, sent(), stop}.
function counting(target) {
  const to = new URL(target);
  let sent = 0;
  const proxy = net.createServer((c) => {
    const s = net.connect(+to.port, to.hostname);
    s.on('data', (d) => { sent += d.length; c.write(d); });
    c.on('data', (d) => s.write(d));
    s.on('end', () => c.end());
    c.on('end', () => s.end());
    s.on('error', () => c.destroy());
    c.on('error', () => s.destroy());
  });
  return new Promise((resolve) => proxy.listen(0, '127.0.0.1', () => resolve({
    url: 'http://127.0.0.1:' + proxy.address().port + '/', sent: () => sent, stop: () => proxy.close()})));
}

// The baseline page, served on a port of its own: a black page with a canvas of w x h pixels
// shown at cssw x cssh, which puts the next band of rows of `picture` at each animation frame
// after a pointer move, as the board's page puts the bands it is given (window.bands).
function baselineserver() {
  const html = `<!doctype html><html><head><meta charset="utf-8"><style>
    html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
    canvas { position: absolute; image-rendering: pixelated; cursor: none; }
    </style></head><body><canvas id="c"></canvas><script>
    var c = document.getElementById('c'), g = c.getContext('2d', {alpha: false}), image = null, next = 0, due = false;
    window.moves = 0;
    window.shown = 0;
    window.setup = function(w, h, left, top, cssw, cssh, rgba) {
      c.width = w; c.height = h;
      c.style.left = left + 'px'; c.style.top = top + 'px'; c.style.width = cssw + 'px'; c.style.height = cssh + 'px';
      image = g.createImageData(w, h);
      var bytes = atob(rgba);
      for (var i = 0; i < bytes.length; i++) image.data[i] = bytes.charCodeAt(i);
      g.putImageData(image, 0, 0);
    };
    function frame() {
      due = false;
      if (!window.bands || !window.bands.length) return;
      var b = window.bands[next++ % window.bands.length];
      g.putImageData(image, 0, 0, 0, b[0], image.width, b[1] - b[0]);
      window.shown++;
    }
    window.addEventListener('mousemove', function() {
      window.moves++;
      if (!due) { due = true; requestAnimationFrame(frame); }
    });
    </script></body></html>`;
  // The moves alone: a page that only counts them.
  const counter = `<!doctype html><html><head><meta charset="utf-8"></head><body><script>
    window.moves = 0;
    window.addEventListener('mousemove', function() { window.moves++; });
    </script></body></html>`;
  const server = http.createServer((req, res) => {
    res.writeHead(200, {'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store'});
    res.end(req.url === '/moves' ? counter : html);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: 'http://127.0.0.1:' + server.address().port + '/', stop: () => server.close()})));
}

// The pointer moved round an ellipse over the map for ms: `rate` moves a second on a fixed
// schedule, each sent without waiting for the one before to be answered (the true rate); or,
// with rate 0, as the loop before it did: a move, then 16 ms, then the next, each move waiting
// for the browser's answer. Returns the moves the page received.
async function movepointer(page, cdp, box, rate, ms) {
  await page.evaluate(() => { window.moves = 0; });
  const cx = box.left + box.width * 0.5, cy = box.top + box.height * 0.45;
  const rx = box.width * 0.3, ry = box.height * 0.3;
  const start = Date.now();
  let a = 0;
  if (rate) {
    const pending = [];
    for (let i = 0; ; i++) {
      const due = start + i * 1000 / rate;
      if (due >= start + ms) break;
      const wait = due - Date.now();
      if (wait > 0) await new Promise((r) => setTimeout(r, wait));
      a += 0.05;
      pending.push(cdp.send('Input.dispatchMouseEvent',
                            {type: 'mouseMoved', x: cx + rx * Math.cos(a), y: cy + ry * Math.sin(a)}));
    }
    await Promise.all(pending);
  } else {
    while (Date.now() < start + ms) {
      a += 0.05;
      await page.mouse.move(cx + rx * Math.cos(a), cy + ry * Math.sin(a));
      await page.waitForTimeout(16);
    }
  }
  return page.evaluate(() => window.moves);
}

function median(v) {
  const s = v.slice().sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

(async () => {
  const server = await serve();
  const proxy = await counting(server.url);
  const baseline = await baselineserver();
  const browser = await launch();
  const viewport = {width: 1200, height: 700};

  // A first visit: the page, its code, the data set, and what the service worker keeps.
  {
    const context = await browser.newContext({viewport});
    const page = await context.newPage();
    const p = new player(page);
    await p.open(proxy.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(500);
    const sent = proxy.sent();
    console.log(`bytes sent:        ${(sent / 1024).toFixed(0)} KB for a first visit (${sent} bytes, headers and ` +
                `the service worker's copies included; goal at most 250 KB)`);
    // Later visits come from the service worker.
    const times = [];
    for (let i = 0; i < 5; i++) {
      const q = await context.newPage();
      await new player(q).open(proxy.url);
      times.push(await q.evaluate(() => kx.page.firstpicture));
      await q.close();
    }
    console.log(`title, later:      ${median(times).toFixed(0)} ms from the navigation to the title on the canvas, ` +
                `from the service worker (median of 5: ${times.map((t) => t.toFixed(0)).join(' ')})`);
    await context.close();
  }
  {
    const times = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.newContext({viewport});
      const q = await context.newPage();
      await new player(q).open(proxy.url);
      times.push(await q.evaluate(() => kx.page.firstpicture));
      await context.close();
    }
    console.log(`title, first:      ${median(times).toFixed(0)} ms from the navigation to the title on a first visit ` +
                `(median of 5: ${times.map((t) => t.toFixed(0)).join(' ')}; goal within 300 ms)`);
  }

  // The board on the map, idle, then with the pointer moving; the baseline page beside it.
  const context = await browser.newContext({viewport});
  const page = await context.newPage();
  const p = new player(page);
  await p.open(server.url);
  await p.line('key space');
  await p.line('move 320 100');
  await page.evaluate(() => {
    window.moves = 0;
    window.addEventListener('mousemove', () => { window.moves++; });
    window.bands = [];
    const answers = kx.instance.page;
    const show = answers.show;
    answers.show = function(rgba, w, h, y0, y1) {
      window.bands.push([y0, y1]);
      return show.apply(this, arguments);
    };
  });
  const cdp = await context.newCDPSession(page);
  const box = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  await page.waitForTimeout(1000);

  const idle = await share((ms) => page.waitForTimeout(ms));
  const frames0 = await page.evaluate(() => kx.page.frames);
  await page.waitForTimeout(2000);
  const idleframes = (await page.evaluate(() => kx.page.frames)) - frames0;
  console.log(`idle on the map:   ${idle.percent.toFixed(1)}% of one core over ${idle.seconds.toFixed(1)} s ` +
              `(${idle.parts}); ${idleframes} pictures shown in 2 s; goal at most 2%`);

  let moves = 0;
  const old = await share(async (ms) => { moves = await movepointer(page, cdp, box, 0, ms); });
  console.log(`pointer, old loop: ${old.percent.toFixed(1)}% of one core, ${(moves / old.seconds).toFixed(0)} moves ` +
              `a second (a move, 16 ms, the next, each waiting for its answer: ${old.parts})`);

  const base = await browser.newContext({viewport});
  const bpage = await base.newPage();
  await bpage.goto(baseline.url);
  const bcdp = await base.newCDPSession(bpage);
  const picture = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
    return {w: c.width, h: c.height, rgba: btoa(s)};
  });
  await bpage.evaluate(([pic, b]) => window.setup(pic.w, pic.h, b.left, b.top, b.width, b.height, pic.rgba),
                       [picture, box]);

  const moving = await browser.newContext({viewport});
  const mpage = await moving.newPage();
  await mpage.goto(baseline.url + 'moves');
  const mcdp = await moving.newCDPSession(mpage);

  // Each round's cost is set against the moves the page really received: a busy machine lets
  // fewer through now and then, and a round with fewer moves must not pass for a cheaper one.
  // One round first that counts for nothing: the first round read two to three times any later
  // one, the browser still settling (most likely still compiling the board's code at its
  // optimizing tier), which no regression of the board's could tell itself from.
  const boards = [], bases = [], alone = [];
  for (let round = -1; round < ROUNDS; round++) {
    await page.bringToFront();
    await page.evaluate(() => { window.bands = []; });
    let moves = 0;
    const b = await share(async (ms) => { moves = await movepointer(page, cdp, box, 60, ms); });
    b.rate = moves / b.seconds;
    b.bands = await page.evaluate(() => window.bands);
    boards.push(b);
    await bpage.bringToFront();
    await bpage.evaluate((bands) => { window.bands = bands; window.shown = 0; }, b.bands);
    const f = await share(async (ms) => { moves = await movepointer(bpage, bcdp, box, 60, ms); });
    f.rate = moves / f.seconds;
    f.shown = await bpage.evaluate(() => window.shown);
    bases.push(f);
    await mpage.bringToFront();
    const m = await share(async (ms) => { moves = await movepointer(mpage, mcdp, box, 60, ms); });
    m.rate = moves / m.seconds;
    alone.push(m);
    if (round < 0) {
      boards.length = 0;
      bases.length = 0;
      alone.length = 0;
    }
  }
  const per60 = (r) => r.percent * 60 / Math.max(r.rate, 1);
  const least = (list) => list.reduce((a, b) => (per60(b) < per60(a) ? b : a));
  const board = least(boards), floor = least(bases);
  // Round by round: the board's and the baseline's cost above the moves alone of that round.
  const paired = boards.map((b, i) => {
    const under = per60(alone[i]);
    return {board: per60(b) - under, base: per60(bases[i]) - under, under: under};
  });
  const ratios = paired.map((r) => r.board / Math.max(r.base, 0.1));
  const rows = board.bands.length ? board.bands.reduce((n, b) => n + b[1] - b[0], 0) / board.bands.length : 0;
  console.log(`pointer, 60/s:     ${board.percent.toFixed(1)}% of one core, ${board.rate.toFixed(0)} moves a second, ` +
              `${(board.bands.length / board.seconds).toFixed(0)} pictures a second of ${rows.toFixed(0)} rows on ` +
              `average (${board.parts})`);
  console.log(`baseline, 60/s:    ${floor.percent.toFixed(1)}% of one core, ${floor.rate.toFixed(0)} moves a second, ` +
              `${(floor.shown / floor.seconds).toFixed(0)} of the board's bands a second on a bare canvas of its ` +
              `size (${floor.parts})`);
  const each = (list) => list.map((r) => `${r.percent.toFixed(1)}% at ${r.rate.toFixed(0)}/s`).join(', ');
  console.log(`moves alone, 60/s: ${each(alone)} (a page that only counts them: the harness's and the browser's ` +
              `delivery, under both sides)`);
  console.log(`pointer / baseline: ${median(ratios).toFixed(2)} for 60 moves a second above the moves alone ` +
              `(goal at most 1.5; the median of ${ROUNDS} rounds of ${SECONDS} s each, board, baseline and the ` +
              `moves alone in turn, each for 60 moves received: ` +
              paired.map((r, i) => `${ratios[i].toFixed(2)} (${r.board.toFixed(1)}% / ${r.base.toFixed(1)}% over ` +
                                    `${r.under.toFixed(1)}%)`).join(', ') + ')');

  await browser.close();
  proxy.stop();
  baseline.stop();
  server.stop();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
