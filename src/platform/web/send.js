// send.js: the turn in one message. "Send this turn" (and T) hands the game file, its log and
// the turn report to the system's share sheet, with the report and the board's link as the
// text; without a share sheet for them the link is copied and the report shown to paste into
// a mail. A page opened from a board's link gives the board the link (the part after the '#',
// which no server sees), and the address is put back without it.
kxpage.link = (function() {
  'use strict';
  var page = {};
  var FITS = 2000;                     // characters every mail program keeps clickable
  var opened = '';                     // the link the page was opened from, until the board takes it
  var encoder = new TextEncoder();

  page.taken = new Uint8Array(0);      // what webtake copies out

  if (location.hash.indexOf('#kx') === 0) {
    opened = location.hash;
    history.replaceState(null, '', location.pathname + location.search);
  }
  // A link put into the address of an open page: the page opens again from it (a board with
  // changes is kept as on any leaving).
  window.addEventListener('hashchange', function() {
    if (location.hash.indexOf('#kx') === 0) location.reload();
  });

  page.openedlink = function() {
    page.taken = encoder.encode(opened);
    opened = '';
    return page.taken.length;
  };

  // Bytes through a compression stream of the browser: the length of what came out (in
  // page.taken), -1 when the stream was damaged or cut short, -2 past most bytes, -3 when the
  // browser has no such streams.
  page.pack = async function(bytes, unpack, most) {
    if (typeof CompressionStream === 'undefined') return -3;
    var reader = new Blob([bytes]).stream()
        .pipeThrough(unpack ? new DecompressionStream('deflate') : new CompressionStream('deflate')).getReader();
    var parts = [], total = 0;
    try {
      for (;;) {
        var r = await reader.read();
        if (r.done) break;
        total += r.value.length;
        if (unpack && total > most) {
          reader.cancel().catch(function() {});
          return -2;
        }
        parts.push(r.value);
      }
    } catch (e) {
      return -1;
    }
    page.taken = new Uint8Array(total);
    var at = 0;
    parts.forEach(function(p) { page.taken.set(p, at); at += p.length; });
    return total;
  };

  function basename(path) {
    return path.slice(path.lastIndexOf('/') + 1);
  }

  // The link at this page's own address.
  function linkhere(link) {
    return link ? location.origin + location.pathname + link.slice(link.indexOf('#')) : '';
  }

  var panel, paneltext, panelsaid;

  function showpanel(said, text) {
    panelsaid.textContent = said;
    paneltext.value = text;
    panel.hidden = false;
    paneltext.scrollTop = 0;
  }

  function copied(link) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return Promise.resolve(false);
    return navigator.clipboard.writeText(link).then(function() { return true; }, function() { return false; });
  }

  // Without a share sheet: the link on the clipboard and the report to paste, or, for a board
  // too large for a link, the files to attach.
  function bypanel(t, link, report) {
    var names = [t.game, t.log, t.report].filter(Boolean).map(basename);
    if (!link || link.length > FITS) {
      showpanel('This board is too large for a link' + (link ? ' (' + link.length + ' characters)' : '') +
                ': download ' + names.join(', ') + ' from Your files and attach them to your mail, with the ' +
                'report below.', report);
      return;
    }
    var text = (report ? report + '\n' : '') + 'The board of this turn, to open on the page:\n' + link + '\n';
    copied(link).then(function(done) {
      showpanel((done ? 'The link of this turn is copied: paste it into your mail. '
                      : 'Copy the link below into your mail. ') +
                'The report and the link, ready to paste:', text);
    });
  }

  page.send = function(t) {
    var link = linkhere(t.link);
    var report = t.reporttext.replace(/\r\n/g, '\n').replace(/\n+$/, '');
    var fits = link && link.length <= FITS;
    var text = (report ? report + '\n\n' : '') + (fits ? 'The board of this turn, to open on the page:\n' + link + '\n' : '');
    var files = [t.game, t.log, t.report].filter(Boolean).map(function(path) {
      var type = path === t.report ? 'text/plain' : 'application/octet-stream';
      return new File([FS.readFile(path)], basename(path), {type: type});
    });
    var withfiles = {title: t.subject, text: text, files: files};
    var textonly = {title: t.subject, text: text};
    var share = null;
    if (navigator.share && navigator.canShare && navigator.canShare(withfiles)) share = withfiles;
    else if (navigator.share && fits && (!navigator.canShare || navigator.canShare(textonly))) share = textonly;
    if (!share) {
      bypanel(t, link, report);
      return;
    }
    navigator.share(share).then(function() {
      kxpage.say('The turn was handed to the share sheet.');
    }, function(e) {
      if (e && e.name === 'AbortError') kxpage.say('The turn was not sent.');
      else bypanel(t, link, report);
    });
  };

  (function() {                        // the page's elements are there: the scripts come last
    panel = document.getElementById('sendpanel');
    paneltext = document.getElementById('sendtext');
    panelsaid = document.getElementById('sendsaid');
    document.getElementById('sendclose').addEventListener('click', function() { panel.hidden = true; });
    document.getElementById('sendcopy').addEventListener('click', function() {
      paneltext.select();
      copied(paneltext.value);
    });
    // The button gives the board its key, T, as the key itself would.
    document.getElementById('send').addEventListener('click', function() {
      if (!kxpage.running()) return;
      Module.ccall('webcommandkey', null, ['string', 'number'], ['KeyT', 0]);
      kxpage.wake();
    });
  })();

  return page;
})();
