// Where the page is served, over http or https, a service worker keeps the
// whole release of it (service-worker.js), so that it opens and runs with
// no network and a browser can install it as an app. Opened from a disk
// there is none to be had: the single file, made for disks, needs none.

const served = location.protocol === 'https:' || location.protocol === 'http:';

if (served) {
    // The app's manifest is named only here: a page opened from a disk may
    // not fetch it, and says so as an error.
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
}

// Without a service worker the page still works, only not offline. Its
// first install fetches and compiles every file of the release again,
// which on a slow machine would take the processor from the first menu:
// it waits until the terminal is open (main.js) and the page has loaded.
export function keepTheReleaseOffline() {
    if (!served || !('serviceWorker' in navigator)) {
        return;
    }
    const register = () => navigator.serviceWorker.register('service-worker.js').catch(() => {});
    if (document.readyState === 'complete') {
        register();
    } else {
        window.addEventListener('load', register, { once: true });
    }
}
