// The page's service worker: it keeps one release of the page, every file
// the page needs, and answers from it first, so that the page opens and the
// program runs with no network at all.
//
// A release is named by its files' digests, which the build writes in
// below. A new one is fetched whole in the background when the page is
// opened online, each file checked against its digest, so that a release
// half copied onto the server is never kept. It waits while any page of the
// old release is open and takes over at the next opening; only then is the
// old release deleted. A page thus runs one release from start to end, its
// scripts and its program alike.
'use strict';

const RELEASE = 'algebra-practice-@RELEASE@';
// Each file as [name, digest], written in by the build.
const PAGE_FILES = [/* the page's files */];

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(RELEASE)
            .then((cache) =>
                cache.addAll(
                    PAGE_FILES.map(([name, integrity]) => new Request(name, { cache: 'no-cache', integrity })),
                ),
            ),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) =>
                Promise.all(
                    names
                        .filter((name) => name.startsWith('algebra-practice-') && name !== RELEASE)
                        .map((name) => caches.delete(name)),
                ),
            ),
    );
});

// The folder's own address opens the page, as a web server would have it.
// A file neither kept nor fetched, the server gone, is a network error, as
// it would be without a service worker, and the page says so.
async function answer(request) {
    const release = await caches.open(RELEASE);
    const kept = await release.match(request, { ignoreSearch: true });
    if (kept) {
        return kept;
    }
    if (request.mode === 'navigate' && new URL(request.url).pathname.endsWith('/')) {
        return (await release.match('index.html')) || fetched(request);
    }
    return fetched(request);
}

function fetched(request) {
    return fetch(request).catch(() => Response.error());
}

self.addEventListener('fetch', (event) => {
    event.respondWith(answer(event.request));
});
