// files.js: the player's folder on the page: the files kept for the player in the browser's
// storage (IndexedDB) and laid into the board's folder, the same files in every tab of the
// page, and the list beside the board to upload, download and delete them.
//
// The board's current folder is /board: the data set packaged with the page, and beside it
// every file kept for the player (a saved game, a turn report, an upload). The storage is the
// one truth. A file is kept when the board's save renames it into place (library.js) or when
// it is uploaded, each in one storage transaction, so a reload at any moment finds either the
// old file or the new one whole. Every change is told to the page's other tabs, which read
// the file back from the storage into their folder and their list: L in one tab finds what
// another saved, and a Download reads the storage itself, never an older copy.
//
// A player's file never stands in place of a file of the data set: the board's saves and the
// uploads refuse those names, and a file kept under one before that rule stays in the
// storage and the list (to download or delete), out of the board's folder.
//
// The board's state folder (what it notes for itself, as which kept boards it has offered) is
// /state/kxboard, kept in the same storage under keys of its own, out of the list. Every file
// laid into a folder from the storage bears the time it was kept, as a file on a disk does.
import * as board from './board.js';
import {instance, namelength, typeable, typedname} from './board.js';

var FOLDER = '/board';
var STATE = '/state';                // the board's state folder is STATE/kxboard
var STATEKEY = '#state ';            // the store's key of a file of it: STATEKEY + its path there
var STORE = 'files';
var UPLOAD = '/upload';              // where received files wait for the board's check
var LARGEST = 1024 * 1024;           // an upload above this is no game file or turn report

var listbody, statusline;
var db = null, dbrefusal = null;     // the storage, or why there is none
var kept = new Map();                // name -> {data, time}: the player's files, as last read
var statefiles = new Map();          // path under STATE -> {data, time}
var datasetnames = new Set();        // the files the page brought
var started = false;                 // the board has its folder
var channel = null;                  // to the page's other tabs
var reads = new Map();               // name -> the number of its latest read from the storage
var whenstarted = null, startedyet;  // uploads wait for the folder

// ---- Names --------------------------------------------------------------------------------------

// The name of a file of the player's folder at path, or null for any other path.
export function playerfile(path) {
  var prefix = FOLDER + '/';
  if (path.indexOf(prefix) !== 0) return null;
  var name = path.substring(prefix.length);
  return name && name.indexOf('/') < 0 ? name : null;
}

// When the player's file of that name was kept (ms since 1970), 0 for none.
export function kepttime(name) {
  return kept.has(name) ? kept.get(name).time : 0;
}

// The path under the state folder of a file there, or null for any other path.
export function statefile(path) {
  var prefix = STATE + '/';
  return path.indexOf(prefix) === 0 && path.length > prefix.length ? path.substring(prefix.length) : null;
}

// Is name one of the data set's files, which no file of the player's may stand in for?
export function datasetfile(name) {
  return datasetnames.has(name);
}

// A name of a player's file in the store: every key but the page's own, which begin with #
// (the names the board gives its files may be longer than a typed one: unsaved10.gmf, a
// game log's NAME.log).
function filename(name) {
  return typeof name === 'string' && name !== '' && name[0] !== '#' && name.indexOf('/') < 0 &&
         name !== '.' && name !== '..';
}

// ---- The storage ----------------------------------------------------------------------------------

// The storage's connection. Chromium closes it under the page after a write fails for want
// of room (and may close it for reasons of its own, saying so with a close event): the next
// transaction opens it again, so that once there is room the saves work again, and a
// refusal is said for what it is (no room), not as a connection closing.
var closed = false;                  // db was closed under the page, to be opened again
var reopening = null;

function connect(database) {
  db = database;
  closed = false;
  // A newer page wants to change the storage: this one lets go and says so.
  database.onversionchange = function() {
    database.close();
    if (db !== database) return;
    db = null;
    dbrefusal = new Error('a newer version of the page is open; reload this one');
    say('This page is older than another one open: reload it to keep working with your files.');
  };
  database.onclose = function() {
    if (db === database) lost(database);
  };
}

