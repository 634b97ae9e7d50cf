// Where the page is served, over http or https, a service worker keeps the
// whole release of it (service-worker.js), so that it opens and runs with
// no network and a browser can install it as an app. Opened from a disk
// there is none to be had: the single file, made for disks, needs none.
'use strict';

if ((location.protocol === 'https:' || location.protocol === 'http:') && 'serviceWorker' in navigator) {
    // Without one the page still works, only not offline.
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
}
