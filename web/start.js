// The page's first script, and its one plain one. It starts the program at
// once, from the page's first bytes, before any module is fetched: its
// worker, and its WebAssembly fetched and compiled as it streams, then
// handed to the worker (worker.js), so that the program loads and writes
// its first menu while the page's modules, xterm.js among them, load. The
// worker and what it posts meanwhile are kept for the modules to take over
// (program.js), in `self.startedProgram`, the one thing this script hands
// them. The single file has this script inside it, before its bundle, and
// starts the worker from the program's script inside it, whose WebAssembly
// is inside it too.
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

// Asked for first, before anything else of the page, and at once: a
// worker made from the program's address would have its script asked for
// only when the engine gets round to it, after the modules.
const FIRST = { credentials: 'same-origin', priority: 'high' };

// The program's WebAssembly, compiled, or null where it did not load: a
// file missing, an error page in its place or a cut connection is a
// program that did not start, which the worker says.
function compileTheProgram() {
    return fetch('algebra-practice.wasm', FIRST)
        .then((response) => {
            if (!response.ok) {
                throw new Error(`algebra-practice.wasm: ${response.status}`);
            }
            // A server that gives it another type still serves it.
            if (response.headers.get('Content-Type') === 'application/wasm') {
                return WebAssembly.compileStreaming(response);
            }
            return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
        })
        .catch(() => null);
}

// The address of the program's script, fetched, or null where it did not
// load.
function fetchTheProgram() {
    return fetch('algebra-practice.js', FIRST)
        .then((response) => {
            if (!response.ok) {
                throw new Error(`algebra-practice.js: ${response.status}`);
            }
            return response.blob();
        })
        .then(
            (script) => URL.createObjectURL(new Blob([script], { type: 'text/javascript' })),
            () => null,
        );
}

// The program's worker once its script is there, its messages kept, and
// whether it failed before it said anything, its error then the page's to
// say, not the engine's; and its WebAssembly, if the page compiles it,
// handed over as it comes. Whoever waits for the worker is told
// (`whenStarted`).
function startTheProgram(address, wasm) {
    const started = {
        address: null,
        name: wasm ? WASM_FROM_THE_PAGE : 'algebra-practice',
        wasm,
        worker: null,
        messages: [],
        failed: false,
        whenStarted: () => {},
    };
    address.then((made) => {
        if (made === null) {
            started.failed = true;
            started.whenStarted();
            return;
        }
        started.address = made;
        const worker = new Worker(made, { name: started.name });
        started.worker = worker;
        worker.onmessage = ({ data }) => started.messages.push(data);
        worker.onerror = (event) => {
            if (started.messages.length === 0) {
                event.preventDefault();
                started.failed = true;
            }
        };
        wasm?.then((module) => worker.postMessage({ wasm: module }));
        started.whenStarted();
    });
    return started;
}

function showNotStarted() {
    document.getElementById('not-started').hidden = false;
    document.documentElement.classList.add('not-started');
}

const inside = document.getElementById('program');
if (inside) {
    self.startedProgram = startTheProgram(
        Promise.resolve(URL.createObjectURL(new Blob([inside.textContent], { type: 'text/javascript' }))),
        null,
    );
} else if (location.protocol === 'file:') {
    document.addEventListener('DOMContentLoaded', () => {
        document.getElementById('serve-me').hidden = false;
        document.getElementById('fit').hidden = true;
        // There is no terminal here to leave.
        document.getElementById('keys-hint').hidden = true;
    });
} else {
    const program = fetchTheProgram();
    self.startedProgram = startTheProgram(program, compileTheProgram());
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
    // The modules come once the program's script has, or has failed: asked
    // for beside it, they held it back, and with it the program's start.
    // Those that main.js imports, written in by the build, are fetched side
    // by side, rather than each once the one before it is read.
    const FIRST_MODULES = [/* the first modules */];
    program.then(() => {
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
    });
}
