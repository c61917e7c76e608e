// serviceworker.js (sw.js on the page): every file of the page kept in the browser, so that
// after one visit the page opens with no network at all, from the home screen too.
//
// Each version of the page is kept whole in a cache of its own, named by the version (a hash
// of all the page's files, written in below when the page is built), and every file is
// answered from the cache of the version that runs, so a page never mixes the files of two
// versions. A new version: the browser sees that this file changed, installs the new worker,
// which fetches the whole new version into a new cache beside the old one; the page says a
// new version is ready, and it starts when no tab of the page is open any more (or at once,
// when the player asks for it); the old version's cache is then removed. Until then the old
// one runs, whole. A version that cannot be fetched whole is not installed at all.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;                 // the page's files, the page itself as ./
const CACHE = 'kxboard-' + VERSION;
const BASE = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  // Past the browser's own cache: the files as the server has them now.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(new URL(f, BASE), {cache: 'no-cache'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('kxboard-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'start the new version') self.skipWaiting();
});

// Which of the page's files a request is for ('./' for the page itself), or null.
function pagefile(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  if (!url.href.startsWith(BASE)) return null;
  const name = url.pathname.substring(new URL(BASE).pathname.length);
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) return './';
  return FILES.includes(name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = pagefile(event.request);
  if (!name) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(new URL(name, BASE).href))
    .then((kept) => kept || fetch(event.request)));
});
