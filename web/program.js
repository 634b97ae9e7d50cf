// The program, in its Web Worker, which keeps its busy pauses from ever
// freezing the page: started as the page begins to load (main.js), so that
// its WebAssembly loads and its first menu is written while xterm.js and the
// rest of the page load. What it writes is read here, once, into the
// output reader's pieces; each message (worker.js describes them) is kept
// until the page takes the run over (`listen`), and shown meanwhile to
// whoever watches them (the first screen).
//
// A page's worker cannot start from a disk; only the single file's can,
// from the program's script inside it.

import { createOutputReader } from './output-reader.js';
import { showNotStarted } from './not-started.js';

let worker = null;
let listener = null;
let kept = [];
let keptWatcher = () => {};
let scriptAddress = null;

// Opened from a single file, the program's script is inside the page, and
// every run starts from the one address made for it; otherwise it stands
// beside the page.
function script() {
    const inside = document.getElementById('program');
    if (!inside) {
        return 'algebra-practice.js';
    }
    scriptAddress ??= URL.createObjectURL(new Blob([inside.textContent], { type: 'text/javascript' }));
    return scriptAddress;
}

export function startable() {
    return location.protocol !== 'file:' || document.getElementById('program') !== null;
}

// A new run; its messages are kept until `listen` is called. Its output
// comes as { pieces, at }, `at` the moment its worker posted it, and its
// waits for a line as { waiting, column }, the column its prompt ended at.
export function startProgram() {
    const started = new Worker(script());
    const reader = createOutputReader();
    worker = started;
    listener = null;
    kept = [];
    // Its script or its WebAssembly did not load, or it failed before it
    // wrote anything: the error is the page's to say.
    let heard = false;
    let failed = false;
    started.onerror = (event) => {
        if (worker === started && (!heard || failed)) {
            event.preventDefault();
            showNotStarted();
        }
    };
    started.onmessage = ({ data }) => {
        if (worker !== started) {
            return;
        }
        heard = true;
        if (data.failed) {
            failed = true;
            showNotStarted();
            return;
        }
        let message = data;
        if (data.output) {
            message = { pieces: reader.read(data.output), at: data.at };
        } else if (data.waiting) {
            message = { waiting: true, column: reader.column() };
        }
        if (listener) {
            listener(message);
        } else {
            kept.push(message);
            keptWatcher(kept);
        }
    };
}

// Hands `handle` every message of the run, those kept first.
export function listen(handle) {
    listener = handle;
    keptWatcher = () => {};
    for (const message of kept) {
        handle(message);
    }
    kept = [];
}

// Shows `watch` the messages kept so far, and again after each one kept,
// until `listen` is called.
export function watchKept(watch) {
    keptWatcher = watch;
    watch(kept);
}

export function stopProgram() {
    worker.terminate();
    worker = null;
}

export function sendToProgram(message) {
    worker.postMessage(message);
}
