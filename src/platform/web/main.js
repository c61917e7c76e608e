// main.js: the page's one script (index.html loads it as a module): the board compiled to
// WebAssembly loaded (index.js, made by emcc) into the one instance of board.js, with the page's
// answers to the board's calls (`page` of the instance, which library.js calls: web.h), and
// every part of the page, each a module that imports what it builds on.
import createboard from './index.js';
import * as board from './board.js';
import {instance} from './board.js';
import * as files from './files.js';
import * as leave from './leave.js';
import * as page from './page.js';
import * as send from './send.js';
import * as textfield from './textfield.js';
import * as touch from './touch.js';
import './commands.js';
import './offline.js';
import './phone.js';

// The page's modules, for the page's tests: import('./main.js') gives the same ones.
export {board, instance, page, touch};

// Does the board wait for the user (or has it ended), everything given to it taken and shown,
// and is this the document the player goes on with? A link put into the address opens the
// page again a moment later: until then the old board's waiting tells nothing.
export function settled() {
  return !send.linkcoming() && (page.hasended || page.waiting() && !touch.busy());
}

instance.page = {
  show: page.show,
  frameready: function() { return page.frameready; },
  sleep: page.sleep,
  soon: page.soon,
  // The board has started: the boards left by pages gone are written into its folder first,
  // by the board's own rules, then the folder is laid out (webstart waits for both).
  begin: function() {
    files.enterfolder();
    return leave.beforestart().then(page.begin);
  },
  ended: function() {
    leave.boardended();
    page.ended('');
  },
  textentry: textfield.textentry,
  withsave: leave.withsave,
  pack: send.pack,
  openedlink: send.openedlink,
  clipboard: send.clipboard,
  taken: function() { return send.taken; },
  sendturn: send.send,
  titlechanged: send.titlechanged,
  files: files,
};

instance.canvas = document.getElementById('canvas');
instance.preRun = [function() {
  page.setup();
  leave.setup();
  files.setup(leave.beforeread);
  send.setup();
}];
instance.printErr = page.error;
instance.onExit = function(status) {
  if (status !== 0) page.ended(page.lasterror);
};
instance.onAbort = function(what) {
  page.ended(page.lasterror || String(what || ''));
};

createboard(instance);
