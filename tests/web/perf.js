// perf.js: what the page costs, for scripts/bench-web (a measurement, not a test): the bytes it
// downloads, the time from opening it to the title's picture, and the processor time of all
// the browser's processes with the board idle on the map and with the pointer moving over it.
'use strict';
const fs = require('fs');
const {serve, launch, player} = require('./board');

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

// Processor time (seconds) of all the descendants of a process (the browser's processes are
// this one's), from /proc.
function cputime(root) {
  const tick = 100;                    // USER_HZ
  const children = new Map();
  const times = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.substring(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = +f[1];
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(+d);
      times.set(+d, (+f[11] + +f[12]) / tick);
    } catch (e) {}
  }
  let total = 0;
  const walk = (pid) => {
    total += times.get(pid) || 0;
    for (const c of children.get(pid) || []) walk(c);
  };
  for (const c of children.get(root) || []) walk(c);
  return total;
}

// The same per kind of process (--type=renderer, gpu-process...), for a breakdown.
function cputimes() {
  const out = {};
  const ours = descendants(process.pid);
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d) || !ours.has(+d)) continue;
    try {
      const cmd = fs.readFileSync(`/proc/${d}/cmdline`, 'utf8');
      if (!cmd.includes('chrom')) continue;
      const m = cmd.match(/--type=([a-z-]+)/);
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.substring(stat.lastIndexOf(')') + 2).split(' ');
      const k = m ? m[1] : 'browser';
      out[k] = (out[k] || 0) + (+f[11] + +f[12]) / 100;
    } catch (e) {}
  }
  return out;
}

async function share(browserpid, seconds, during) {
  const k0 = cputimes();
  const c0 = cputime(browserpid), t0 = Date.now();
  await during(seconds * 1000);
  const c1 = cputime(browserpid), t1 = Date.now();
  const k1 = cputimes(), parts = [];
  for (const k of Object.keys(k1)) parts.push(k + ' ' + (((k1[k] - (k0[k] || 0)) / ((t1 - t0) / 1000)) * 100).toFixed(1) + '%');
  return {percent: (c1 - c0) / ((t1 - t0) / 1000) * 100, seconds: (t1 - t0) / 1000, parts: parts.join(', ')};
}

(async () => {
  const server = await serve();
  const browser = await launch();
  const pid = process.pid;
  const context = await browser.newContext({viewport: {width: 1200, height: 700}});
  const page = await context.newPage();
  let bytes = 0;
  page.on('response', (r) => {
    bytes += +(r.headers()['content-length'] || 0);
  });
  const p = new player(page);
  const t0 = Date.now();
  await p.open(server.url);
  const title = await page.evaluate(() => kxpage.firstpicture);
  await page.waitForTimeout(500);
  console.log(`bytes downloaded:  ${(bytes / 1024).toFixed(0)} KB (${bytes} bytes, the data set included)`);
  console.log(`open to the title: ${title.toFixed(0)} ms (until the board waits on it: ${Date.now() - t0} ms)`);
  await p.line('key space');
  await p.line('move 320 100');
  await page.waitForTimeout(1000);
  {
    const idle = await share(pid, 10, (ms) => page.waitForTimeout(ms));
    console.log(`idle on the map:   ${idle.percent.toFixed(1)}% of one core over ${idle.seconds.toFixed(1)} s (all of the browser's processes: ${idle.parts})`);
    const moving = await share(pid, 10, async (ms) => {
      const end = Date.now() + ms;
      const [cx, cy] = await p.at(320, 90), [ex, ey] = await p.at(520, 150);
      let a = 0;
      while (Date.now() < end) {
        a += 0.05;
        await page.mouse.move(cx + (ex - cx) * Math.cos(a), cy + (ey - cy) * Math.sin(a));
        await page.waitForTimeout(16);
      }
    });
    console.log(`pointer moving:    ${moving.percent.toFixed(1)}% of one core over ${moving.seconds.toFixed(1)} s (60 moves a second: ${moving.parts})`);
    const frames0 = await page.evaluate(() => kxpage.frames);
    await page.waitForTimeout(2000);
    console.log(`pictures shown in 2 s idle: ${(await page.evaluate(() => kxpage.frames)) - frames0}`);
  }
  await browser.close();
  server.stop();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
