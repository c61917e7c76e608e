// files.test.js: the rules of the page's folder that need no browser, under Node alone: which
// paths are the player's files and the board's state, and the names an upload is offered or
// asked for by the board's own rule of the names its prompt takes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {pathToFileURL} = require('url');

const web = path.join(__dirname, '..', '..', 'src', 'platform', 'web');

// files.js and the board it asks, whose exports give the rule as typing.cpp gives pc.h's.
async function loaded() {
  const board = await import(pathToFileURL(path.join(web, 'board.js')));
  const files = await import(pathToFileURL(path.join(web, 'files.js')));
  const characters = 'abcdefghijklmnopqrstuvwxyz-./0123456789';
  Object.assign(board.instance, {
    _webtextlength: () => 12,
    _webtextcharacters: () => 1,
    UTF8ToString: (p) => (p === 1 ? characters : ''),
  });
  return files;
}

test('the player\'s files and the board\'s state are told by their paths alone', async () => {
  const files = await loaded();
  const cases = [
    ['/board/turn.gmf', 'turn.gmf', null],
    ['/board/', null, null],
    ['/board/sub/turn.gmf', null, null],
    ['/boarding/turn.gmf', null, null],
    ['/state/kxboard/offered', null, 'kxboard/offered'],
    ['/state/', null, null],
    ['/tmp/turn.gmf', null, null],
  ];
  for (const [p, player, state] of cases) {
    assert.strictEqual(files.playerfile(p), player, p);
    assert.strictEqual(files.statefile(p), state, p);
  }
});

test('an upload\'s name is offered as one the board can type, its extension kept when cut', async () => {
  const files = await loaded();
  const cases = [
    ['My Turn 5.GMF', 'my-turn.gmf'],
    ['zug_1\u00fc.gmf', 'zug1.gmf'],
    ['turn.gmf', 'turn.gmf'],
    ['a/b.txt', 'ab.txt'],
    ['..', ''],
    ['averyveryverylongname', 'averyveryver'],
    ['report-of-germany.txt', 'report-o.txt'],
  ];
  for (const [given, offered] of cases) assert.strictEqual(files.suggestname(given), offered, given);
});

test('a name the board cannot type is asked about; one it can is taken as it is', async () => {
  const files = await loaded();
  for (const name of ['turn.gmf', 'ge5.txt', 'a-b.c'])
    assert.strictEqual(files.nameproblem(name), null, name);
  for (const name of ['Turn.gmf', 'x y.txt', 'thirteen.gmfx', 'a/b', '.', '..', ''])
    assert.match(files.nameproblem(name), /cannot type the name .*\(up to 12 of a-z, 0-9, - and \.\):$/, name);
});
