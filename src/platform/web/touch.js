// touch.js: the board on a touch screen. One finger is the left button: a tap clicks, a press
// and drag is a press and drag of the button. Two fingers pan the map by the distance they move
// and pinch to zoom about the point between them, a step of the wheel for each step of the
// pinch. The page neither scrolls nor zooms under them. A tap on a stack of pieces in move or
// delete mode asks which of them (phone.js); a piece chosen there to move is carried until the
// next finger lifts where it goes. Once the fingers have lifted the pointer is not drawn.
import * as board from './board.js';
import * as page from './page.js';
import * as textfield from './textfield.js';
var boardarea = document.getElementById('board');

// A finger just put down is not the button yet: a second finger may follow to pan or pinch,
// and the board must not take the first one as a press meanwhile. It becomes the press when
// it moves off the spot, when it stays down this long, or, lifted before that, a click.
var HOLD = 150;                      // milliseconds
var SLOP = 10;                       // CSS pixels
var PINCHSTEP = 1.25;                // fingers this much farther apart (or nearer): a notch

var state = 'none';                  // none, waiting, pressed, twofingers, over
var finger = null;                   // the finger that is the button: {id, x, y}
var holdtimer = 0;
var gesture = null;                  // two fingers: {a, b, cx, cy, spread}

// What the fingers did, for the board in order, each when the board has read the mouse since
// the one before: a press is then seen where the finger went down, not where it has got to
// by the board's next look. A step: the pointer at (x, y), then a button change, wheel
// notches or a pan (CSS pixels), as it has them.
var steps = [];
var pumping = false;
var carried = false;                 // a piece chosen from a stack is carried: the button held

// What the gestures gave so far (CSS pixels of pan, wheel notches), for the tests.
export var sent = {pan: [0, 0], notches: 0};

// Do the fingers' steps wait for the board?
export function busy() {
  return steps.length > 0;
}

export function carrying() {
  return carried;
}

// The press at client point (x, y) that takes the piece of slot among those there: held
// (carry) until the next finger lifts, else released at once (a deletion).
export function choose(x, y, slot, carry) {
  give({x: x, y: y, lifted: 0, choose: slot, button: 1});
  if (carry) carried = true;
  else give({x: x, y: y, button: 0});
}

// phone.js: a tap on a stack (true when it asks which piece: then no click of the board's),
// the carried piece gone down, and a finger put down elsewhere.
var tapstack = function() { return false; };
var dropped = function() {};
var elsewhere = function() {};
export function ontap(asks, down, other) {
  tapstack = asks;
  dropped = down;
  elsewhere = other;
}

function pump() {
  pumping = false;
  if (!page.running()) {
    steps = [];
    return;
  }
  if (steps.length && !board.mouseunread()) {
    var s = steps.shift();
    if (s.lifted !== undefined) page.fingerlift(!!s.lifted);
    if (s.x !== undefined) page.pointer({clientX: s.x, clientY: s.y});
    if (s.choose !== undefined) board.choose(0, s.choose);
    if (s.button !== undefined) board.button(1, s.button);
    if (s.notches) board.wheel(s.notches);
    if (s.dx || s.dy) {
      var r = page.canvasrect();
      board.pan(Math.round(s.dx * 16), Math.round(s.dy * 16), Math.round(r.width * 16), Math.round(r.height * 16));
    }
    page.wake();
  }
  if (steps.length && !pumping) {
    pumping = true;
    requestAnimationFrame(pump);
  }
}

function give(s) {
  var last = steps[steps.length - 1];
  var moveonly = function(t) {
    return t.button === undefined && !t.notches && !t.dx && !t.dy && t.lifted === undefined && t.choose === undefined;
  };
  if (last && moveonly(last) && moveonly(s)) steps[steps.length - 1] = s;   // only where it is now
  else steps.push(s);
  pump();
}

function touchof(list, id) {
  for (var i = 0; i < list.length; i++)
    if (list[i].identifier === id) return list[i];
  return null;
}

function press() {
  clearTimeout(holdtimer);
  if (state !== 'waiting') return;
  state = 'pressed';
  give({x: finger.x, y: finger.y, lifted: 0, button: 1});
}

function centre(a, b) {
  return {x: (a.clientX + b.clientX) / 2, y: (a.clientY + b.clientY) / 2,
          spread: Math.max(1, Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY))};
}

function startgesture(a, b) {
  clearTimeout(holdtimer);
  state = 'twofingers';
  var c = centre(a, b);
  gesture = {a: a.identifier, b: b.identifier, cx: c.x, cy: c.y, spread: c.spread};
}

