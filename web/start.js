// The page's first script, a plain one: where the page is served, it
// starts the page's modules, from main.js, at once, without waiting for the
// style sheets or the rest of the page, so that the keys typed for the
// program are read from the start and the program starts while the rest,
// xterm.js with it, loads. Opened straight from a disk, index.html can
// start no worker, and a browser runs no module there, and would log its
// refusal of one as an error: there it says to open the single file
// instead. The single file holds the modules itself, and no such script.
'use strict';

if (location.protocol === 'file:') {
    document.addEventListener('DOMContentLoaded', () => {
        document.getElementById('serve-me').hidden = false;
        document.getElementById('fit').hidden = true;
    });
} else {
    const modules = document.createElement('script');
    modules.type = 'module';
    modules.src = 'main.js';
    document.head.append(modules);
}
