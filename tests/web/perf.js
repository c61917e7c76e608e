// perf.js: what the page costs, for scripts/bench-web (a measurement, not a test): the bytes the
// server sends for a first visit, the time from the navigation to the title on the canvas, and
// the processor time of the browser's processes with the board idle on the map and with the
// pointer moving over it. The pointer's cost is set beside a baseline measured in the same run:
// a bare page with a canvas of the same size that receives the same bands of rows at the same
// times as the board's page does, so that what the browser itself spends (handling the events,
// painting and compositing the canvas) is the floor. Under both lies what receiving the moves
// costs any page, measured on a page that only counts them; it is taken off both sides, round by
// round, each round the three measured one after the other. Each page is counted in its own
// processes, its renderer and the GPU process that composites what it shows: the browser's main
// process and the other renderers (the closed pages', the browser's own interface) wake to work
// of their own now and then, which made rounds of the same page read up to twice each other.
'use strict';
const fs = require('fs');
const http = require('http');
const net = require('net');
const {serve, launch, player} = require('./board');

const SECONDS = 10;                    // the idle and old-loop figures are measured this long
const ROUND = 3;                       // seconds of each page in a round of the pointer's
const ROUNDS = 24;                     // board, baseline and the moves alone, taken in turn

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

// The processor time (seconds) of each of the browser's processes (this one's descendants):
// {pid: {kind, seconds}}, the kind being --type=renderer, gpu-process ... or browser for the main
// one, and the time the scheduler's own count of each thread's time on a processor
// (/proc/PID/task/*/schedstat, in nanoseconds), which is exact where the stat file's clock ticks
// are samples.
function cputimes() {
  const out = {};
  for (const d of descendants(process.pid)) {
    try {
      const cmd = fs.readFileSync(`/proc/${d}/cmdline`, 'utf8');
      if (!cmd.includes('chrom')) continue;
      const m = cmd.match(/--type=([a-z-]+)/);
      let ns = 0;
      for (const t of fs.readdirSync(`/proc/${d}/task`)) {
        try {
          ns += +fs.readFileSync(`/proc/${d}/task/${t}/schedstat`, 'utf8').split(' ')[0];
        } catch (e) {}   // a thread that ended between the two reads
      }
      out[d] = {kind: m ? m[1] : 'browser', seconds: ns / 1e9};
    } catch (e) {}
  }
  return out;
}

// The renderer process that runs page: the one whose time grows by the 300 ms the page spins,
// while no other renderer's grows by half as much (one still busy with a page just set up would
// be taken for it), tried again until that holds.
async function rendererof(page) {
  for (let tries = 0; tries < 10; tries++) {
    const t0 = cputimes();
    await page.evaluate(() => { const t = Date.now(); while (Date.now() - t < 300) { /* busy */ } });
    const t1 = cputimes();
    const grown = Object.keys(t1).filter((d) => t1[d].kind === 'renderer')
                    .map((d) => [+d, t1[d].seconds - (t0[d] ? t0[d].seconds : 0)]).sort((a, b) => b[1] - a[1]);
    if (grown.length && grown[0][1] > 0.25 && (grown.length < 2 || grown[1][1] < 0.15)) return grown[0][0];
    await page.waitForTimeout(500);
  }
  throw new Error('no one renderer process was busy with the page');
}

