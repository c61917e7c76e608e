// leave.js: the board kept when its page is left. While the board has changes that no file
// holds, leaving the page (a reload, a closed tab, the browser ended, another address) asks
// first, as far as the browser lets a page ask; and the board as it stands is kept in the
// storage all along, a tenth of a second behind, so even a page that never got to ask (a
// crash, a killed browser) loses nothing: what a page writes as it goes away, the browser
// may never finish. A board left so is written into the player's
// folder as unsaved.gmf, or the first of unsaved1.gmf, unsaved2.gmf ... that is not there
// (never over a player's file), as soon as its page is gone: by another tab of the page that
// is still open, or at the next visit before the board starts, which then finds it there as
// the desktop board finds the one a signal kept.
//
// Each page holds a lock (Web Locks) named for it for as long as it lives: a board kept under
// the name of a page whose lock is free was left. The pages waiting for a lock take it when
// the page holding it goes, in turn, and the first turns its board into a file. A page served
// over plain http has no locks: there the pages open answer a call instead, and a page that
// is left turns its own board into a file as it goes, as far as the browser lets it finish.
import * as board from './board.js';
import * as files from './files.js';
import {running} from './page.js';

var PREFIX = '#left ';               // the store's key of a page's board: no name of a file
var WRITEAFTER = 100;                // milliseconds from an input to the board's keeping
var LATE = [1000, 5000];             // milliseconds for a page's last writes to arrive
var ANSWER = 250;                    // milliseconds for the pages open to answer (no locks)
var AGAIN = 1000;                    // milliseconds to a new try at keeping the board

var me = '';                         // this page's name
var keeping = false;                 // the board runs here and its changes are kept
var last = null;                     // the board's changes as last kept (null: none)
var timer = 0;
var watched = new Set();             // the pages whose lock this one waits for
var channel = null;                  // to the other pages

function lockof(page) {
  return 'kxboard page ' + page;
}

// The board's changes that no file holds, as a game file's bytes, or null.
function unsaved() {
  return running() ? board.unsaved() : null;
}

function same(a, b) {
  if (a === b) return true;
  if (!a || !b || a.length !== b.length) return false;
  for (var i = 0; i < a.length; i++)
    if (a[i] !== b[i]) return false;
  return true;
}

// The board as it stands into the storage, if it changed since it was last kept there.
function keepnow() {
  clearTimeout(timer);
  timer = 0;
  if (!keeping || !running()) return;   // a board that broke keeps what it had
  var now = unsaved();
  if (same(now, last)) return;
  last = now;
  // Its game log with it, which changes only with the board.
  var log = now ? board.unsavedlog() : null;
  files.transaction(function(store) {
    if (now) store.put({data: now, log: log, time: Date.now()}, PREFIX + me);
    else store.delete(PREFIX + me);
  }).catch(function() {
    // Tried again a moment later (the browser may have room again by then), or with the
    // next change.
    if (!same(last, now)) return;
    last = undefined;
    if (keeping && !timer) timer = setTimeout(keepnow, AGAIN);
  });
}

// What a save into the folder does in its own transaction besides (store: its store): when
// the file saved is the board as it stands, the board kept for this page goes with it, so a
// page that ends right after the save leaves no kept board of a board a file holds (to be
// offered as unsaved.gmf at the next visit).
export function withsave(bytes) {
  return function(store) {
    if (!keeping || !same(bytes, unsaved())) return;
    store.delete(PREFIX + me);
    last = null;                     // a save that fails after all keeps the board again
  };
}

function soon() {
  if (keeping && !timer) timer = setTimeout(keepnow, WRITEAFTER);
}

// The board a page left (its key in the store) into the player's folder as the first
// unsaved name not taken, its game log beside it as the board writes one (unsavedN.log,
// where that is free or a game log); nothing when it is gone already (another page took
// it).
function adopt(key) {
  var names = [];
  return files.transaction(function(store) {
    var got = store.get(key);
    got.onsuccess = function() {
      var left = got.result;
      if (!left || !(left.data instanceof Uint8Array)) {
        if (left !== undefined) store.delete(key);
        return;
      }
      var keys = store.getAllKeys();
      keys.onsuccess = function() {
        var taken = new Set(keys.result);
        for (var n = 0, candidate; (candidate = board.keptname(n)) !== ''; n++) {
          if (!taken.has(candidate) && !files.datasetfile(candidate)) {
            store.add({data: left.data, time: left.time}, candidate);
            store.delete(key);
            names.push(candidate);
            if (left.log instanceof Uint8Array) keeplog(store, candidate, left, taken);
            return;
          }
        }
      };
    };
  }).then(function() {
    return Promise.all(names.map(function(name) { return files.changed(name); }));
  }, function() {});

  // The log beside it as the board writes it for that name, where the folder has no file of
  // the log's name or a game log there (the board says which, and writes the log).
  function keeplog(store, name, left, taken) {
    var logname = board.gamelogname(name);
    var write = function(there) {
      var log = board.logofkept(left.data, left.log, name, there);
      if (!log) return;
      store.put({data: log, time: left.time}, logname);
      names.push(logname);
    };
    if (!taken.has(logname)) {
      write(null);
      return;
    }
    var there = store.get(logname);
    there.onsuccess = function() {
      var entry = there.result;
      write(entry && entry.data instanceof Uint8Array ? entry.data : new Uint8Array(0));
    };
  }
}