function lost(database) {
  if (db !== database) return;
  db = null;
  closed = true;
}

// The connection, opened again when it was closed under the page.
function connection() {
  if (db) return Promise.resolve(db);
  if (!closed) return Promise.reject(dbrefusal);
  if (!reopening) {
    reopening = openstore().then(function(database) {
      reopening = null;
      connect(database);
      return database;
    }, function(why) {
      reopening = null;
      throw why;
    });
  }
  return reopening;
}

// One transaction of the store (mode 'readonly' or, by default, 'readwrite'): work(store)
// makes its requests; the promise settles when it has committed or failed as a whole, with
// what work gave. A connection found closing is opened again and the transaction begun
// there, once: work has made no request on the closed one.
export function transaction(work, mode) {
  var again = true;
  function attempt(database) {
    return new Promise(function(resolve, reject) {
      var tx, result;
      try {
        tx = database.transaction(STORE, mode || 'readwrite');
      } catch (e) {
        if (e && e.name === 'InvalidStateError' && again) {
          again = false;
          lost(database);
          resolve(connection().then(attempt));
        } else {
          reject(e);
        }
        return;
      }
      try {
        result = work(tx.objectStore(STORE));
      } catch (e) {
        try { tx.abort(); } catch (e2) {}
        reject(tx.error || e);     // the transaction's own failure, when it failed first
        return;
      }
      tx.oncomplete = function() { resolve(result); };
      tx.onabort = tx.onerror = function() { reject(tx.error); };
    });
  }
  return connection().then(attempt);
}

// A transaction that only reads.
function reading(work) {
  return transaction(work, 'readonly');
}
export {reading};

export function refusal(why) {
  if (why && why.name === 'QuotaExceededError')
    return 'the browser has no more room for this page\'s files.';
  return 'the browser does not keep files for this page' + (why && why.message ? ' (' + why.message + ').' : '.');
}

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

function entryof(value) {
  return value && value.data instanceof Uint8Array ? value : null;
}

// The player's files of the store into a map, and the state folder's into another when
// given (the store's other keys are the page's own).
function readstore(into, state) {
  return reading(function(store) {
    var cursor = store.openCursor();
    cursor.onsuccess = function() {
      var c = cursor.result;
      if (!c) return;
      if (filename(c.key) && entryof(c.value)) into.set(c.key, c.value);
      else if (state && typeof c.key === 'string' && c.key.indexOf(STATEKEY) === 0 && entryof(c.value))
        state.set(c.key.substring(STATEKEY.length), c.value);
      c.continue();
    };
  });
}

// The storage opened (the board waits for it); then the files are read, after what must
// happen first (leave.js: boards left on the page, kept as files).
var opened = null;

function loadstore(before) {
  instance.addRunDependency('kxfiles');
  opened = openstore().then(function(database) {
    connect(database);
    return database;
  }, function(why) {
    db = null;
    dbrefusal = why || new Error('no storage');
    say('Files cannot be kept: ' + refusal(dbrefusal) + ' A save will say it could not be saved.');
    return null;
  });
  opened.then(before).then(function() {
    return db || closed ? readstore(kept, statefiles) : null;
  }).catch(function(why) {
    say('The files kept before cannot be read: ' + refusal(why));
  }).then(function() {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
    instance.removeRunDependency('kxfiles');
  });
}

// A kept file into the page's file system, with the time it was kept.
function lay(path, entry) {
  instance.FS.writeFile(path, entry.data);
  instance.FS.utime(path, entry.time, entry.time);
}

// A file as the storage has it now into the folder and the list (null: it is gone). Reads
// of one name may finish in any order: only the latest started is taken, which sees every
// change committed before it.
function apply(name, entry) {
  if (entry) kept.set(name, entry);
  else kept.delete(name);
  if (started && !datasetnames.has(name)) {
    var path = FOLDER + '/' + name;
    try {
      if (entry) lay(path, entry);
      else if (instance.FS.analyzePath(path).exists) instance.FS.unlink(path);
    } catch (e) {}
  }
  showlist();
}

