// library.js: the page's side of the web PC's calls (web.h), and the end of a save: a file
// the board renames into the player's folder is kept in the browser's storage before the
// board hears that the save went well. The page itself is page.js (kxpage), its files
// files.js (kxfiles).
mergeInto(LibraryManager.library, {
  webshow: function(rgba, w, h, y0, y1) {
    kxpage.show(rgba, w, h, y0, y1);
  },

  webframeready: function() {
    return kxpage.frameready ? 1 : 0;
  },

  websleep__deps: ['$Asyncify'],
  websleep: function(soon) {
    return Asyncify.handleSleep(function(wakeUp) {
      kxpage.sleep(wakeUp, soon !== 0);
    });
  },

  webyield__deps: ['$Asyncify'],
  webyield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      kxpage.soon(wakeUp);
    });
  },

  webnow: function() {
    return performance.now();
  },

  webstart: function() {
    kxpage.begin();
  },

  webended: function() {
    kxleave.boardended();
    kxpage.ended('');
  },

  webtextentry: function(what) {
    kxpage.textentry(what);
  },

  webtitle: function(title) {
    document.title = UTF8ToString(title);
    kxpage.link.titlechanged();
  },

  // Packing and unpacking by the browser's compression streams; the answer waits in
  // kxpage.link.taken for webtake.
  webpack__deps: ['$Asyncify'],
  webpack: function(data, size, unpack, most) {
    return Asyncify.handleAsync(function() {
      return kxpage.link.pack(HEAPU8.slice(data, data + size), unpack !== 0, most);
    });
  },

  webopenedlink: function() {
    return kxpage.link.openedlink();
  },

  // The clipboard's text for Ctrl+V: the browser asks the player the first time; a page it
  // does not let read the clipboard (or a browser without the reading) has the text of the
  // paste event the same Ctrl+V brought.
  webclipboard__deps: ['$Asyncify'],
  webclipboard: function() {
    return Asyncify.handleAsync(async function() {
      var text = '';
      try {
        if (navigator.clipboard && navigator.clipboard.readText) text = await navigator.clipboard.readText();
      } catch (e) {
        text = '';
      }
      if (!text) text = await kxpage.link.pastedtext();
      kxpage.link.taken = new TextEncoder().encode(text);
      return kxpage.link.taken.length;
    });
  },

  webtake: function(to) {
    HEAPU8.set(kxpage.link.taken, to);
  },

  websendturn: function(game, log, report, subject, text, link, fits) {
    kxpage.link.send({game: UTF8ToString(game), log: UTF8ToString(log), report: UTF8ToString(report),
                      subject: UTF8ToString(subject), text: UTF8ToString(text), link: UTF8ToString(link),
                      fits: fits !== 0});
  },

  // unlink(2). A file of the player's folder that is kept goes from the storage too, so that
  // what the board takes away (the game log a failed save had written before its game) is gone
  // at the next visit and from every tab; when the browser refuses, the file stays as it was
  // and the unlink fails with EIO.
  __syscall_unlink__deps: ['$FS', '$SYSCALLS', '$PATH_FS', '$Asyncify'],
  __syscall_unlink: function(path) {
    if (Asyncify.state === Asyncify.State.Rewinding) return Asyncify.handleSleep(function() {});
    try {
      path = PATH_FS.resolve(SYSCALLS.getStr(path));
      var name = kxfiles.playerfile(path);
      if (name === null || kxfiles.kepttime(name) === 0) {
        FS.unlink(path);
        return 0;
      }
      return Asyncify.handleSleep(function(wakeUp) {
        kxfiles.forget(name).then(function() {
          try {
            if (FS.analyzePath(path).exists) FS.unlink(path);
          } catch (e) {}
          wakeUp(0);
        }, function() {
          wakeUp(-{{{ cDefine('EIO') }}});
        });
      });
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },

  // rename(2). Into the player's folder, it is the last step of a save (the file was written
  // beside its final name): the renamed file is stored first, and when the browser refuses
  // (storage full, storage not allowed) the folder is put back as it was and the rename fails
  // with EIO, so the board says the save failed and the file kept before stays. A name of the
  // data set's is refused (EACCES): a save under it would stand in for the board's own file.
  // Into the board's state folder, the file is stored too, and a refusal is the rename's.
  __syscall_rename__deps: ['$FS', '$SYSCALLS', '$PATH_FS', '$Asyncify'],
  __syscall_rename: function(oldpath, newpath) {
    // Called again with the same arguments when the board's stack is rewound after the store:
    // the rename is done by then, only its answer is taken.
    if (Asyncify.state === Asyncify.State.Rewinding) return Asyncify.handleSleep(function() {});
    try {
      oldpath = PATH_FS.resolve(SYSCALLS.getStr(oldpath));
      newpath = PATH_FS.resolve(SYSCALLS.getStr(newpath));
      var name = kxfiles.playerfile(newpath);
      var state = name === null ? kxfiles.statefile(newpath) : null;
      if (name === null && state === null) {
        FS.rename(oldpath, newpath);
        return 0;
      }
      if (kxfiles.datasetfile(name)) {
        kxfiles.say(name + ' is not saved: the board has a file of that name of its own (of its data set), ' +
                    'which no file of yours may stand in for. Save under another name.');
        return -{{{ cDefine('EACCES') }}};
      }
      var before = FS.analyzePath(newpath).exists ? FS.readFile(newpath) : null;
      FS.rename(oldpath, newpath);
      return Asyncify.handleSleep(function(wakeUp) {
        var bytes = FS.readFile(newpath);
        (name !== null ? kxfiles.keep(name, bytes, kxleave.withsave(bytes)) : kxfiles.keepstate(state, bytes)).then(function() {
          wakeUp(0);
        }, function(why) {
          kxfiles.restore(newpath, before);
          if (name !== null) kxfiles.say(name + ' was not saved: ' + kxfiles.refusal(why));
          wakeUp(-{{{ cDefine('EIO') }}});
        });
      });
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
