// The page's first script, and its one plain one. It starts the program at
// once, from the page's first bytes, before any module is fetched: its
// worker, from the program's script, which stands inside the page, and its
// WebAssembly fetched and compiled as it streams, then handed to the
// worker (worker.js), so that the program loads and writes its first menu
// while the page's modules, xterm.js among them, load. The worker and what
// it posts meanwhile are kept for the modules to take over (program.js),
// in `self.startedProgram`, the one thing this script hands them. The
// single file has this script inside it, before its bundle, and the
// program's WebAssembly inside the program's script.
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

// The name a worker is made with when the page hands it its WebAssembly,
// which it knows as it starts (worker.js).
const WASM_FROM_THE_PAGE = 'algebra-practice, its WebAssembly from the page';

// Asked for first, before anything else of the page, and at once.
const FIRST = { credentials: 'same-origin', priority: 'high' };

// The program's WebAssembly, compiled, or null where it did not load: a
// file missing, an error page in its place or a cut connection is a
// program that did not start, which the worker says.
function compileTheProgram(file) {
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

// The program's worker, started from its script, with its messages kept,
// and whether it failed before it said anything, its error then the page's
// to say, not the engine's; and its WebAssembly, if the page compiles it,
// handed over as it comes.
function startTheProgram(script, wasm) {
    const address = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
    const name = wasm ? WASM_FROM_THE_PAGE : 'algebra-practice';
    const worker = new Worker(address, { name });
    const started = { address, name, wasm, worker, messages: [], failed: false };
    worker.onmessage = ({ data }) => started.messages.push(data);
    worker.onerror = (event) => {
        if (started.messages.length === 0) {
            event.preventDefault();
            started.failed = true;
        }
    };
    wasm?.then((module) => worker.postMessage({ wasm: module }));
    return started;
}

function showNotStarted() {
    document.getElementById('not-started').hidden = false;
    document.documentElement.classList.add('not-started');
}

// The program's script, inside the page; the served page names its
// WebAssembly beside it.
const inside = document.getElementById('program');
const wasmFile = inside?.dataset.wasm;
if (inside && wasmFile === undefined) {
    self.startedProgram = startTheProgram(inside.textContent, null);
} else if (location.protocol === 'file:') {
    document.addEventListener('DOMContentLoaded', () => {
        document.getElementById('serve-me').hidden = false;
        document.getElementById('fit').hidden = true;
        // There is no terminal here to leave.
        document.getElementById('keys-hint').hidden = true;
    });
} else {
    self.startedProgram = startTheProgram(inside.textContent, compileTheProgram(wasmFile));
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
