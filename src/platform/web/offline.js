// offline.js: the page kept by the browser (its service worker, sw.js), so that after one visit
// it opens with no network and can be put on the home screen (manifest.webmanifest). When a new
// version of the page has been fetched whole, the page says so; it starts the next time the
// page is opened, or at once when the player asks (the page is then loaded again, and the
// leaving of a board with changes is asked about as for any reload).
import * as page from './page.js';

function keep(sw) {
  var note = document.getElementById('update');

  function ready(worker) {
    note.hidden = false;
    document.getElementById('updatenow').onclick = function() { worker.postMessage('start the new version'); };
  }

  // Once the title is on the screen: the worker's fetching of the page must not delay it.
  page.afterfirstpicture(function() {
    sw.register('sw.js').then(function(registration) {
      // A new version waits only while an older one runs this page.
      if (registration.waiting && sw.controller) ready(registration.waiting);
      registration.addEventListener('updatefound', function() {
        var worker = registration.installing;
        worker.addEventListener('statechange', function() {
          if (worker.state === 'installed' && sw.controller) ready(worker);
        });
      });
    }).catch(function(why) {
      console.error('the page cannot be kept for use offline:', why);
    });
  });
  var reloading = false;
  sw.addEventListener('controllerchange', function() {
    if (!reloading && !note.hidden) {
      reloading = true;
      location.reload();
    }
  });
}

// Not in a browser without service workers, nor at an address that is not https.
if (navigator.serviceWorker) keep(navigator.serviceWorker);