function refresh(name) {
  if (!filename(name)) return Promise.resolve();
  var n = (reads.get(name) || 0) + 1;
  reads.set(name, n);
  return reading(function(store) { return store.get(name); }).then(function(got) {
    if (reads.get(name) === n) apply(name, entryof(got.result));
  }, function() {});
}

// Every file of the folder and the list as the storage has them now.
export function rescan() {
  var found = new Map();
  return readstore(found).then(function() {
    kept.forEach(function(entry, name) {
      if (!found.has(name)) apply(name, null);
    });
    found.forEach(function(entry, name) { apply(name, entry); });
  }, function() {});
}

// A file of the store changed under name: the page's other tabs read it back.
function tell(name) {
  if (channel) channel.postMessage({name: name});
}

// A file of the store changed (kept, replaced, deleted) by a transaction of the caller's:
// every tab reads it back, this one too.
export function changed(name) {
  tell(name);
  return refresh(name);
}

// Keep bytes under name, into the folder and the list as soon as the store has them. This
// tab lays what it kept itself rather than reading it back: a read of the name begun before
// the keep's transaction has ended when it commits (the store runs a writing transaction
// after those begun before it), and one begun after finds the kept file or a newer one, so
// nothing older comes in after it; a read of its own would only be one more, whose answer
// could come after a newer save of the name and lay these bytes over that one's a while.
// also(store), when given, makes more requests of the same transaction.
export function keep(name, bytes, also) {
  var entry = {data: bytes, time: Date.now()};
  return transaction(function(store) {
    store.put(entry, name);
    if (also) also(store);
  }).then(function() {
    apply(name, entry);
    tell(name);
    if (refusalsaid !== null && statusline && statusline.textContent === refusalsaid) say('');
    refusalsaid = null;
  });
}

// Keep bytes as a file of the state folder (path under it); the file is the caller's to write.
export function keepstate(path, bytes) {
  var entry = {data: bytes, time: Date.now()};
  return transaction(function(store) { store.put(entry, STATEKEY + path); }).then(function() {
    statefiles.set(path, entry);
  });
}

// A file of the folder back as it was before a save that could not be kept.
export function restore(path, before) {
  try {
    if (before) instance.FS.writeFile(path, before);
    else instance.FS.unlink(path);
  } catch (e) {}
}

// The board starts: the kept files beside the data set, and the folder made the current one.
// The board's folder made the current one, before the board starts in it.
export function enterfolder() {
  instance.FS.chdir(FOLDER);
}

export function startfolder() {
  instance.FS.readdir(FOLDER).forEach(function(name) {
    if (name !== '.' && name !== '..') datasetnames.add(name);
  });
  kept.forEach(function(entry, name) {
    if (!datasetnames.has(name)) lay(FOLDER + '/' + name, entry);
  });
  statefiles.forEach(function(entry, path) {
    var at = STATE + '/' + path;
    try {
      instance.FS.mkdirTree(at.substring(0, at.lastIndexOf('/')));
      lay(at, entry);
    } catch (e) {}
  });
  instance.FS.chdir(FOLDER);
  started = true;
  startedyet();
  showlist();
}

// ---- The list of files beside the board -------------------------------------------------------

export function say(text) {
  if (statusline) statusline.textContent = text;
}

// A save the browser refused, said; the next save kept takes the line away, as it holds no
// more.
var refusalsaid = null;
export function refused(text) {
  say(text);
  refusalsaid = text;
}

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

// A file to read as it stands: plain text (a turn report, a game log), not a game file's
// numbers.
var TEXTLARGEST = 1 << 20;
function readable(name, entry) {
  if (/\.gmf$/i.test(name) || entry.data.length > TEXTLARGEST) return false;
  return entry.data.every(function(b) { return b === 9 || b === 10 || b === 13 || (b >= 32 && b < 127); });
}

// The file shown in the board's fixed-width lines, as the board wrote them.
function show(name) {
  stored(name).then(function(bytes) {
    if (!bytes) {
      say(name + ' is no longer in the folder.');
      return;
    }
    var panel = document.getElementById('viewpanel');
    document.getElementById('viewname').textContent = name;
    document.getElementById('viewtext').textContent =
        new TextDecoder('latin1').decode(bytes).replace(/\r\n/g, '\n').replace(/\n$/, '');
    panel.hidden = false;
    panel.scrollIntoView({block: 'nearest'});
  }, function() {
    say(name + ' could not be read.');
  });
}

