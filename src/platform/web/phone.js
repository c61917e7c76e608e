// phone.js: what a finger needs beside the board, drawn large: the picker of the nation and the
// piece to place (the chosen nation's pieces as the toolbar draws them); the row of the pieces
// under a tap on a stack, to choose the one to pick up or delete (one wholly covered too); the
// changes W marks, in words, each line bringing its place into view, and the next change; the
// line the board says over the map (a refused drop among them); and the keys the board waits
// for, lit. The board answers through its view (pc.h, pconboardview) and acts on what is
// chosen by its own rules, so the files are what the same choices on the desktop make. It is
// asked only while it sleeps waiting for input, never while it waits for the browser midway.
import * as board from './board.js';
import * as page from './page.js';
import * as touch from './touch.js';
var NATIONS = ['UK', 'Germany', 'Japan', 'Russia', 'US'];
var LOOK = 250;                      // milliseconds between two looks at what the board says

var picker = document.getElementById('picker');
var pickernations = document.getElementById('pickernations');
var pickerpieces = document.getElementById('pickerpieces');
var stack = document.getElementById('stack');
var stackpieces = document.getElementById('stackpieces');
var stacksaid = document.getElementById('stacksaid');
var changes = document.getElementById('changes');
var changelist = document.getElementById('changelist');
var said = document.getElementById('said');

var shownnation = -1;                // the nation the picker shows (-1: the board's)
var lastchanges = null, nextchange = 0;
var stackat = null;                  // the tap the row of pieces is for: {x, y} client pixels

var placing = board.placing, piecename = board.piecename;

// A canvas of the piece as the board draws it, shown large with crisp pixels.
function pieceimage(type) {
  var c = document.createElement('canvas');
  var piece = board.pieceimage(type);
  if (!piece) return c;
  c.width = piece.w;
  c.height = piece.h;
  var image = c.getContext('2d').createImageData(piece.w, piece.h);
  image.data.set(piece.rgba);
  c.getContext('2d').putImageData(image, 0, 0);
  return c;
}

function button(label, name, act) {
  var b = document.createElement('button');
  b.type = 'button';
  b.tabIndex = -1;
  if (typeof label === 'string') b.textContent = label;
  else b.appendChild(label);
  b.setAttribute('aria-label', name);
  b.title = name;
  b.addEventListener('click', act);
  return b;
}

// ---- The nation and the piece to place -------------------------------------------------------

// Drawn again only when what it shows changed, so a finger on its way finds its button.
function drawpicker() {
  var now = placing();
  var n = shownnation >= 0 ? shownnation : now.nation;
  var drawn = JSON.stringify([now, n]);
  if (drawn === picker.dataset.drawn) return;
  picker.dataset.drawn = drawn;
  pickernations.textContent = '';
  NATIONS.forEach(function(nation, i) {
    var b = button(nation, nation + '\'s pieces', function() {
      shownnation = i;
      drawpicker();
    });
    b.classList.toggle('chosen', i === n);
    b.setAttribute('aria-pressed', String(i === n));
    pickernations.appendChild(b);
  });
  pickerpieces.textContent = '';
  now.types.slice(n * 13, n * 13 + 13).forEach(function(type) {
    if (!type) return;
    var b = button(pieceimage(type), 'Place ' + piecename(type), function() {
      choose(1, type);
      closepicker();
    });
    b.dataset.type = type;
    b.classList.toggle('chosen', now.mode === 2 && type === now.piece);
    pickerpieces.appendChild(b);
  });
}

function closepicker() {
  picker.hidden = true;
  shownnation = -1;
}

function choose(kind, value) {
  board.choose(kind, value);
  page.wake();
}

// ---- The pieces under a tap --------------------------------------------------------------------

function under(x, y) {
  var r = page.canvasrect();
  return board.piecesunder(Math.round((x - r.left) * 16), Math.round((y - r.top) * 16),
                           Math.round(r.width * 16), Math.round(r.height * 16));
}

function closestack() {
  stack.hidden = true;
  stackat = null;
  stackpieces.textContent = '';
}

