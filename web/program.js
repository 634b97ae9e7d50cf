// The program, started as the page begins to load. Its Web Worker, which
// keeps its busy pauses from ever freezing the page, is created here, the
// page's first script, so that the program's WebAssembly loads and its
// first menu is written while xterm.js and the page's other scripts load.
// What it posts (the messages are described in worker.js) is kept until the
// page takes it (page.js), and so is what is typed on the page while no
// terminal is there to type into, as a terminal keeps type-ahead.
//
// A page's worker cannot start from a disk; only the single file's can,
// from the program's script inside it.
//
// Offers: `program`.
'use strict';

const program = (() => {
    let worker = null;
    let listener = null;
    let kept = [];
    let keysTyped = null;
    const keptKeys = [];

    // Opened from a single file, the program's script is inside the page;
    // otherwise it stands beside the page.
    function script() {
        const inside = document.getElementById('program');
        if (!inside) {
            return 'algebra-practice.js';
        }
        return URL.createObjectURL(new Blob([inside.textContent], { type: 'text/javascript' }));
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
            }
        };
    }

    // Hands `handle` every message of the run, those kept first.
    function listen(handle) {
        listener = handle;
        for (const data of kept) {
            handle(data);
        }
        kept = [];
    }

    function stop() {
        worker.terminate();
        worker = null;
    }

    // What a key typed outside the terminal's input box types, for the line
    // discipline: a character, Enter ('\r') or Backspace ('\b'); null for a
    // key that types nothing.
    function typedKey(event) {
        if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) {
            return null;
        }
        if (event.key === 'Enter') {
            return '\r';
        }
        if (event.key === 'Backspace') {
            return '\b';
        }
        return [...event.key].length === 1 ? event.key : null;
    }

    // A key typed where the focus is on the page itself, not in a field
    // or on a button or link of its own: the page's body after a click
    // beside the terminal, or the whole page before the terminal is there.
    window.addEventListener('keydown', (event) => {
        if (event.target.closest && event.target.closest('textarea, input, button, a, [contenteditable]')) {
            return;
        }
        const key = typedKey(event);
        if (key === null) {
            return;
        }
        event.preventDefault();
        if (keysTyped) {
            keysTyped(key);
        } else {
            keptKeys.push(key);
        }
    }, true);

    // Hands `type` every key typed outside the terminal, those kept first.
    function takeKeysTyped(type) {
        keysTyped = type;
        for (const key of keptKeys.splice(0)) {
            type(key);
        }
    }

    if (startable()) {
        start();
    }

    return {
        startable,
        start,
        listen,
        stop,
        takeKeysTyped,
        send: (message) => worker.postMessage(message),
    };
})();
