// commands.js: the command bar, for a player without a keyboard: a button for each of the
// board's commands a turn needs, each giving the board its key: those only a key reaches (W's
// stepping through the saves among them), and those whose toolbar buttons are too small for a
// finger on a phone (the pointer's modes, the zoom, load, save, the turn report, F1 to F4,
// help and quit, kept apart from save). The piece button opens the page's picker of the
// nation and the piece to place (phone.js). The buttons of the keys a question or a message of
// the board waits for are lit (Y and N, S, Enter). It shows where the screen takes touch, and
// wherever the page has no room beside the board (shell.html).
import * as board from './board.js';
import * as page from './page.js';
import * as phone from './phone.js';
var SHIFT = 0x02, CTRL = 0x04;       // the shift flags the key is given with (keybuffer.h)
var REPEAT = 400, EVERY = 100;       // a held scroll button repeats, as a held key does

// code: the browser's code of the key; label, and a word under it; group: its row of the
// bar (shell.html gives each row its buttons' width); repeat: a scroll key.
// want: the board's name of the key, for the lighting of the keys it waits for.
var buttons = [
  {code: 'KeyP', label: 'P', word: 'move', name: 'P: move mode, a piece picked up and put down elsewhere', group: 'mode'},
  {code: 'KeyK', label: 'K', word: 'delete', name: 'K: delete mode, a piece taken off the board', group: 'mode'},
  {code: 'KeyD', label: 'D', word: 'place', name: 'D: place mode, the piece chosen put down', group: 'mode'},
  {picker: true, label: '\u265f', word: 'piece', name: 'The nation and the piece to place', group: 'mode'},
  {code: 'Equal', label: '+', word: 'zoom in', name: '=: zoom in', group: 'mode'},
  {code: 'Minus', label: '\u2212', word: 'zoom out', name: '-: zoom out', group: 'mode'},
  {code: 'ArrowLeft', label: '\u2190', name: 'Scroll left', group: 'scroll', repeat: true},
  {code: 'ArrowUp', label: '\u2191', name: 'Scroll up', group: 'scroll', repeat: true},
  {code: 'ArrowDown', label: '\u2193', name: 'Scroll down', group: 'scroll', repeat: true},
  {code: 'ArrowRight', label: '\u2192', name: 'Scroll right', group: 'scroll', repeat: true},
  {code: 'KeyZ', flags: CTRL, label: '\u21b6', word: 'undo', name: 'Ctrl+Z: undo', group: 'edit'},
  {code: 'KeyY', flags: CTRL, label: '\u21b7', word: 'redo', name: 'Ctrl+Y: redo', group: 'edit'},
  {code: 'Escape', label: 'Esc', name: 'Esc', group: 'edit'},
  {code: 'Enter', label: 'Enter', name: 'Enter', group: 'edit', want: 'enter'},
  {code: 'KeyY', label: 'Y', word: 'yes', name: 'Y: yes, to the board\'s questions', group: 'edit', want: 'y'},
  {code: 'KeyN', label: 'N', word: 'no', name: 'N: no, to the board\'s questions', group: 'edit', want: 'n'},
  {code: 'KeyL', label: 'L', word: 'load', name: 'L: load a game', group: 'file'},
  {code: 'KeyS', label: 'S', word: 'save', name: 'S: save the game', group: 'file', want: 's'},
  {code: 'F5', label: 'F5', word: 'report', name: 'F5: write the turn report', group: 'file'},
  {code: 'KeyM', label: 'M', word: 'map', name: 'M: the other world picture', group: 'view'},
  {code: 'KeyW', label: 'W', word: 'changes', name: 'W: what changed since an earlier game file; again: off',
   group: 'view'},
  {code: 'KeyW', flags: SHIFT, label: '\u21e7W', word: 'since', name: 'Shift+W: the changes since another game file',
   group: 'view'},
  {code: 'Comma', label: '\u2039', word: 'back', name: ', (comma): W\'s marks a step back through the saves',
   group: 'view'},
  {code: 'Period', label: '\u203a', word: 'forth', name: '. (full stop): W\'s marks a step forth through the saves',
   group: 'view'},
  {code: 'F1', label: 'F1', word: 'values', name: 'F1: area values on or off', group: 'show'},
  {code: 'F2', label: 'F2', word: 'names', name: 'F2: area names on or off', group: 'show'},
  {code: 'F3', label: 'F3', word: 'control', name: 'F3: the control map', group: 'show'},
  {code: 'F4', label: 'F4', word: 'income', name: 'F4: each nation\'s income', group: 'show'},
  {code: 'Digit1', label: '1', word: 'UK', name: '1: the UK', group: 'nation'},
  {code: 'Digit2', label: '2', word: 'Ger', name: '2: Germany', group: 'nation'},
  {code: 'Digit3', label: '3', word: 'Jap', name: '3: Japan', group: 'nation'},
  {code: 'Digit4', label: '4', word: 'Rus', name: '4: Russia', group: 'nation'},
  {code: 'Digit5', label: '5', word: 'USA', name: '5: the USA', group: 'nation'},
  {code: 'KeyH', label: 'H', word: 'help', name: 'H: the help pages', group: 'leave'},
  {code: 'KeyQ', label: 'Q', word: 'quit', name: 'Q: quit the board', group: 'leave'},
];

var bar = document.getElementById('commands');
var repeater = 0;

function give(b) {
  if (!page.running()) return;
  board.commandkey(b.code, b.flags);
  page.wake();
}

function stop() {
  clearTimeout(repeater);
  repeater = 0;
}

buttons.forEach(function(b) {
  var el = document.createElement('button');
  el.type = 'button';
  el.tabIndex = -1;                  // the keyboard has these keys itself
  el.className = b.group;
  if (b.picker) el.id = 'pickerbutton';
  else el.dataset.code = b.code + (b.flags ? '+' + b.flags : '');
  if (b.want) el.dataset.want = b.want;
  el.title = b.name;
  el.setAttribute('aria-label', b.name);
  el.textContent = b.label;
  if (b.word) {
    var small = document.createElement('small');
    small.textContent = b.word;
    el.appendChild(small);
  }
  // The key goes at the press, as a key does, and the focus stays where it was.
  el.addEventListener('pointerdown', function(e) {
    e.preventDefault();
    if (e.button !== 0) return;
    stop();
    if (b.picker) {
      phone.togglepicker();
      return;
    }
    give(b);
    if (b.repeat) {
      var again = function() { give(b); repeater = setTimeout(again, EVERY); };
      repeater = setTimeout(again, REPEAT);
    }
  });
  el.addEventListener('touchstart', function(e) { e.preventDefault(); }, {passive: false});
  ['pointerup', 'pointercancel', 'pointerleave'].forEach(function(n) { el.addEventListener(n, stop); });
  el.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  bar.appendChild(el);
});

if (navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia('(any-pointer: coarse)').matches))
  document.body.classList.add('touch');