// A tap at (x, y) in move or delete mode on two pieces or more: the row of them, topmost
// first, to choose from; true when it is shown (the tap is then no click of the board's).
function tapstack(x, y) {
  if (!page.asleep()) return false;
  var mode = placing().mode;
  if (mode === 2) return false;
  var found = under(x, y);
  if (found.length < 2) return false;
  stackat = {x: x, y: y};
  stackpieces.textContent = '';
  stacksaid.textContent = mode === 0 ? 'Which piece? Tap it, then where it goes.' : 'Which piece goes?';
  found.forEach(function(f) {
    var name = (mode === 0 ? 'Pick up ' : 'Delete ') + piecename(f.type);
    var b = button(pieceimage(f.type), name, function() { chose(f.slot, mode); });
    b.dataset.slot = f.slot;
    stackpieces.appendChild(b);
  });
  var r = document.getElementById('board').getBoundingClientRect();
  stack.classList.toggle('below', y < r.top + r.height / 2);   // clear of the stack itself
  stack.hidden = false;
  return true;
}

// The board presses where the tap was, taking the chosen piece: deleted at once, or carried
// until the next finger lifts where it goes.
function chose(slot, mode) {
  var at = stackat;
  closestack();
  if (!at) return;
  touch.choose(at.x, at.y, slot, mode === 0);
  if (mode === 0) {
    stacksaid.textContent = 'Tap where it goes (undo puts it back).';
    stack.hidden = false;
  }
}

touch.ontap(tapstack, function() {
  if (!stackat) closestack();
}, function() {
  if (!stack.hidden) closestack();
});

// ---- The changes, in words -------------------------------------------------------------------

function drawchanges(all) {
  var lines = all ? all.replace(/\n$/, '').split('\n') : [];
  changelist.textContent = '';
  changes.hidden = lines.length === 0;
  nextchange = Math.min(nextchange, lines.length);
  lines.forEach(function(line, i) {
    var li = document.createElement('li');
    li.appendChild(button(line, line, function() { goto(i); }));
    changelist.appendChild(li);
  });
}

// The change's place in the middle of the view, the board in view on the page.
function goto(i) {
  if (!page.running()) return;
  choose(2, i);
  nextchange = i + 1;
  document.getElementById('board').scrollIntoView({block: 'nearest'});
}

document.getElementById('nextchange').addEventListener('click', function() {
  var n = changelist.children.length;
  if (n) goto(nextchange % n);
});

// ---- What the board says, looked at a few times a second --------------------------------------

// The keys the board waits for now, by its names ("y n", "s", "enter"): their buttons of the
// command bar lit.
function wanted(keys) {
  var names = keys ? keys.split(' ') : [];
  document.querySelectorAll('[data-want]').forEach(function(el) {
    el.classList.toggle('wanted', names.indexOf(el.dataset.want) >= 0);
  });
}

function look() {
  if (page.asleep()) {
    var all = board.changes();
    if (all !== lastchanges) {
      lastchanges = all;
      nextchange = 0;
      drawchanges(all);
    }
    var line = board.said();
    if (said.textContent !== line) said.textContent = line;
    wanted(board.wantedkeys());
    if (!picker.hidden) drawpicker();
  }
  setTimeout(look, LOOK);
}
setTimeout(look, LOOK);

// The row lies over the board: the mouse events a finger makes there are the row's, never a
// press or a move of the board's pointer.
['mousedown', 'mouseup', 'mousemove', 'contextmenu'].forEach(function(n) {
  stack.addEventListener(n, function(e) { e.stopPropagation(); });
});

document.getElementById('pickerclose').addEventListener('click', closepicker);
document.getElementById('stackclose').addEventListener('click', function() {
  if (touch.carrying()) return;       // undo puts a carried piece back
  closestack();
});

// The command bar's piece button: the picker opened, or closed.
export function togglepicker() {
  if (!page.asleep()) return;
  if (!picker.hidden) {
    closepicker();
    return;
  }
  picker.hidden = false;
  picker.dataset.drawn = '';
  drawpicker();
  picker.scrollIntoView({block: 'nearest'});
}
