// phone.js: what a finger needs beside the board, drawn large: the picker of the nation and the
// piece to place (the chosen nation's pieces as the toolbar draws them); the row of the pieces
// under a tap on a stack, to choose the one to pick up or delete (one wholly covered too); the
// changes W marks, in words, each line bringing its place into view, and the next change; the
// line the board says over the map (a refused drop among them); and the keys the board waits
// for, lit. The board answers through its view (pc.h, pconboardview) and acts on what is
// chosen by its own rules, so the files are what the same choices on the desktop make. It is
// asked only while it sleeps waiting for input, never while it waits for the browser midway.
(function() {
  'use strict';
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

  function text(p) { return p ? UTF8ToString(p) : ''; }

  // The pointer mode (0 move, 1 delete, 2 place), the nation, the piece type put down, and the
  // 13 types of each nation's pieces to place.
  function placing() {
    var p = Module._webplacing() >> 2;
    return {mode: HEAP32[p], nation: HEAP32[p + 1], piece: HEAP32[p + 2],
            types: Array.from(HEAP32.subarray(p + 3, p + 3 + 65))};
  }

  function piecename(type) { return text(Module._webpiecename(type)); }

  // A canvas of the piece as the board draws it, shown large with crisp pixels.
  function pieceimage(type) {
    var c = document.createElement('canvas');
    var p = Module._webpieceimage(type);
    var size = Module._webimagesize(), w = size >> 8, h = size & 255;
    if (!p || !w || !h) return c;
    c.width = w;
    c.height = h;
    var image = c.getContext('2d').createImageData(w, h);
    for (var r = 0; r < h; r++) image.data.set(HEAPU8.subarray(p + r * w * 4, p + (r + 1) * w * 4), r * w * 4);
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
    Module._webchoose(kind, value);
    kxpage.wake();
  }

  // ---- The pieces under a tap --------------------------------------------------------------------

  function under(x, y) {
    var r = kxpage.canvasrect();
    var n = Module._webpiecesunder(Math.round((x - r.left) * 16), Math.round((y - r.top) * 16),
                                   Math.round(r.width * 16), Math.round(r.height * 16));
    var slots = Module._webunderslots() >> 2, types = Module._webundertypes() >> 2, found = [];
    for (var i = 0; i < n; i++) found.push({slot: HEAP32[slots + i], type: HEAP32[types + i]});
    return found;
  }

  function closestack() {
    stack.hidden = true;
    stackat = null;
    stackpieces.textContent = '';
  }

  // A tap at (x, y) in move or delete mode on two pieces or more: the row of them, topmost
  // first, to choose from; true when it is shown (the tap is then no click of the board's).
  function tapstack(x, y) {
    if (!kxpage.asleep()) return false;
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
    kxpage.touch.choose(at.x, at.y, slot, mode === 0);
    if (mode === 0) {
      stacksaid.textContent = 'Tap where it goes (undo puts it back).';
      stack.hidden = false;
    }
  }

  kxpage.touch.dropped = function() {
    if (!stackat) closestack();
  };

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
    if (!kxpage.running()) return;
    choose(2, i);
    nextchange = i + 1;
    document.getElementById('board').scrollIntoView({block: 'nearest'});
  }

  document.getElementById('nextchange').addEventListener('click', function() {
    var n = changelist.children.length;
    if (n) goto(nextchange % n);
  });

  // ---- What the board says, looked at a few times a second --------------------------------------

  function look() {
    if (kxpage.asleep()) {
      var all = text(Module._webchanges());
      if (all !== lastchanges) {
        lastchanges = all;
        nextchange = 0;
        drawchanges(all);
      }
      var line = text(Module._websaid());
      if (said.textContent !== line) said.textContent = line;
      kxpage.wanted(text(Module._webwantedkeys()));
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
    if (kxpage.touch.carrying()) return;       // undo puts a carried piece back
    closestack();
  });

  kxpage.phone = {
    tapstack: tapstack,
    closestack: function() { if (!stack.hidden) closestack(); },
    togglepicker: function() {
      if (!kxpage.asleep()) return;
      if (!picker.hidden) {
        closepicker();
        return;
      }
      picker.hidden = false;
      picker.dataset.drawn = '';
      drawpicker();
      picker.scrollIntoView({block: 'nearest'});
    },
  };
})();
