// The page's first script, a plain one: where the page is served, it
// starts the page's modules, from main.js, at once, without waiting for the
// style sheets or the rest of the page, so that the keys typed for the
// program are read from the start and the program starts while the rest,
// xterm.js with it, loads. Opened straight from a disk, index.html can
// start no worker, and a browser runs no module there, and would log its
// refusal of one as an error: there it says to open the single file
// instead. The single file holds the modules itself, and no such script.
// A part of the page that does not load is said in words (not-started.js).
'use strict';

// The page is started: it says by itself no more that it could not start.
document.documentElement.classList.add('started');

if (location.protocol === 'file:') {
    document.addEventListener('DOMContentLoaded', () => {
        document.getElementById('serve-me').hidden = false;
        document.getElementById('fit').hidden = true;
        // There is no terminal here to leave.
        document.getElementById('keys-hint').hidden = true;
    });
} else {
    // A script or a style sheet that does not load: the error reaches the
    // window on its way to the element, and is said in the page's words.
    window.addEventListener(
        'error',
        (event) => {
            if (event.target instanceof HTMLScriptElement || event.target instanceof HTMLLinkElement) {
                document.getElementById('not-started').hidden = false;
                document.documentElement.classList.add('not-started');
            }
        },
        true,
    );
    // The modules main.js imports, written in by the build, are fetched at
    // once, side by side, rather than each once the one before it is read.
    const FIRST_MODULES = [/* the first modules */];
    for (const name of FIRST_MODULES) {
        const preload = document.createElement('link');
        preload.rel = 'modulepreload';
        preload.href = name;
        document.head.append(preload);
    }
    const modules = document.createElement('script');
    modules.type = 'module';
    modules.src = 'main.js';
    document.head.append(modules);
}
