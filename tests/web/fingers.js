// fingers.js: a player's fingers on the page in Chromium's touch emulation (a phone's screen):
// taps, drags, pinches and two-finger pans on the board, through the browser's own touch
// input (DevTools' Input.dispatchTouchEvent), and taps on the page's buttons. Positions on the
// board are mouse-driver units, as in kxplay scripts.
'use strict';

const FRAME = 20;                      // milliseconds between a finger's moves

class fingers {
  constructor(p) {
    this.p = p;
    this.page = p.page;
  }

  async start() {
    this.cdp = await this.page.context().newCDPSession(this.page);
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent',
                        {type, touchPoints: points.map((q, i) => ({x: q[0], y: q[1], id: i, radiusX: 4, radiusY: 4}))});
  }

  async pause(ms) {
    await this.page.waitForTimeout(ms || FRAME);
  }

  // One finger down and up at once on the board.
  async tap(x, y) {
    const at = await this.p.at(x, y);
    await this.touch('touchStart', [at]);
    await this.touch('touchEnd', []);
    await this.p.settle();
  }

  // One finger down at from, moved in steps to to, and lifted there.
  async drag(from, to, steps = 8) {
    const a = await this.p.at(...from), b = await this.p.at(...to);
    await this.touch('touchStart', [a]);
    await this.pause();
    for (let i = 1; i <= steps; i++) {
      await this.touch('touchMove', [[a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps]]);
      await this.pause();
    }
    await this.touch('touchEnd', []);
    await this.p.settle();
  }

  // Two fingers spread (spread above 1) or drawn together about (x, y), a distance apart at
  // first; moved by (dx, dy) CSS pixels meanwhile, together.
  async twofingers(x, y, apart, spread, dx, dy, steps = 8) {
    const c = await this.p.at(x, y);
    const place = (f) => {
      const half = apart * (1 + (spread - 1) * f) / 2;
      return [[c[0] + dx * f - half, c[1] + dy * f], [c[0] + dx * f + half, c[1] + dy * f]];
    };
    await this.touch('touchStart', place(0));
    await this.pause();
    for (let i = 1; i <= steps; i++) {
      await this.touch('touchMove', place(i / steps));
      await this.pause();
    }
    await this.touch('touchEnd', []);
    await this.p.settle();
  }

  // A finger on a button of the page.
  async button(selector) {
    await this.page.tap(selector);
    await this.p.settle();
  }

  // What the page's gestures gave the board so far: {pan: [x, y] CSS pixels, notches}.
  async sent() {
    return this.page.evaluate(() => ({pan: kx.touch.sent.pan.slice(), notches: kx.touch.sent.notches}));
  }
}

module.exports = {fingers};
