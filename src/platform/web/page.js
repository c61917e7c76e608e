// page.js: the page around the board: the canvas and its animation frames, the keyboard and
// the mouse, full screen, and the board's start and end. The player's folder and its list
// are files.js, the board kept when the page is left leave.js.
import * as board from './board.js';
import * as files from './files.js';

var canvas, context, image, boardarea;
var wakeup = null;                   // the sleeping board's wake-up call
var framerequested = false;
var started = false, over = false;

export var frameready = true;        // a picture may be shown now
export var frames = 0;               // pictures shown so far
export var firstpicture = 0;         // when the first picture was shown (ms since the page opened)
export var hasended = false;
export var lasterror = '';           // the board's last line on its error output
var afterfirst = [];                 // what waits for the first picture to be shown

// Does the board sleep, waiting for the user, everything given to it taken and shown?
export function waiting() {
  return started && !over && wakeup !== null && board.quiet();
}

// ---- The board's sleep and its wake-up --------------------------------------------------------

function wakeboard() {
  clearTimeout(idletimer);
  if (!wakeup) return;
  var w = wakeup;
  wakeup = null;
  queueMicrotask(function() { w(0); });   // never from inside a call of the board's
}

function requestframe() {
  if (framerequested) return;
  framerequested = true;
  requestAnimationFrame(function() {
    framerequested = false;
    frameready = true;
    if (sleepforframe) wakeboard();
  });
}

// The board sleeps until an input event, and at the latest until the next animation frame
// while anything goes on (a picture to show, a button held, input or a picture less than
// half a second ago); after that, idle, it wakes four times a second only, so that what
// goes by the clock still goes on and a quiet page costs next to nothing.
var BUSY = 500, IDLE = 250;          // milliseconds
var lastactivity = 0, idletimer = 0;
var sleepforframe = false;           // the sleeping board waits for the next animation frame

export function sleep(wakeUp, soon) {
  wakeup = wakeUp;
  sleepforframe = soon || performance.now() - lastactivity < BUSY;
  if (sleepforframe) {
    requestframe();
  } else {
    clearTimeout(idletimer);
    idletimer = setTimeout(wakeboard, IDLE);
  }
}

function active() {
  lastactivity = performance.now();
}

var channel = new MessageChannel();
var soonqueue = [];
channel.port1.onmessage = function() { var f = soonqueue.shift(); if (f) f(0); };
export function soon(f) {
  soonqueue.push(f);
  channel.port2.postMessage(0);
}

// ---- The picture --------------------------------------------------------------------------------

export function show(rgba, w, h, y0, y1) {
  if (w === 0) {                     // a text mode: nothing the board draws shows
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
  } else {
    // The canvas starts at 320x200, so the first picture of that size needs its image too.
    if (!image || canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      image = context.createImageData(w, h);
      y0 = 0;
      y1 = h;
    }
    if (y1 > y0) {
      image.data.set(board.instance.HEAPU8.subarray(rgba + y0 * w * 4, rgba + y1 * w * 4), y0 * w * 4);
      context.putImageData(image, 0, 0, 0, y0, w, y1 - y0);
    }
  }
  frames++;
  active();
  if (w > 0 && !firstpicture) {
    firstpicture = performance.now();
    afterfirst.forEach(function(f) { setTimeout(f, 0); });
    afterfirst = [];
  }
  frameready = false;
  requestframe();
}

// f run once the first picture is on the canvas (at once if it is).
export function afterfirstpicture(f) {
  if (firstpicture) setTimeout(f, 0);
  else afterfirst.push(f);
}

// The largest 4:3 picture in the board's area, centred; black around it.
function layout() {
  var w = boardarea.clientWidth, h = boardarea.clientHeight;
  if (w * 3 >= h * 4) w = Math.floor(h * 4 / 3); else h = Math.floor(w * 3 / 4);
  canvas.style.width = w + 'px';
  canvas.style.height = h + 'px';
}

function togglefullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (boardarea.requestFullscreen) boardarea.requestFullscreen().catch(function() {});
}

// ---- Keyboard and mouse -------------------------------------------------------------------------