// The zoom about the point between the fingers; the pan after it, in the zoomed view.
function movegesture(list) {
  var a = touchof(list, gesture.a), b = touchof(list, gesture.b);
  if (!a || !b) return;
  var c = centre(a, b);
  var dx = c.x - gesture.cx, dy = c.y - gesture.cy;
  gesture.cx = c.x;
  gesture.cy = c.y;
  var notches = 0;
  while (c.spread >= gesture.spread * PINCHSTEP) {
    gesture.spread *= PINCHSTEP;
    notches++;
  }
  while (c.spread <= gesture.spread / PINCHSTEP) {
    gesture.spread /= PINCHSTEP;
    notches--;
  }
  sent.notches += notches;
  sent.pan[0] += dx;
  sent.pan[1] += dy;
  give({x: c.x, y: c.y, notches: notches, dx: dx, dy: dy});
}

// The page's own buttons over the board (the row of the pieces under a finger) take their
// touches themselves.
function ours(e) {
  return e.target && e.target.closest && e.target.closest('#stack');
}

function start(e) {
  if (!page.running() || ours(e)) return;    // the page's own links over an ended board
  e.preventDefault();                // no mouse events made up from it, no page zoom
  if (textfield.entering()) {        // the board reads a name: the page's field takes it
    textfield.focusentry();
    return;
  }
  var all = e.touches;
  if (!carried) elsewhere();             // a finger elsewhere: not these
  if (state === 'none' && all.length === 1 && carried) {   // where the carried piece goes
    var c = e.changedTouches[0];
    state = 'carried';
    finger = {id: c.identifier, x: c.clientX, y: c.clientY};
    give({x: c.clientX, y: c.clientY, lifted: 0});
  } else if (state === 'none' && all.length === 1) {
    var t = e.changedTouches[0];
    state = 'waiting';
    finger = {id: t.identifier, x: t.clientX, y: t.clientY};
    holdtimer = setTimeout(press, HOLD);
  } else if (state === 'none' && all.length >= 2) {
    startgesture(all[0], all[1]);
  } else if (state === 'waiting' && all.length >= 2) {
    var a = touchof(all, finger.id) || all[0];
    startgesture(a, all[0] === a ? all[1] : all[0]);
  }
  // More fingers on a press under way, or a third one, change nothing.
}

function move(e) {
  if (!page.running() || ours(e)) return;
  e.preventDefault();
  if (state === 'carried') {
    var c = touchof(e.touches, finger.id);
    if (c) give({x: c.clientX, y: c.clientY});
  } else if (state === 'waiting' || state === 'pressed') {
    var t = touchof(e.touches, finger.id);
    if (!t) return;
    if (state === 'waiting' && Math.hypot(t.clientX - finger.x, t.clientY - finger.y) > SLOP) press();
    if (state === 'pressed') give({x: t.clientX, y: t.clientY});
  } else if (state === 'twofingers') {
    movegesture(e.touches);
  }
}

function end(e) {
  if (ours(e) && state === 'none') return;
  if (state !== 'none') e.preventDefault();
  var gone = finger && touchof(e.changedTouches, finger.id);
  if (state === 'carried' && gone) {  // the carried piece put down where the finger lifts
    state = 'over';
    carried = false;
    give({x: gone.clientX, y: gone.clientY, button: 0});
    dropped();
  } else if (state === 'waiting' && gone && tapstack(finger.x, finger.y)) {
    clearTimeout(holdtimer);         // a tap on a stack: the page asks which piece
    state = 'over';
  } else if (state === 'waiting' && gone) {  // a click: pressed and released where it went down
    clearTimeout(holdtimer);
    state = 'over';
    give({x: finger.x, y: finger.y, lifted: 0, button: 1});
    give({x: finger.x, y: finger.y, button: 0});
  } else if (state === 'pressed' && gone) {
    state = 'over';
    give({x: gone.clientX, y: gone.clientY, button: 0});
  } else if (state === 'twofingers' && (touchof(e.changedTouches, gesture.a) || touchof(e.changedTouches, gesture.b))) {
    state = 'over';                  // the finger left behind is no press
  }
  if (e.touches.length === 0) {
    state = 'none';
    finger = gesture = null;
    if (!carried) give({lifted: 1});  // no pointer left drawn where the finger was
  }
}

boardarea.addEventListener('touchstart', start, {passive: false});
boardarea.addEventListener('touchmove', move, {passive: false});
boardarea.addEventListener('touchend', end, {passive: false});
boardarea.addEventListener('touchcancel', end, {passive: false});
