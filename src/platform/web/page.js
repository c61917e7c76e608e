// page.js: the page around the board: the canvas and its animation frames, the keyboard and
// the mouse, full screen, the player's folder and its files kept in the browser's storage
// (IndexedDB), and the list beside the board to upload, download and delete them.
//
// The board's current folder is /board: the data set packaged with the page, and over it every
// file kept for the player (a saved game, a turn report, an upload). A file is kept when the
// board's save renames it into place (library.js) or when it is uploaded, each in one storage
// transaction, so a reload at any moment finds either the old file or the new one whole.

var kxpage = (function() {
  'use strict';
  var page = {};
  var FOLDER = '/board';
  var STORE = 'files';
  var LARGEST = 1024 * 1024;           // an upload above this is no game file or turn report

  var canvas, context, image, boardarea, listbody, statusline;
  var wake = null;                     // the sleeping board's wake-up call
  var framerequested = false;
  var started = false, over = false;
  var db = null, dbrefusal = null;     // the storage, or why there is none
  var kept = new Map();                // name -> {data, time}: the files kept for the player
  var datasetnames = new Set();        // the files the page brought
  var originals = new Map();           // data-set files a kept file stands over: their bytes

  page.frameready = true;              // a picture may be shown now
  page.frames = 0;                     // pictures shown so far
  page.firstpicture = 0;               // when the first picture was shown (ms since the page opened)

  // Does the board wait for the user, everything given to it taken and shown? (For tests.)
  page.settled = function() {
    return started && !over && wake !== null && Module._webquiet() !== 0 && !(page.touch && page.touch.busy());
  };

  // ---- The board's sleep and its wake-up --------------------------------------------------------

  function wakeboard() {
    clearTimeout(idletimer);
    if (!wake) return;
    var w = wake;
    wake = null;
    queueMicrotask(function() { w(0); });   // never from inside a call of the board's
  }

  function requestframe() {
    if (framerequested) return;
    framerequested = true;
    requestAnimationFrame(function() {
      framerequested = false;
      page.frameready = true;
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

  page.sleep = function(wakeUp, soon) {
    wake = wakeUp;
    sleepforframe = soon || performance.now() - lastactivity < BUSY;
    if (sleepforframe) {
      requestframe();
    } else {
      clearTimeout(idletimer);
      idletimer = setTimeout(wakeboard, IDLE);
    }
  };

  function active() {
    lastactivity = performance.now();
  }

  var channel = new MessageChannel();
  var soonqueue = [];
  channel.port1.onmessage = function() { var f = soonqueue.shift(); if (f) f(0); };
  page.soon = function(f) {
    soonqueue.push(f);
    channel.port2.postMessage(0);
  };

  // ---- The picture --------------------------------------------------------------------------------

  page.show = function(rgba, w, h, y0, y1) {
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
        image.data.set(HEAPU8.subarray(rgba + y0 * w * 4, rgba + y1 * w * 4), y0 * w * 4);
        context.putImageData(image, 0, 0, 0, y0, w, y1 - y0);
      }
    }
    page.frames++;
    active();
    if (w > 0 && !page.firstpicture) {
      page.firstpicture = performance.now();
      if (page.afterfirstpicture) setTimeout(page.afterfirstpicture, 0);
    }
    page.frameready = false;
    requestframe();
  };

  // The largest 4:3 picture in the board's area, centred; black around it.
  function layout() {
    var w = boardarea.clientWidth, h = boardarea.clientHeight;
    if (w * 3 >= h * 4) w = Math.floor(h * 4 / 3); else h = Math.floor(w * 3 / 4);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
  }

  page.togglefullscreen = function() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (boardarea.requestFullscreen) boardarea.requestFullscreen().catch(function() {});
  };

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
      if (down && !e.repeat) page.togglefullscreen();
      return;
    }
    var taken = Module.ccall('webkey', 'number', ['string', 'number', 'number', 'number'],
                             [e.code, down ? 1 : 0, locks(e), e.metaKey ? 1 : 0]);
    if (taken) e.preventDefault();
    active();
    wakeboard();
  }

  var buttonsheld = 0;

  // The pointer's place reaches the board at once; the board itself wakes for it at the next
  // animation frame, where it draws the pointer and the picture is shown in the same pass.
  function pointer(e) {
    var r = canvas.getBoundingClientRect();
    Module._webpointer(Math.round((e.clientX - r.left) * 16), Math.round((e.clientY - r.top) * 16),
                       Math.round(r.width * 16), Math.round(r.height * 16));
    active();
    if (wake) {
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
    Module._webbutton(bit, down ? 1 : 0);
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
    Module._webwheel(notches);
    active();
    wakeboard();
  }

  // For the page's other parts (touch.js, commands.js, textfield.js): the pointer put where a
  // mouse event or a touch is, the board woken for what they gave it, and whether it runs.
  page.pointer = pointer;
  page.wake = function() {
    active();
    wakeboard();
  };
  page.running = function() { return started && !over; };
  page.canvasrect = function() { return canvas.getBoundingClientRect(); };
  page.kepttime = function(name) { return kept.has(name) ? kept.get(name).time : 0; };

  function listen() {
    window.addEventListener('keydown', function(e) { key(e, true); });
    window.addEventListener('keyup', function(e) { key(e, false); });
    window.addEventListener('blur', function() {
      if (started) Module._webblur();
      if (buttonsheld & 1) Module._webbutton(1, 0);
      if (buttonsheld & 2) Module._webbutton(2, 0);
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
      if (started && !over && (buttonsheld || overboard(e))) pointer(e);
    });
    boardarea.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    boardarea.addEventListener('wheel', wheel, {passive: false});
    new ResizeObserver(layout).observe(boardarea);
    document.getElementById('fullscreen').addEventListener('click', function(e) {
      e.currentTarget.blur();
      page.togglefullscreen();
    });
  }

  // ---- The player's folder ------------------------------------------------------------------------

  // The name of a file of the player's folder at path, or null for any other path.
  page.playerfile = function(path) {
    var prefix = FOLDER + '/';
    if (path.indexOf(prefix) !== 0) return null;
    var name = path.substring(prefix.length);
    return name && name.indexOf('/') < 0 ? name : null;
  };

  function transaction(work) {
    return new Promise(function(resolve, reject) {
      if (!db) { reject(dbrefusal); return; }
      var tx;
      try {
        tx = db.transaction(STORE, 'readwrite');
        work(tx.objectStore(STORE));
      } catch (e) {
        reject(e);
        return;
      }
      tx.oncomplete = function() { resolve(); };
      tx.onabort = tx.onerror = function() { reject(tx.error); };
    });
  }

  // Keep bytes under name; the file of the folder is the caller's to write.
  page.keep = function(name, bytes, before) {
    var entry = {data: bytes, time: Date.now()};
    return transaction(function(store) { store.put(entry, name); }).then(function() {
      if (!kept.has(name) && datasetnames.has(name) && before && !originals.has(name))
        originals.set(name, before);
      kept.set(name, entry);
      showlist();
    });
  };

  // Forget the file kept under name: out of the store and the list, and the folder's file back
  // to the data set's own, or gone.
  page.forget = function(name) {
    return transaction(function(store) { store.delete(name); }).then(function() {
      kept.delete(name);
      page.restore(FOLDER + '/' + name, originals.get(name) || null);
      originals.delete(name);
      showlist();
    });
  };

  // A file of the folder back as it was before a save that could not be kept.
  page.restore = function(path, before) {
    try {
      if (before) FS.writeFile(path, before);
      else FS.unlink(path);
    } catch (e) {}
  };

  page.refusal = function(why) {
    if (why && why.name === 'QuotaExceededError')
      return 'the browser has no more room for this page\'s files.';
    return 'the browser does not keep files for this page' + (why && why.message ? ' (' + why.message + ').' : '.');
  };

  function openstore() {
    return new Promise(function(resolve, reject) {
      var request;
      try {
        request = indexedDB.open('kxboard', 1);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = function() { request.result.createObjectStore(STORE); };
      request.onsuccess = function() { resolve(request.result); };
      request.onerror = function() { reject(request.error); };
      request.onblocked = function() { reject(new Error('the storage is held by another tab')); };
    });
  }

  function readstore(database) {
    return new Promise(function(resolve, reject) {
      var tx = database.transaction(STORE, 'readonly');
      var cursor = tx.objectStore(STORE).openCursor();
      cursor.onsuccess = function() {
        var c = cursor.result;
        if (!c) return;
        if (typeof c.key === 'string' && c.value && c.value.data instanceof Uint8Array)
          kept.set(c.key, c.value);
        c.continue();
      };
      tx.oncomplete = function() { resolve(); };
      tx.onerror = tx.onabort = function() { reject(tx.error); };
    });
  }

  // Before the board starts: the kept files read (the board waits for them).
  function loadstore() {
    addRunDependency('kxfiles');
    openstore().then(function(database) {
      db = database;
      return readstore(database);
    }).catch(function(why) {
      db = null;
      dbrefusal = why || new Error('no storage');
      page.say('Files cannot be kept: ' + page.refusal(dbrefusal) + ' A save will say it could not be saved.');
    }).then(function() {
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
      removeRunDependency('kxfiles');
    });
  }

  // The board starts: the kept files over the data set, and the folder made the current one.
  page.startfolder = function() {
    FS.readdir(FOLDER).forEach(function(name) {
      if (name !== '.' && name !== '..') datasetnames.add(name);
    });
    kept.forEach(function(entry, name) {
      var path = FOLDER + '/' + name;
      if (datasetnames.has(name)) originals.set(name, FS.readFile(path));
      FS.writeFile(path, entry.data);
    });
    FS.chdir(FOLDER);
    started = true;
    active();
    showlist();
  };

  // ---- The list of files beside the board -------------------------------------------------------

  page.say = function(text) {
    if (statusline) statusline.textContent = text;
  };

  function size(n) {
    return n < 1024 ? n + ' bytes' : n < 1024 * 1024 ? (n / 1024).toFixed(1) + ' KB' : (n / 1048576).toFixed(1) + ' MB';
  }

  function cell(row, text) {
    var td = document.createElement('td');
    td.textContent = text;
    row.appendChild(td);
    return td;
  }

  function action(td, label, run) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.addEventListener('click', function() { b.blur(); run(); });
    td.appendChild(b);
  }

  function showlist() {
    if (!listbody) return;
    listbody.textContent = '';
    var names = Array.from(kept.keys()).sort();
    names.forEach(function(name) {
      var entry = kept.get(name);
      var row = document.createElement('tr');
      row.dataset.name = name;
      var about = cell(row, '');
      var title = document.createElement('div');
      title.className = 'name';
      title.textContent = name;
      var detail = document.createElement('div');
      detail.className = 'detail';
      detail.textContent = size(entry.data.length) + ', ' + new Date(entry.time).toLocaleString();
      about.appendChild(title);
      about.appendChild(detail);
      var td = cell(row, '');
      action(td, 'Download', function() { download(name); });
      action(td, 'Delete', function() { remove(name); });
      listbody.appendChild(row);
    });
    document.getElementById('nofiles').hidden = names.length > 0;
  }

  function download(name) {
    var bytes;
    try {
      bytes = FS.readFile(FOLDER + '/' + name);
    } catch (e) {
      bytes = kept.get(name).data;
    }
    var url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  }

  function remove(name) {
    if (!window.confirm('Delete ' + name + '? It cannot be brought back.')) return;
    page.forget(name).then(function() {
      page.say(name + ' is deleted.');
    }, function(why) {
      page.say(name + ' could not be deleted: ' + page.refusal(why));
    });
  }

  // A name the board can type: up to 12 of a-z 0-9 - . (no folders on the page).
  function boardname(name) {
    return /^[a-z0-9.\-]{1,12}$/.test(name) && name !== '.' && name !== '..';
  }

  // A name the board can type made from another: lower case, spaces as -, the rest left out,
  // the extension kept when it has to be shortened.
  function suggestname(name) {
    var s = name.toLowerCase().replace(/\s+/g, '-').replace(/[^a-z0-9.\-]/g, '');
    if (s.length > 12) {
      var dot = s.lastIndexOf('.');
      var ext = dot > 0 && s.length - dot <= 4 ? s.substring(dot) : '';
      s = s.substring(0, 12 - ext.length).replace(/-+$/, '') + ext;
    }
    return s === '.' || s === '..' ? '' : s;
  }

  function exists(name) {
    return FS.analyzePath(FOLDER + '/' + name).exists;
  }

  // One received file into the folder: its own name when the board can type it, otherwise
  // one asked for; a file of that name is replaced only when the player says so.
  function receive(file) {
    if (file.size === 0) return Promise.resolve(file.name + ' is empty: there is nothing in it to keep.');
    if (file.size > LARGEST)
      return Promise.resolve(file.name + ' is not taken: at ' + size(file.size) +
                             ' it is far larger than a game file or a turn report.');
    var name = file.name;
    if (!boardname(name)) {
      var asked = suggestname(name);
      for (;;) {
        asked = window.prompt('The board cannot type the name "' + name + '". Keep the file as ' +
                              '(up to 12 of a-z, 0-9, - and .):', asked);
        if (asked === null) return Promise.resolve(file.name + ' is not taken.');
        if (boardname(asked)) break;
      }
      name = asked;
    }
    if (exists(name) && !window.confirm('There is a file ' + name + ' already. Replace it?'))
      return Promise.resolve(file.name + ' is not taken: ' + name + ' stays as it was.');
    return file.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      var path = FOLDER + '/' + name;
      var before = exists(name) ? FS.readFile(path) : null;
      return page.keep(name, bytes, before).then(function() {
        FS.writeFile(path, bytes);
        showlist();
        return name === file.name ? name + ' is in the folder.' : file.name + ' is in the folder as ' + name + '.';
      }, function(why) {
        return file.name + ' is not taken: ' + page.refusal(why);
      });
    });
  }

  function receiveall(files) {
    var said = [];
    var chain = Promise.resolve();
    Array.from(files).forEach(function(file) {
      chain = chain.then(function() { return receive(file); }).then(function(text) { said.push(text); });
    });
    return chain.then(function() { page.say(said.join(' ')); });
  }

  function listenfiles() {
    var pick = document.getElementById('pick');
    document.getElementById('upload').addEventListener('click', function(e) {
      e.currentTarget.blur();
      pick.click();
    });
    pick.addEventListener('change', function() {
      var files = Array.from(pick.files);
      pick.value = '';
      receiveall(files);
    });
    document.addEventListener('dragover', function(e) { e.preventDefault(); });
    document.addEventListener('drop', function(e) {
      e.preventDefault();
      if (e.dataTransfer && e.dataTransfer.files.length) receiveall(e.dataTransfer.files);
    });
  }

  // ---- Start and end ----------------------------------------------------------------------------

  page.ended = function(why) {
    over = true;
    page.hasended = true;
    var end = document.getElementById('ended');
    document.getElementById('endwhy').textContent = why || '';
    end.hidden = false;
  };

  page.setup = function() {
    canvas = document.getElementById('canvas');
    context = canvas.getContext('2d', {alpha: false});
    boardarea = document.getElementById('board');
    listbody = document.getElementById('filelist');
    statusline = document.getElementById('status');
    listen();
    listenfiles();
    layout();
    loadstore();
  };

  return page;
})();

Module['canvas'] = document.getElementById('canvas');
Module['preRun'] = (Module['preRun'] || []).concat([kxpage.setup]);
Module['printErr'] = function(text) {
  console.error(text);
  kxpage.lasterror = text;
};
Module['onExit'] = function(status) {
  if (status !== 0) kxpage.ended(kxpage.lasterror || '');
};
Module['onAbort'] = function(what) {
  kxpage.ended(kxpage.lasterror || String(what || ''));
};