function forboard(e) {
  if (!started || over) return false;
  var t = e.target;
  return !(t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' || t.isContentEditable));
}

function locks(e) {
  if (!e.getModifierState) return 0;
  return (e.getModifierState('CapsLock') ? 0x40 : 0) | (e.getModifierState('NumLock') ? 0x20 : 0) |
         (e.getModifierState('ScrollLock') ? 0x10 : 0);
}

function key(e, down) {
  if (!forboard(e)) return;
  if (e.code === 'F11') {            // the board has no use for it: the page's full screen
    e.preventDefault();
    if (down && !e.repeat) togglefullscreen();
    return;
  }
  // Ctrl+V reaches the browser too: its paste event brings the clipboard's text where the
  // page may not read the clipboard itself (send.js, pastedtext).
  var paste = e.code === 'KeyV' && (e.ctrlKey || e.metaKey);
  if (board.key(e.code, down, locks(e), e.metaKey) && !paste) e.preventDefault();
  active();
  wakeboard();
}

var buttonsheld = 0;

// The pointer's place (of a mouse event or a touch) reaches the board at once; the board
// itself wakes for it at the next animation frame, where it draws the pointer and the picture
// is shown in the same pass.
export function pointer(e) {
  var r = canvas.getBoundingClientRect();
  board.pointer(Math.round((e.clientX - r.left) * 16), Math.round((e.clientY - r.top) * 16),
                Math.round(r.width * 16), Math.round(r.height * 16));
  active();
  if (wakeup) {
    sleepforframe = true;
    requestframe();
  }
}

function overboard(e) {
  var r = boardarea.getBoundingClientRect();
  return e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom;
}

function button(e, down) {
  var bit = e.button === 0 ? 1 : e.button === 2 ? 2 : 0;
  if (!bit || !started || over) return;
  if (down === !!(buttonsheld & bit)) return;
  buttonsheld = down ? buttonsheld | bit : buttonsheld & ~bit;
  pointer(e);
  board.button(bit, down);
  wakeboard();
}

// The wheel over the board is the board's (it zooms), not the page's scroll or zoom. A notch
// is 100 pixels of a wheel event (Chromium and Firefox alike), 3 lines, or a page.
var wheelrest = 0;

function wheel(e) {
  e.preventDefault();
  if (!started || over) return;
  var per = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100;
  wheelrest -= e.deltaY / per;       // down the page is towards the user
  var notches = wheelrest > 0 ? Math.floor(wheelrest) : Math.ceil(wheelrest);
  if (!notches) return;
  wheelrest -= notches;
  pointer(e);
  board.wheel(notches);
  active();
  wakeboard();
}

// For the page's other parts (touch.js, commands.js, textfield.js, send.js): the board woken
// for what they gave it, and whether it runs.
export function wake() {
  active();
  wakeboard();
}
export function running() { return started && !over; }
export function asleep() { return started && !over && wakeup !== null; }   // waiting for input
export function canvasrect() { return canvas.getBoundingClientRect(); }

// A finger has lifted (true: the pointer is not drawn where it was) or touched again (false).
var fingerlifted = false;
export function fingerlift(lifted) {
  fingerlifted = lifted;
  board.fingerlifted(lifted);
}

function listen() {
  window.addEventListener('keydown', function(e) { key(e, true); });
  window.addEventListener('keyup', function(e) { key(e, false); });
  window.addEventListener('blur', function() {
    if (started) board.blur();
    if (buttonsheld & 1) board.button(1, false);
    if (buttonsheld & 2) board.button(2, false);
    buttonsheld = 0;
    wakeboard();
  });
  boardarea.addEventListener('mousedown', function(e) {
    e.preventDefault();              // no text selection, no dragging of the picture
    if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
    button(e, true);
  });
  window.addEventListener('mouseup', function(e) { button(e, false); });
  window.addEventListener('mousemove', function(e) {
    if (!started || over || !(buttonsheld || overboard(e))) return;
    if (fingerlifted) fingerlift(false);   // a mouse after a finger: its pointer is drawn again
    pointer(e);
  });
  boardarea.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  boardarea.addEventListener('wheel', wheel, {passive: false});
  new ResizeObserver(layout).observe(boardarea);
  document.getElementById('fullscreen').addEventListener('click', function(e) {
    e.currentTarget.blur();
    togglefullscreen();
  });
}

// ---- Start and end ----------------------------------------------------------------------------

// The board starts in its folder.
export function begin() {
  files.startfolder();
  started = true;
  active();
}

export function ended(why) {
  over = true;
  hasended = true;
  var end = document.getElementById('ended');
  document.getElementById('endwhy').textContent = why || '';
  end.hidden = false;
}

// A line of the board's error output: the last one is said when the board breaks.
export function error(text) {
  console.error(text);
  lasterror = text;
}

// Before the board starts.
export function setup() {
  canvas = document.getElementById('canvas');
  context = canvas.getContext('2d', {alpha: false});
  boardarea = document.getElementById('board');
  listen();
  layout();
}

