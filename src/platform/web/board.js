// board.js: the board compiled to WebAssembly as the page's scripts see it. `instance` is the
// one instance (emcc's module object: main.js hands it to the loader, which fills in its file
// system, its memory and its exports), and every call from the page into the board goes
// through the functions below, by call().

export const instance = {};

// The board's exported function `name` called with args, a text among them passed as a
// zero-ended UTF-8 copy on the board's stack for the length of the call. The export is called
// straight, never through ccall: the page calls the board while it sleeps (its stack unwound
// by ASYNCIFY), and there ccall answers with a promise of the result instead of the result.
function call(name, args) {
  const f = instance['_' + name];
  if (!args.some((a) => typeof a === 'string')) return f(...args);
  const stack = instance.stackSave();
  try {
    return f(...args.map((a) => {
      if (typeof a !== 'string') return a;
      const size = instance.lengthBytesUTF8(a) + 1;
      const p = instance.stackAlloc(size);
      instance.stringToUTF8(a, p, size);
      return p;
    }));
  } finally {
    instance.stackRestore(stack);
  }
}

// ---- Input (input.cpp, typing.cpp) ------------------------------------------------------------

// A key event of the page (KeyboardEvent.code); true when the board takes it.
export function key(code, down, locks, meta) {
  return call('webkey', [code, down ? 1 : 0, locks, meta ? 1 : 0]) !== 0;
}

// Every key let go, as when the page loses the focus.
export function blur() {
  call('webblur', []);
}

// The pointer at (x, y) over a canvas of w x h, all in 1/16 CSS pixels.
export function pointer(x, y, w, h) {
  call('webpointer', [x, y, w, h]);
}

// Button bit (1 left, 2 right) pressed or released.
export function button(bit, down) {
  call('webbutton', [bit, down ? 1 : 0]);
}

export function wheel(notches) {
  call('webwheel', [notches]);
}

// Two fingers dragged the view by (dx, dy) over a canvas of w x h, in 1/16 CSS pixels.
export function pan(dx, dy, w, h) {
  call('webpan', [dx, dy, w, h]);
}

// Has the mouse changed since the board last read it?
export function mouseunread() {
  return call('webmouseunread', []) !== 0;
}

// Has the board taken everything given to it, shown what it drew, and polled since?
export function quiet() {
  return call('webquiet', []) !== 0;
}

// Characters for the board's keys ('\b' Backspace, '\r' Enter, '\x1b' Esc).
export function type(text) {
  call('webtype', [text]);
}

// The key of the browser's code under the shift flags (keybuffer.h), as a keyboard gives it.
export function commandkey(code, flags) {
  call('webcommandkey', [code, flags || 0]);
}

// ---- The board's changes (machine.cpp) ------------------------------------------------------------

// The bytes of a zero-ended text at p in the board's memory.
function textat(p) {
  const heap = instance.HEAPU8;
  let end = p;
  while (heap[end]) end++;
  return heap.slice(p, end);
}

// The board's changes that no file holds, as a game file's bytes, or null.
export function unsaved() {
  const p = call('webunsaved', []);
  return p ? textat(p) : null;
}

// The game log of those changes.
export function unsavedlog() {
  return textat(call('webunsavedlog', []));
}

// ---- What the board shows, for a finger (input.cpp): asked only while it sleeps for input ------

function text(p) {
  return p ? instance.UTF8ToString(p) : '';
}

// A finger has lifted (the pointer is no longer drawn where it was) or touched again.
export function fingerlifted(lifted) {
  call('webfingerlifted', [lifted ? 1 : 0]);
}

// Choose for the board: the piece of a slot to pick up (0), the piece type to place (1), the
// change of W's to bring into view (2).
export function choose(kind, value) {
  call('webchoose', [kind, value]);
}

// The pieces under the point (x, y) of a canvas of w x h, all in 1/16 CSS pixels, topmost
// first: [{slot, type}].
export function piecesunder(x, y, w, h) {
  const n = call('webpiecesunder', [x, y, w, h]);
  const heap = instance.HEAP32, slots = call('webunderslots', []) >> 2, types = call('webundertypes', []) >> 2;
  const found = [];
  for (let i = 0; i < n; i++) found.push({slot: heap[slots + i], type: heap[types + i]});
  return found;
}

// The pointer's mode (0 move, 1 delete, 2 place), the nation, the piece type put down, and
// the 13 types of each nation's pieces to place.
export function placing() {
  const heap = instance.HEAP32, p = call('webplacing', []) >> 2;
  return {mode: heap[p], nation: heap[p + 1], piece: heap[p + 2], types: Array.from(heap.subarray(p + 3, p + 3 + 65))};
}

export function piecename(type) {
  return text(call('webpiecename', [type]));
}

// The piece as the board draws it: {rgba, w, h}, or null.
export function pieceimage(type) {
  const p = call('webpieceimage', [type]);
  const size = call('webimagesize', []), w = size >> 8, h = size & 255;
  if (!p || !w || !h) return null;
  return {rgba: instance.HEAPU8.subarray(p, p + w * h * 4), w: w, h: h};
}

// The changes W marks, in words, a line each.
export function changes() {
  return text(call('webchanges', []));
}

// The line the board says over the map.
export function said() {
  return text(call('websaid', []));
}

// The keys the board waits for now, by its names ("y n", "s", "enter").
export function wantedkeys() {
  return text(call('webwantedkeys', []));
}

// ---- What the page asks the board itself (src/shell/web/calls.cpp) ----------------------------

// Are the files laid at /upload (0, 1 ... and their names in names) each a file the board
// writes? "" when they are, else the sentence that says which is not.
export function checkupload() {
  return text(call('webcheckupload', []));
}

// ---- The names the board's file-name prompt takes (typing.cpp: pc.h's rule) ---------------------

var rule = null;

function textline() {
  if (!rule) rule = {length: call('webtextlength', []), characters: text(call('webtextcharacters', []))};
  return rule;
}

// The longest name the prompt takes.
export function namelength() {
  return textline().length;
}

// What the prompt's line would hold of a text: the characters it takes, up to its length; with
// folders false, no '/' either (the page's folder has none).
export function typedname(chars, folders) {
  const r = textline();
  let out = '';
  for (const c of chars) {
    if (out.length === r.length) break;
    if (r.characters.includes(c) && (folders || c !== '/')) out += c;
  }
  return out;
}

// Is name one the prompt takes for a file of the page's folder (no folder, not . or ..)?
export function typeable(name) {
  return name !== '' && name !== '.' && name !== '..' && typedname(name, false) === name;
}

// The n-th name the board keeps a board under (unsaved.gmf, unsaved1.gmf ...), "" past the last.
export function keptname(n) {
  return text(call('webkeptname', [n]));
}

// The name of the log of the game file name.
export function gamelogname(name) {
  return text(call('webgamelogname', [name]));
}

// The game log to write beside a board kept under name (game its game file's bytes, log the
// log kept with it, there what the folder has under the log's name, or null), as the board
// writes it; null when none is to be written.
export function logofkept(game, log, name, there) {
  const FS = instance.FS, at = '/upload/';
  const laid = {'kept.gmf': game, 'kept.log': log, 'there.log': there};
  try {
    FS.mkdirTree(at);
    for (const [file, bytes] of Object.entries(laid))
      if (bytes) FS.writeFile(at + file, bytes);
    const written = textat(call('weblogofkept', [name]));
    return written.length ? written : null;
  } finally {
    for (const file of Object.keys(laid)) {
      try { FS.unlink(at + file); } catch (e) {}
    }
  }
}