// The share of one core the browser used while during(ms) ran, with the page's own part: its
// renderer and the GPU process, which composites what it shows. The rest is the browser's main
// process (where the moves come in and are routed) and the other renderers (other pages, the
// browser's own interface), which do their own work now and then, a page or not: it is shown but
// counted on neither side. Returns {percent, page, seconds, parts}.
async function share(during, renderer, seconds = SECONDS) {
  const k0 = cputimes(), t0 = Date.now();
  await during(seconds * 1000);
  const k1 = cputimes(), t1 = Date.now();
  const s = (t1 - t0) / 1000;
  const by = {'its renderer': 0, 'gpu-process': 0, 'browser': 0, 'other renderers': 0, 'other processes': 0};
  for (const d of Object.keys(k1)) {
    const used = k1[d].seconds - (k0[d] ? k0[d].seconds : 0);
    const k = k1[d].kind;
    const group = +d === renderer ? 'its renderer' : k === 'renderer' ? 'other renderers' : k in by ? k : 'other processes';
    by[group] += used;
  }
  const total = Object.values(by).reduce((a, b) => a + b, 0);
  const parts = Object.keys(by).map((k) => k + ' ' + (by[k] / s * 100).toFixed(1) + '%').join(', ');
  return {percent: total / s * 100, page: (by['its renderer'] + by['gpu-process']) / s * 100, seconds: s, parts};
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
  const board = await rendererof(page);

  const idle = await share((ms) => page.waitForTimeout(ms), board);
  const frames0 = await page.evaluate(() => kx.page.frames);
  await page.waitForTimeout(2000);
  const idleframes = (await page.evaluate(() => kx.page.frames)) - frames0;
  console.log(`idle on the map:   ${idle.percent.toFixed(1)}% of one core over ${idle.seconds.toFixed(1)} s ` +
              `(${idle.parts}); ${idleframes} pictures shown in 2 s; goal at most 2%`);

  let moves = 0;
  const old = await share(async (ms) => { moves = await movepointer(page, cdp, box, 0, ms); }, board);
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

  const baserenderer = await rendererof(bpage), alonerenderer = await rendererof(mpage);

  // The three pages are sent the same moves on the same schedule, one after the other in each
  // round, and what each costs a second is set beside the others as it stands. The rounds are
  // short and many, so that what the machine does meanwhile falls on the three alike, and a first
  // round of 10 s counts for nothing: the first seconds read two to three times any later ones,
  // the browser still settling (most likely still compiling the board's code at its optimizing
  // tier).
  const boards = [], bases = [], alone = [];
  for (let round = -1; round < ROUNDS; round++) {
    const seconds = round < 0 ? 10 : ROUND;
    await page.bringToFront();
    await page.evaluate(() => { window.bands = []; });
    let moves = 0;
    const b = await share(async (ms) => { moves = await movepointer(page, cdp, box, 60, ms); }, board, seconds);
    b.rate = moves / b.seconds;
    b.bands = await page.evaluate(() => window.bands);
    await bpage.bringToFront();
    await bpage.evaluate((bands) => { window.bands = bands; window.shown = 0; }, b.bands);
    const f = await share(async (ms) => { moves = await movepointer(bpage, bcdp, box, 60, ms); }, baserenderer,
                          seconds);
    f.rate = moves / f.seconds;
    f.shown = await bpage.evaluate(() => window.shown);
    await mpage.bringToFront();
    const m = await share(async (ms) => { moves = await movepointer(mpage, mcdp, box, 60, ms); }, alonerenderer,
                          seconds);
    m.rate = moves / m.seconds;
    if (round >= 0) {
      boards.push(b);
      bases.push(f);
      alone.push(m);
    }
  }
  // The board's time above the moves alone over the baseline's, all rounds together; and how far
  // that moves with the rounds drawn: the same ratio over 2,000 draws of as many rounds, any round
  // any number of times, of which the middle 90% is the range. A goal is met or missed only where
  // the whole range says so.
  const sum = (list, rounds) => rounds.reduce((n, i) => n + list[i].page * list[i].seconds, 0);
  const ratioof = (rounds) => {
    const under = sum(alone, rounds);
    return (sum(boards, rounds) - under) / Math.max(sum(bases, rounds) - under, 1e-3);
  };
  const all = boards.map((b, i) => i);
  const ratio = ratioof(all);
  let seed = 1;                        // a fixed sequence: the same rounds give the same range
  const random = () => { seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0; return seed / 4294967296; };
  const draws = [];
  for (let k = 0; k < 2000; k++) draws.push(ratioof(all.map(() => Math.floor(random() * all.length))));
  draws.sort((a, b) => a - b);
  const low = draws[100], high = draws[1899];
  const verdict = high <= 1.5 ? 'met' : low > 1.5 ? 'missed' : 'not told apart from the noise of this run';

  const mean = (list, f) => list.reduce((n, r) => n + f(r), 0) / list.length;
  const rates = (list) => `${Math.min(...list.map((r) => r.rate)).toFixed(0)} to ` +
                          `${Math.max(...list.map((r) => r.rate)).toFixed(0)}`;
  const line = (list) => `${mean(list, (r) => r.page).toFixed(1)}% of one core in its own processes, ` +
                         `${mean(list, (r) => r.percent).toFixed(1)}% in all; ${rates(list)} moves a second received`;
  const bands = boards.flatMap((r) => r.bands);
  const rows = bands.length ? bands.reduce((n, b) => n + b[1] - b[0], 0) / bands.length : 0;
  console.log(`pointer, 60/s:     ${line(boards)}, ${(bands.length / (ROUNDS * ROUND)).toFixed(0)} pictures a ` +
              `second of ${rows.toFixed(0)} rows on average (the last round: ${boards[ROUNDS - 1].parts})`);
  console.log(`baseline, 60/s:    ${line(bases)}, ${(mean(bases, (r) => r.shown) / ROUND).toFixed(0)} of the ` +
              `board's bands a second on a bare canvas of its size (the last round: ${bases[ROUNDS - 1].parts})`);
  console.log(`moves alone, 60/s: ${line(alone)} (a page that only counts them: what receiving the moves costs any ` +
              `page, under both sides)`);
  console.log(`pointer / baseline: ${ratio.toFixed(2)} for 60 moves a second above the moves alone, ${low.toFixed(2)} ` +
              `to ${high.toFixed(2)} as the rounds fall (goal at most 1.5: ${verdict}; ${ROUNDS} rounds of ` +
              `${ROUND} s, board, baseline and the moves alone in turn, each page its renderer and the GPU process)`);

  await browser.close();
  proxy.stop();
  baseline.stop();
  server.stop();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