// The buttons of each file's row, in order, each run with the file's name (where the file is
// one it is for): a button of the list is one row here.
var rowbuttons = [
  {label: 'Show', run: show, fits: readable},
  {label: 'Download', run: download},
  {label: 'Delete', run: remove},
];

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
    if (datasetnames.has(name)) {
      var apart = document.createElement('div');
      apart.className = 'detail apart';
      apart.textContent = 'Kept apart: the board uses its own file of this name.';
      about.appendChild(apart);
    }
    var td = cell(row, '');
    rowbuttons.forEach(function(button) {
      if (!button.fits || button.fits(name, entry)) action(td, button.label, function() { button.run(name); });
    });
    if (readable(name, entry)) {       // a tap on a text file's name shows it too
      title.classList.add('readable');
      title.addEventListener('click', function() { show(name); });
    }
    listbody.appendChild(row);
  });
  document.getElementById('nofiles').hidden = names.length > 0;
}

// The file's bytes as the storage holds them now (another tab may have saved it since this
// one last looked); without a storage, the folder's.
function stored(name) {
  if (!db && !closed) {
    try {
      return Promise.resolve(instance.FS.readFile(FOLDER + '/' + name));
    } catch (e) {
      return Promise.resolve(kept.has(name) ? kept.get(name).data : null);
    }
  }
  return reading(function(store) { return store.get(name); }).then(function(got) {
    var entry = entryof(got.result);
    apply(name, entry);
    return entry ? entry.data : null;
  });
}

function download(name) {
  stored(name).then(function(bytes) {
    if (!bytes) {
      say(name + ' is no longer in the folder.');
      return;
    }
    var url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  }, function(why) {
    say(name + ' cannot be read: ' + refusal(why));
  });
}

// Forget the file kept under name: out of the store, and so out of every tab's list and
// folder (a data set's file of that name, kept apart, is the board's own all along).
export function forget(name) {
  return transaction(function(store) { store.delete(name); }).then(function() {
    apply(name, null);
    tell(name);
  });
}

function remove(name) {
  if (!window.confirm('Delete ' + name + '? It cannot be brought back.')) return;
  forget(name).then(function() {
    say(name + ' is deleted.');
  }, function(why) {
    say(name + ' could not be deleted: ' + refusal(why));
  });
}

// A name the board can type made from another: lower case, spaces as -, the rest left out,
// the extension kept when it has to be shortened.
export function suggestname(name) {
  var most = namelength();
  var s = Array.from(name.toLowerCase().replace(/\s+/g, '-')).map(function(c) { return typedname(c, false); }).join('');
  if (s.length > most) {
    var dot = s.lastIndexOf('.');
    var ext = dot > 0 && s.length - dot <= 4 ? s.substring(dot) : '';
    s = s.substring(0, most - ext.length).replace(/-+$/, '') + ext;
  }
  return s === '.' || s === '..' ? '' : s;
}

function exists(name) {
  return instance.FS.analyzePath(FOLDER + '/' + name).exists;
}

// Why a received file cannot keep its name, as the question for another; null when it can.
export function nameproblem(name) {
  var TYPEABLE = ' Keep the file as (up to ' + namelength() + ' of a-z, 0-9, - and .):';
  if (!typeable(name)) return 'The board cannot type the name "' + name + '".' + TYPEABLE;
  if (datasetnames.has(name))
    return 'The board has a file "' + name + '" of its own (of its data set), which no file of yours ' +
           'may stand in for.' + TYPEABLE;
  return null;
}

// Why a received file is no file to keep whatever it holds (empty, far too large), or null.
function sizeproblem(file) {
  if (file.size === 0) return file.name + ' is empty: there is nothing in it to keep.';
  if (file.size > LARGEST)
    return file.name + ' is not taken: at ' + size(file.size) + ' it is far larger than a game file or a turn report.';
  return null;
}

