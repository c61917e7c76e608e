// textfield.js: while the board reads a file name (load, save, turn report, W), a text field
// of the page's own, which brings up a phone's keyboard, and for a file to read the game files
// of the folder to tap. What is typed goes to the board as its keys: the field holds what the
// board's line holds, no more (typedname, the board's own rule), so the two never differ.
// Enter and Esc end the entry; the board then says it has ended (pctextentry), and the field
// goes.
import * as board from './board.js';
import * as files from './files.js';
import * as page from './page.js';
var READ = 1, WRITE = 2;             // pc.h's pctextline
var form = document.getElementById('entry');
var field = document.getElementById('entryname');
var label = document.getElementById('entrylabel');
var picks = document.getElementById('entryfiles');
var boardarea = document.getElementById('board');
var reading = 0;                     // what the board reads now: 0 nothing, READ, WRITE
var typed = '';                      // the board's line, as the field gave it

export function entering() { return reading !== 0; }
export function focusentry() { field.focus(); }

function type(keys) {
  if (!keys) return;
  board.type(keys);
  page.wake();
}

// What the board's line may hold of a text.
function clean(text) {
  return board.typedname(text, true);
}

// The board's line made the same as the field: rubbed out back to where they differ, and the
// rest typed.
function follow() {
  var v = clean(field.value);
  if (v !== field.value) field.value = v;
  var same = 0;
  while (same < typed.length && same < v.length && typed[same] === v[same]) same++;
  var keys = '\b'.repeat(typed.length - same) + v.substring(same);
  typed = v;
  type(keys);
}

// A game file as the board writes one: 4000 numbers and nothing else.
function gamefile(bytes) {
  if (bytes.length > 65536) return false;
  var numbers = 0, innumber = false;
  for (var i = 0; i < bytes.length; i++) {
    var c = bytes[i];
    var digit = c >= 48 && c <= 57;
    if (!digit && c !== 32 && c !== 9 && c !== 10 && c !== 13 && c !== 45 && c !== 43) return false;
    if (digit && !innumber) numbers++;
    innumber = digit;
  }
  return numbers === 4000;
}

// The folder's game files, the player's newest first.
function gamefiles() {
  var out = [];
  var fs = board.instance.FS;
  fs.readdir('.').forEach(function(name) {
    if (!board.typeable(name)) return;
    try {
      if (!fs.isFile(fs.stat(name).mode) || !gamefile(fs.readFile(name))) return;
    } catch (e) {
      return;
    }
    out.push({name: name, time: files.kepttime(name)});
  });
  out.sort(function(a, b) { return b.time - a.time || (a.name < b.name ? -1 : 1); });
  return out;
}

function pick(name) {
  field.value = name;
  follow();
  type('\r');
}

function showfiles() {
  picks.textContent = '';
  if (reading !== READ) return;
  gamefiles().forEach(function(f) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = f.name;
    b.dataset.name = f.name;
    b.addEventListener('pointerdown', function(e) { e.preventDefault(); });
    b.addEventListener('click', function() { pick(f.name); });
    picks.appendChild(b);
  });
}

export function textentry(what) {
  reading = what === READ || what === WRITE ? what : 0;
  typed = '';
  field.value = '';
  field.maxLength = board.namelength();
  if (reading) {
    label.textContent = reading === READ ? 'The game file to read: type its name, or pick it' :
                                            'The name to save under: up to ' + board.namelength() + ' of a-z 0-9 - . /';
    showfiles();
    form.hidden = false;
    document.body.classList.add('entering');
    field.focus({preventScroll: true});
    form.scrollIntoView({block: 'nearest'});
  } else {
    form.hidden = true;
    picks.textContent = '';
    document.body.classList.remove('entering');
    if (document.activeElement === field) field.blur();
  }
}

field.addEventListener('input', follow);
form.addEventListener('submit', function(e) {
  e.preventDefault();
  follow();
  type('\r');
});
field.addEventListener('keydown', function(e) {
  if (e.key === 'Escape') {
    e.preventDefault();
    type('\x1b');
  }
});
document.getElementById('entryesc').addEventListener('pointerdown', function(e) { e.preventDefault(); });
document.getElementById('entryesc').addEventListener('click', function() { type('\x1b'); });
document.getElementById('entryenter').addEventListener('pointerdown', function(e) { e.preventDefault(); });

// A key typed elsewhere on the page meanwhile belongs in the field, and a press on the board
// goes there too: the board takes neither while it reads the name.
window.addEventListener('keydown', function(e) {
  if (!reading || e.target === field || e.ctrlKey || e.altKey || e.metaKey) return;
  if (e.key === 'Enter' || e.key === 'Escape') {
    e.preventDefault();
    e.stopImmediatePropagation();
    follow();
    type(e.key === 'Enter' ? '\r' : '\x1b');
  } else if (e.key.length === 1 || e.key === 'Backspace') {
    e.stopImmediatePropagation();
    field.focus();                   // the key's character lands in it
  }
}, true);
document.addEventListener('mousedown', function(e) {
  if (!reading || !boardarea.contains(e.target)) return;
  e.preventDefault();
  e.stopPropagation();
  field.focus();
}, true);
