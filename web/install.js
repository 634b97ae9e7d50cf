// Where the page is served, over http or https, a service worker keeps the
// whole release of it (service-worker.js), so that it opens and runs with
// no network and a browser can install it as an app. Opened from a disk
// there is none to be had: the single file, made for disks, needs none.
'use strict';

if (location.protocol === 'https:' || location.protocol === 'http:') {
    // The app's manifest is named only here: a page opened from a disk
    // may not fetch it, and says so as an error.
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator) {
        // Without one the page still works, only not offline.
        navigator.serviceWorker.register('service-worker.js').catch(() => {});
    }
}
