// The program, in its Web Worker, which keeps its busy pauses from ever
// freezing the page: started by the page's first bytes (start.js), so that
// its WebAssembly loads and its first menu is written while the page's
// modules, xterm.js among them, load, and taken over here (main.js). What
// it writes is read here, once, into the output reader's pieces; each
// message (worker.js describes them) is kept until the page takes the run
// over (`listen`), and shown meanwhile to whoever watches them (the first
// screen).
//
// A page's worker cannot start from a disk; only the single file's can,
// from the program inside it. The first run's worker is started before
// this module is there, by the page's first script (start.js).

import { createOutputReader } from './output-reader.js';
import { showNotStarted } from './not-started.js';

let worker = null;
// The run's reader of what the program writes, told what is typed too.
let reader = null;
let listener = null;
let kept = [];
let keptWatcher = () => {};
// Who waits to hear from the program's first run that its first screen is
// written: it waits for a line, or has ended, or failed; null once heard.
let firstHeardBy = [];
// Where each run's worker starts from, and what it is named, as the page's
// first script started the first (start.js): the address made for the
// program's script, and the WebAssembly it compiled, handed to each run's
// worker.
let first = null;

export function startable() {
    return location.protocol !== 'file:' || document.getElementById('program') !== null;
}

// Its WebAssembly did not load, or it failed before it wrote
// anything: the error is the page's to say.
function listenTo(started) {
    const runReader = createOutputReader();
    reader = runReader;
    let heard = false;
    let failed = false;
    function take(data) {
        if (worker !== started) {
            return;
        }
        heard = true;
        if (data.failed) {
            failed = true;
            showNotStarted();
            programHeard();
            return;
        }
        let message = data;
        if (data.output) {
            message = { pieces: runReader.read(data.output), at: data.at };
        } else if (data.waiting) {
            message = { waiting: true, column: runReader.column() };
        }
        if (listener) {
            listener(message);
        } else {
            kept.push(message);
            keptWatcher(kept);
        }
        // Its first screen is drawn first, then the page comes for it.
        if (!data.output) {
            programHeard();
        }
    }
    started.onerror = (event) => {
        if (worker === started && (!heard || failed)) {
            event.preventDefault();
            showNotStarted();
            programHeard();
        }
    };
    started.onmessage = ({ data }) => take(data);
    return take;
}

// A new run, listened to by no one yet; its worker, where it is there.
function newRun(started) {
    worker = started;
    listener = null;
    kept = [];
}

// A new run; its messages are kept until `listen` is called. Its output
// comes as { pieces, at }, `at` the moment its worker posted it, and its
// waits for a line as { waiting, column }, the column its prompt ended at.
// The first is the worker that the page's first script started (start.js),
// with what it posted meanwhile.
export function startProgram() {
    if (first === null) {
        first = self.startedProgram;
        self.startedProgram = null;
        newRun(first.worker);
        first.messages.forEach(listenTo(first.worker));
        if (first.failed) {
            showNotStarted();
            programHeard();
        }
        return;
    }
    const started = new Worker(first.address, { name: first.name });
    newRun(started);
    listenTo(started);
    first.wasm.then((module) => started.postMessage({ wasm: module }));
}

function programHeard() {
    const waiting = firstHeardBy ?? [];
    firstHeardBy = null;
    waiting.forEach((hear) => hear());
}

// Calls `hear` once the program's first screen is written, whatever comes
// next, or it failed to start: at once if that has been.
export function whenProgramHeard(hear) {
    if (firstHeardBy === null) {
        hear();
    } else {
        firstHeardBy.push(hear);
    }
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
    worker?.terminate();
    worker = null;
}

// A line typed is echoed on the terminal, where the program's next writes
// go on from.
export function sendToProgram(message) {
    if (message.typed) {
        reader?.typed(new TextDecoder().decode(message.typed));
    }
    worker?.postMessage(message);
}
