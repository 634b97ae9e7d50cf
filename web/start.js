// The page's first script, and its one plain one. It starts the program at
// once, from the page's first bytes, before any module is fetched: its
// worker, from the program's script, which stands inside the page, and its
// WebAssembly compiled off the page's thread, then handed to the worker
// (worker.js), so that the program loads and writes its first menu while
// the page's modules, xterm.js among them, load. The served page's
// WebAssembly is fetched and compiled as it streams; the single file has
// it inside, beside the program's script, and this script before its
// modules. The worker and what it posts meanwhile are kept for the modules
// to take over (program.js), in `self.startedProgram`, the one thing this
// script hands them.
//
// Where the page is served, it then starts the page's modules, from
// main.js, without waiting for the style sheets or the rest of the page,
// so that the keys typed for the program are read from the start. Opened
// straight from a disk, index.html can start no worker, and a browser runs
// no module there, and would log its refusal of one as an error: there it
// says to open the single file instead. A part of the page that does not
// load is said in words (not-started.js).
'use strict';

// The page is started: it says by itself no more that it could not start.
document.documentElement.classList.add('started');

// The keys pressed from now on, kept until input.js, a module, is there to
// take them, so that none typed for the program is lost meanwhile.
self.keysPressedEarly = [];
window.addEventListener(
    'keydown',
    (event) => {
        self.keysPressedEarly?.push(event);
    },
    true,
);

// Asked for first, before anything else of the page, and at once.
const FIRST = { credentials: 'same-origin', priority: 'high' };

// The program's WebAssembly, compiled, or null where it did not load: a
// file missing, an error page in its place or a cut connection is a
// program that did not start, which the worker says.
function fetchTheProgram(file) {
    return fetch(file, FIRST)
        .then((response) => {
            if (!response.ok) {
                throw new Error(`${file}: ${response.status}`);
            }
            // A server that gives it another type still serves it.
            if (response.headers.get('Content-Type') === 'application/wasm') {
                return WebAssembly.compileStreaming(response);
            }
            return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
        })
        .catch(() => null);
}

// The same from the single file, which holds it in base64. A program its
// worker compiled itself would first have its script, five times as long,
// read there, and a worker is slower to start the longer its script.
function compileTheProgramInside(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let at = 0; at < text.length; ++at) {
        bytes[at] = text.charCodeAt(at);
    }
    return WebAssembly.compile(bytes).catch(() => null);
}

// The program's worker, started from its script, with its messages kept,
// and whether it failed before it said anything, its error then the page's
// to say, not the engine's; and its WebAssembly, handed over as it comes.
function startTheProgram(script, wasm) {
    const address = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
    const name = 'algebra-practice';
    const worker = new Worker(address, { name });
    const started = { address, name, wasm, worker, messages: [], failed: false };
    worker.onmessage = ({ data }) => started.messages.push(data);
    worker.onerror = (event) => {
        if (started.messages.length === 0) {
            event.preventDefault();
            started.failed = true;
        }
    };
    wasm.then((module) => worker.postMessage({ wasm: module }));
    return started;
}

function showNotStarted() {
    document.getElementById('not-started').hidden = false;
    document.documentElement.classList.add('not-started');
}

// The program's script, inside the page; the served page names its
// WebAssembly beside it, and the single file holds it.
const inside = document.getElementById('program');
const wasmInside = document.getElementById('program-wasm');
if (inside && wasmInside) {
    self.startedProgram = startTheProgram(inside.textContent, compileTheProgramInside(wasmInside.textContent));
} else if (location.protocol === 'file:') {
    document.addEventListener('DOMContentLoaded', () => {
        document.getElementById('serve-me').hidden = false;
        document.getElementById('fit').hidden = true;
        // There is no terminal here to leave.
        document.getElementById('keys-hint').hidden = true;
    });
} else {
    self.startedProgram = startTheProgram(inside.textContent, fetchTheProgram(inside.dataset.wasm));
    // A script or a style sheet that does not load: the error reaches the
    // window on its way to the element, and is said in the page's words.
    window.addEventListener(
        'error',
        (event) => {
            if (event.target instanceof HTMLScriptElement || event.target instanceof HTMLLinkElement) {
                showNotStarted();
            }
        },
        true,
    );
    // The modules that main.js imports, written in by the build, are
    // fetched at once, side by side, rather than each once the one before
    // it is read.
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