// Are the files received together ({file, bytes} each) every one a file the board writes (a
// game file, its log, a turn report of a game of theirs or of the folder)? The board itself
// says, of all of them before any is kept: null when they are, else the sentence that says
// which is not.
function boardfiles(received) {
  var FS = instance.FS, names = '';
  try {
    FS.mkdirTree(UPLOAD);
    received.forEach(function(r, i) {
      FS.writeFile(UPLOAD + '/' + i, r.bytes);
      names += r.file.name + '/';
    });
    FS.writeFile(UPLOAD + '/names', names);
    return board.checkupload() || null;
  } finally {
    ['names'].concat(received.map(function(r, i) { return String(i); })).forEach(function(name) {
      try { FS.unlink(UPLOAD + '/' + name); } catch (e) {}
    });
  }
}

// One received file into the folder: its own name when the board can type it and it is not
// one of the data set's, otherwise one asked for; a file of that name is replaced only when
// the player says so.
function receive(file, bytes) {
  var name = file.name;
  var question = nameproblem(name);
  if (question) {
    var asked = suggestname(datasetnames.has(name) ? 'my-' + name : name);
    for (;;) {
      asked = window.prompt(question, asked);
      if (asked === null) return Promise.resolve(file.name + ' is not taken.');
      if (!nameproblem(asked)) break;
    }
    name = asked;
  }
  if (exists(name) && !window.confirm('There is a file ' + name + ' already. Replace it?'))
    return Promise.resolve(file.name + ' is not taken: ' + name + ' stays as it was.');
  return keep(name, bytes).then(function() {
    return name === file.name ? name + ' is in the folder.' : file.name + ' is in the folder as ' + name + '.';
  }, function(why) {
    return file.name + ' is not taken: ' + refusal(why);
  });
}

// Files received together: each that is no file at all said so, the others taken only when
// every one of them is a file the board writes, and then one by one.
function receiveall(list) {
  var said = [];
  var chain = whenstarted.then(function() {
    return Promise.all(Array.from(list).map(function(file) {
      var problem = sizeproblem(file);
      if (problem) {
        said.push(problem);
        return null;
      }
      return file.arrayBuffer().then(function(buffer) { return {file: file, bytes: new Uint8Array(buffer)}; });
    }));
  }).then(function(read) {
    var received = read.filter(Boolean);
    if (!received.length) return null;
    var fault = boardfiles(received);
    if (fault) {
      said.push((received.length > 1 ? 'None of the files is taken: ' : 'Not taken: ') + fault);
      return null;
    }
    return received.reduce(function(before, r) {
      return before.then(function() { return receive(r.file, r.bytes); }).then(function(text) { said.push(text); });
    }, Promise.resolve());
  });
  return chain.then(function() { say(said.join(' ')); });
}

function listenfiles() {
  var pick = document.getElementById('pick');
  document.getElementById('upload').addEventListener('click', function(e) {
    e.currentTarget.blur();
    pick.click();
  });
  pick.addEventListener('change', function() {
    var list = Array.from(pick.files);
    pick.value = '';
    receiveall(list);
  });
  document.addEventListener('dragover', function(e) { e.preventDefault(); });
  document.addEventListener('drop', function(e) {
    e.preventDefault();
    if (e.dataTransfer && e.dataTransfer.length) receiveall(e.dataTransfer.files);
  });
  if (typeof BroadcastChannel === 'function') {
    channel = new BroadcastChannel('kxboard files');
    channel.onmessage = function(e) {
      if (e.data && typeof e.data.name === 'string') refresh(e.data.name);
    };
  }
}

// Before the board starts; before(db) runs once the storage is open (or refused) and
// before the kept files are read.
export function setup(before) {
  instance.ENV.XDG_STATE_HOME = STATE;
  listbody = document.getElementById('filelist');
  document.getElementById('viewclose').addEventListener('click', function() {
    document.getElementById('viewpanel').hidden = true;
  });
  statusline = document.getElementById('status');
  whenstarted = new Promise(function(resolve) { startedyet = resolve; });
  listenfiles();
  loadstore(before);
}