// The boards of the pages gone, taken now; the pages still open watched until they go.
function sweep() {
  return leftboards().then(function(keys) {
    return Promise.all(keys.map(function(key) {
      var page = key.substring(PREFIX.length);
      if (page === me) return null;
      return navigator.locks.request(lockof(page), {ifAvailable: true}, function(lock) {
        if (lock) return adopt(key);
        watch(page);
        return null;
      });
    }));
  });
}

// What a page wrote as it went may reach the storage a moment after it has gone: work is
// done again a second and a few seconds later.
function later(work) {
  LATE.forEach(function(ms) { setTimeout(work, ms); });
}

// A page's board taken as soon as the page goes, and looked for again later.
function watch(page) {
  if (page === me || watched.has(page)) return;
  watched.add(page);
  navigator.locks.request(lockof(page), function() {
    watched.delete(page);
    return adopt(PREFIX + page).then(function() { later(sweep); });
  });
}

function leftboards() {
  return files.reading(function(store) { return store.getAllKeys(); }).then(function(keys) {
    return keys.result.filter(function(k) { return typeof k === 'string' && k.indexOf(PREFIX) === 0; });
  }, function() { return []; });
}

// The other pages open now, each watched; the ones that open later say so themselves.
function watchall() {
  if (channel) {
    channel.onmessage = function(e) {
      if (e.data && typeof e.data.page === 'string') watch(e.data.page);
    };
    channel.postMessage({page: me});
  }
  return navigator.locks.query().then(function(state) {
    (state.held || []).forEach(function(lock) {
      if (lock.name && lock.name.indexOf(lockof('')) === 0) watch(lock.name.substring(lockof('').length));
    });
  });
}

// Once the storage is open, before the kept files are read: this page's lock held for its
// life.
export function beforeread(database) {
  if (!database) return null;
  me = (crypto.randomUUID ? crypto.randomUUID() : String(Math.random()).substring(2) + Date.now());
  if (typeof BroadcastChannel === 'function') channel = new BroadcastChannel('kxboard pages');
  if (!navigator.locks) return null;
  return new Promise(function(held) {
    navigator.locks.request(lockof(me), function() {
      held();
      return new Promise(function() {});   // for the page's life
    });
  }).catch(function() {});
}

// Once the board runs (it names the files a board left is written as, and writes their log)
// and before it lays out its folder: the boards of the pages gone since written into the
// folder, and the pages still open watched.
export function beforestart() {
  if (!me) return Promise.resolve();
  if (!navigator.locks) return withoutlocks();
  return sweep().then(watchall).then(function() {
    keeping = true;
    later(sweep);
  }).catch(function() {});
}

// Without locks: the pages that answer the call are open, the boards of the others left.
// A page that goes turns its own board into a file, and says so.
function withoutlocks() {
  var open = new Set();
  if (channel) {
    channel.onmessage = function(e) {
      if (!e.data) return;
      if (e.data.call) channel.postMessage({open: me});
      if (typeof e.data.open === 'string') open.add(e.data.open);
      if (typeof e.data.gone === 'string') {
        later(function() {
          adopt(PREFIX + e.data.gone).then(files.rescan);
        });
      }
    };
  }
  return leftboards().then(function(keys) {
    if (!keys.length || !channel) return null;
    channel.postMessage({call: true});
    return new Promise(function(resolve) { setTimeout(resolve, ANSWER); }).then(function() {
      return Promise.all(keys.map(function(key) {
        return open.has(key.substring(PREFIX.length)) ? null : adopt(key);
      }));
    });
  }).then(function() {
    keeping = true;
    window.addEventListener('pagehide', function(e) {
      if (e.persisted || !keeping) return;
      keepnow();
      adopt(PREFIX + me);
      if (channel) channel.postMessage({gone: me});
    });
  }).catch(function() {});
}

// The board has ended as the player asked (Esc, Y): nothing of it is kept any more.
export function boardended() {
  if (!keeping) return;
  keeping = false;
  clearTimeout(timer);
  if (last !== null) files.transaction(function(store) { store.delete(PREFIX + me); }).catch(function() {});
  last = null;
}

// Whatever the player does may change the board: it is kept once the board has taken it,
// at most ten times a second (and written only when it changed).
function listen() {
  ['keydown', 'keyup', 'mouseup', 'pointerup', 'touchend', 'wheel'].forEach(function(type) {
    window.addEventListener(type, soon, {capture: true, passive: true});
  });
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') keepnow();
  });
  window.addEventListener('pagehide', keepnow);
  // The page's leave warning, the browser's own question in its own words, while the
  // board has changes; kept as they stand before it is asked.
  window.addEventListener('beforeunload', function(e) {
    var changes = unsaved();
    keepnow();
    if (!changes) return;
    e.preventDefault();
    e.returnValue = '';
  });
}

export function setup() {
  listen();
}

