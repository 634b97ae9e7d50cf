// The program, started as the page begins to load. Its Web Worker, which
// keeps its busy pauses from ever freezing the page, is created here, in
// the page's second script, right after keys.js, which reads the keys
// typed from then on: the program's WebAssembly loads and its first menu
// is written while xterm.js and the page's other scripts load. What it
// posts (the messages are described in worker.js) is kept until the page
// takes it (page.js), and shown meanwhile to first-screen.js, which may
// draw the first menu before the terminal is there.
//
// A page's worker cannot start from a disk; only the single file's can,
// from the program's script inside it.
'use strict';

/* exported program */

const program = (() => {
    let worker = null;
    let listener = null;
    let kept = [];
    let keptWatcher = () => {};
    let scriptAddress = null;

    // Opened from a single file, the program's script is inside the page,
    // and every run starts from the one address made for it; otherwise it
    // stands beside the page.
    function script() {
        const inside = document.getElementById('program');
        if (!inside) {
            return 'algebra-practice.js';
        }
        scriptAddress ??= URL.createObjectURL(new Blob([inside.textContent], { type: 'text/javascript' }));
        return scriptAddress;
    }

    function startable() {
        return location.protocol !== 'file:' || document.getElementById('program') !== null;
    }

    // A new run; its messages are kept until `listen` is called.
    function start() {
        const started = new Worker(script());
        worker = started;
        listener = null;
        kept = [];
        started.onmessage = ({ data }) => {
            if (worker !== started) {
                return;
            }
            if (listener) {
                listener(data);
            } else {
                kept.push(data);
                keptWatcher(kept);
            }
        };
    }

    // Hands `handle` every message of the run, those kept first.
    function listen(handle) {
        listener = handle;
        keptWatcher = () => {};
        for (const data of kept) {
            handle(data);
        }
        kept = [];
    }

    // Shows `watch` the messages kept so far, and again after each one
    // kept, until `listen` is called.
    function watchKept(watch) {
        keptWatcher = watch;
        watch(kept);
    }

    function stop() {
        worker.terminate();
        worker = null;
    }

    if (startable()) {
        start();
    }

    return {
        startable,
        start,
        listen,
        watchKept,
        stop,
        send: (message) => worker.postMessage(message),
    };
})();
