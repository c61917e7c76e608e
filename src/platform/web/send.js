// send.js: the turn in one message. "Send this turn" (and T) hands the game file, its log and
// the turn report to the system's share sheet, with the report and the board's link as the
// text; without a share sheet for them the link is copied and the report shown to paste into
// a mail. A page opened from a board's link gives the board the link (the part after the '#',
// which no server sees), and the address is put back without it.
import * as board from './board.js';
import * as files from './files.js';
import * as page from './page.js';

var opened = '';                     // the link the page was opened from, until the board takes it
var encoder = new TextEncoder();

export var taken = new Uint8Array(0);   // what webtake copies out

if (location.hash.indexOf('#kx') === 0) {
  opened = location.hash;
  history.replaceState(null, '', location.pathname + location.search);
}
// A link put into the address of an open page: the page opens again from it (a board with
// changes is kept as on any leaving).
window.addEventListener('hashchange', function() {
  if (linkcoming()) location.reload();
});

// A link in the address that this document has not taken: the page is about to open again
// from it (the hashchange comes a moment after the address changes), so what it shows now
// is no longer what the player sees next.
export function linkcoming() {
  return location.hash.indexOf('#kx') === 0;
}

// The text of the latest paste event on the page (Ctrl+V), kept a moment for the board.
var PASTEKEPT = 2000, PASTEWAIT = 500;   // milliseconds
var pasted = null, pastewaiter = null;
document.addEventListener('paste', function(e) {
  if (!e.clipboardData) return;
  pasted = {text: e.clipboardData.getData('text/plain'), at: performance.now()};
  if (pastewaiter) pastewaiter();
});

// The pasted text for the board's Ctrl+V, once: a paste of the last moments, or one that comes
// within half a second; '' for none.
export function pastedtext() {
  return new Promise(function(resolve) {
    var done = false;
    function take() {
      if (done) return;
      done = true;
      pastewaiter = null;
      var text = pasted && performance.now() - pasted.at < PASTEKEPT ? pasted.text : '';
      pasted = null;
      resolve(text);
    }
    if (pasted) {
      take();
      return;
    }
    pastewaiter = take;
    setTimeout(take, PASTEWAIT);
  });
}

export function openedlink() {
  taken = encoder.encode(opened);
  opened = '';
  return taken.length;
}

// The clipboard's text for Ctrl+V, into taken: its length. The browser asks the player the
// first time; a page it does not let read the clipboard (or a browser without the reading) has
// the text of the paste event the same Ctrl+V brought.
export async function clipboard() {
  var text = '';
  try {
    if (navigator.clipboard && navigator.clipboard.readText) text = await navigator.clipboard.readText();
  } catch (e) {
    text = '';
  }
  if (!text) text = await pastedtext();
  taken = encoder.encode(text);
  return taken.length;
}

// Bytes through a compression stream of the browser: the length of what came out (in
// taken), -1 when the stream was damaged or cut short, -2 past most bytes, -3 when the
// browser has no such streams.
export async function pack(bytes, unpack, most) {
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
  taken = new Uint8Array(total);
  var at = 0;
  parts.forEach(function(p) { taken.set(p, at); at += p.length; });
  return total;
}

// Before the board starts: it makes its links at this page's own address (pageaddress,
// KXBOARD_PAGE), and its text for the message with them.
export function setup() {
  board.instance.ENV.KXBOARD_PAGE = location.origin + location.pathname;
}

function basename(path) {
  return path.slice(path.lastIndexOf('/') + 1);
}

var panel, paneltext, panelsaid;
var sentitle = '';                   // the page's title when the panel was filled

function showpanel(said, text) {
  panelsaid.textContent = said;
  paneltext.value = text;
  panel.hidden = false;
  paneltext.scrollTop = 0;
  panel.scrollIntoView({block: 'nearest'});   // below the fold of a phone's side column
}

function copied(text) {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return Promise.resolve(false);
  return navigator.clipboard.writeText(text).then(function() { return true; }, function() { return false; });
}

// What the clipboard holds after a send: this turn's link, or nothing (no link could be made),
// and when the browser refused it, what it held before, which is said.
function clipboardsaid(t, done) {
  if (done) return '';
  return t.link ? 'The clipboard could not be given this turn\'s link (it holds what it held before). '
                : 'The clipboard could not be emptied (it holds what it held before, no link of this turn). ';
}

// Without a share sheet: the link on the clipboard and the text to paste, or, where no link
// could be made, the files to attach.
function bypanel(t, copying) {
  var names = [t.game, t.log, t.report].filter(Boolean).map(basename);
  copying.then(function(done) {
    if (!t.link) {
      showpanel(clipboardsaid(t, done) + 'This board is too large for a link: download ' + names.join(', ') +
                ' from Your files and attach them to your mail, with the report below.', t.text);
      return;
    }
    var said = clipboardsaid(t, done) +
               (done ? 'The link of this turn is copied: paste it into your mail. ' : 'Copy the link below into your mail. ');
    if (!t.fits) {
      said += 'It is ' + t.link.length + ' characters long, which a mail program may break: attach ' +
              names.join(', ') + ' from Your files too. ';
    }
    showpanel(said + 'The report and the link, ready to paste:', t.text);
  });
}

// The turn's link goes on the clipboard at every send (an empty clipboard where no link could
// be made), so that an earlier turn's is never pasted; the share sheet gets the files and the
// text where the browser has one.
export function send(t) {
  sentitle = document.title;
  var attached = [t.game, t.log, t.report].filter(Boolean).map(function(path) {
    var type = path === t.report ? 'text/plain' : 'application/octet-stream';
    return new File([board.instance.FS.readFile(path)], basename(path), {type: type});
  });
  var withfiles = {title: t.subject, text: t.text, files: attached};
  var textonly = {title: t.subject, text: t.text};
  var share = null;
  if (navigator.share && navigator.canShare && navigator.canShare(withfiles)) share = withfiles;
  else if (navigator.share && t.link && (!navigator.canShare || navigator.canShare(textonly))) share = textonly;
  var copying = copied(t.link);
  if (!share) {
    bypanel(t, copying);
    return;
  }
  panel.hidden = true;               // the panel of an earlier send
  navigator.share(share).then(function() {
    copying.then(function(done) { files.say('The turn was handed to the share sheet.' + (done ? '' : ' ' + clipboardsaid(t, done).trim())); });
  }, function(e) {
    if (e && e.name === 'AbortError') {
      copying.then(function(done) { files.say('The turn was not sent.' + (done ? '' : ' ' + clipboardsaid(t, done).trim())); });
    } else {
      bypanel(t, copying);
    }
  });
}

// A board that is no longer the one sent (another file, changes since) closes the panel, so
// that its link is not taken for the board's.
export function titlechanged() {
  if (panel && !panel.hidden && sentitle !== document.title) panel.hidden = true;
}

// The page's elements are there: a module runs once the page is read.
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
  if (!page.running()) return;
  board.commandkey('KeyT', 0);
  page.wake();
});
