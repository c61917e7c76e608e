// library.js: the page's side of the web PC's calls (web.h), and the end of a save: a file
// the board renames into the player's folder is kept in the browser's storage before the
// board hears that the save went well. Each call hands its work to the page's answers that
// main.js puts in the instance (Module.page): page.js, files.js, send.js, textfield.js.
mergeInto(LibraryManager.library, {
  webshow: function(rgba, w, h, y0, y1) {
    Module.page.show(rgba, w, h, y0, y1);
  },

  webframeready: function() {
    return Module.page.frameready() ? 1 : 0;
  },

  websleep__deps: ['$Asyncify'],
  websleep: function(soon) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.page.sleep(wakeUp, soon !== 0);
    });
  },

  webyield__deps: ['$Asyncify'],
  webyield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.page.soon(wakeUp);
    });
  },

  webnow: function() {
    return performance.now();
  },

  webstart__deps: ['$Asyncify'],
  webstart: function() {
    return Asyncify.handleAsync(function() {
      return Module.page.begin();
    });
  },

  webended: function() {
    Module.page.ended();
  },

  webtextentry: function(what) {
    Module.page.textentry(what);
  },

  webtitle: function(title) {
    document.title = UTF8ToString(title);
    Module.page.titlechanged();
  },

  // Packing and unpacking by the browser's compression streams; the answer waits in
  // send.js's taken for webtake.
  webpack__deps: ['$Asyncify'],
  webpack: function(data, size, unpack, most) {
    return Asyncify.handleAsync(function() {
      return Module.page.pack(HEAPU8.slice(data, data + size), unpack !== 0, most);
    });
  },

  webopenedlink: function() {
    return Module.page.openedlink();
  },

  // The clipboard's text for Ctrl+V (send.js).
  webclipboard__deps: ['$Asyncify'],
  webclipboard: function() {
    return Asyncify.handleAsync(function() {
      return Module.page.clipboard();
    });
  },

  webtake: function(to) {
    HEAPU8.set(Module.page.taken(), to);
  },

  websendturn: function(game, log, report, subject, text, link, fits) {
    Module.page.sendturn({game: UTF8ToString(game), log: UTF8ToString(log), report: UTF8ToString(report),
                      subject: UTF8ToString(subject), text: UTF8ToString(text), link: UTF8ToString(link),
                      fits: fits !== 0});
  },

  // unlink(2). A file of the player's folder that is kept goes from the storage too, so that
  // what the board takes away (the game log a failed save had written before its game) is gone
  // at the next visit and from every tab; when the browser refuses, the file stays as it was
  // and the unlink fails with EIO.
  __syscall_unlink__deps: ['$FS', '$SYSCALLS', '$PATH_FS', '$Asyncify', '$ERRNO_CODES'],
  __syscall_unlink: function(path) {
    if (Asyncify.state === Asyncify.State.Rewinding) return Asyncify.handleSleep(function() {});
    var files = Module.page.files;
    try {
      path = PATH_FS.resolve(SYSCALLS.getStr(path));
      var name = files.playerfile(path);
      if (name === null || files.kepttime(name) === 0) {
        FS.unlink(path);
        return 0;
      }
      return Asyncify.handleSleep(function(wakeUp) {
        files.forget(name).then(function() {
          try {
            if (FS.analyzePath(path).exists) FS.unlink(path);
          } catch (e) {}
          wakeUp(0);
        }, function() {
          wakeUp(-ERRNO_CODES.EIO);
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
  __syscall_rename__deps: ['$FS', '$SYSCALLS', '$PATH_FS', '$Asyncify', '$ERRNO_CODES'],
  __syscall_rename: function(oldpath, newpath) {
    // Called again with the same arguments when the board's stack is rewound after the store:
    // the rename is done by then, only its answer is taken.
    if (Asyncify.state === Asyncify.State.Rewinding) return Asyncify.handleSleep(function() {});
    var files = Module.page.files;
    try {
      oldpath = PATH_FS.resolve(SYSCALLS.getStr(oldpath));
      newpath = PATH_FS.resolve(SYSCALLS.getStr(newpath));
      var name = files.playerfile(newpath);
      var state = name === null ? files.statefile(newpath) : null;
      if (name === null && state === null) {
        FS.rename(oldpath, newpath);
        return 0;
      }
      if (files.datasetfile(name)) {
        files.say(name + ' is not saved: the board has a file of that name of its own (of its data set), ' +
                    'which no file of yours may stand in for. Save under another name.');
        return -ERRNO_CODES.EACCES;
      }
      var before = FS.analyzePath(newpath).exists ? FS.readFile(newpath) : null;
      FS.rename(oldpath, newpath);
      return Asyncify.handleSleep(function(wakeUp) {
        var bytes = FS.readFile(newpath);
        (name !== null ? files.keep(name, bytes, Module.page.withsave(bytes)) : files.keepstate(state, bytes)).then(function() {
          wakeUp(0);
        }, function(why) {
          files.restore(newpath, before);
          if (name !== null) files.refused(name + ' was not saved: ' + files.refusal(why));
          wakeUp(-ERRNO_CODES.EIO);
        });
      });
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
