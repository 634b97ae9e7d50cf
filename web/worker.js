// The worker's side of the page, run before the program: it gathers the
// program's writes and posts them to the page, keeps the lines the page
// sends until the program reads them, and tells the page when the program
// waits for a line and when it has ended. The program reaches it through
// the Module functions below (console/descriptors_web.cpp).
//
// The messages between the page (program.js, which hands them on to
// page.js) and this worker, all of them:
//
//   worker to page
//     { output: bytes,     what the program wrote, gathered: once a frame's
//       at: ms }           time has passed since the last post while the
//                          program writes, and at once before a pause,
//                          before a read waits and at the end; `at` is the
//                          moment of the post on the worker's own clock, so
//                          that the page can show each screen as long as
//                          the program held it;
//     { held: true,        a pause begins: the program holds the screen
//       reply }            it has written, posted just before, which the
//                          page keeps: an answer, or, where `reply` is
//                          true, "Invalid input!", the reply to the line
//                          typed last;
//     { parabola: {        a quadratic answered, just after its answer's
//         a, b, c,         text: its coefficients and its zeros, none, one
//         zeros: [...] } } or two, each { value, text }, the double the
//                          program computed and its text as written;
//     { waiting: true }    the program waits for a line and none is here:
//                          its prompt, posted just before, is complete;
//     { ended: true }      the program has ended, its last output posted
//                          just before; the page then stops the worker;
//     { failed: true }     the program could not start: its WebAssembly did
//                          not load, or would not compile or run.
//   page to worker
//     { wasm: module }     the program's WebAssembly, compiled by the page
//                          from its first bytes (start.js), or null where
//                          it did not load;
//     { typed: bytes }     a line typed, with its line end, or the text
//                          before a Ctrl-D, without one;
//     { inputEnded: true } Ctrl-D on an empty line: the end of the input.
//
// It is written in the same JavaScript as the page's own files. Emscripten
// puts it, unchanged, at the very top of the program's script
// (--extern-pre-js), and its own code takes the Module object made here.
// Each part is a function of its own, strict inside, since Emscripten's
// code is not: the program's writes, the typed lines, and the program's
// start and end; the Module joins them.
// ---- The program's writes, posted at most once a frame ---------------------

// A message costs the page far more than the few bytes most writes carry,
// so the writes are gathered and posted together once a frame's time has
// passed since the last post. What is held goes at once whenever the
// program stops writing for a while: before a pause (the program's call),
// when it waits for a line and when it ends.
function pageWrites() {
    'use strict';
    const FRAME_MS = 16;
    const FIRST_ROOM = 65536;
    let held = new Uint8Array(FIRST_ROOM);
    let heldSize = 0;
    let lastPost = 0;

    function postHeldWrites() {
        lastPost = performance.now();
        if (heldSize === 0) {
            return;
        }
        const bytes = held.slice(0, heldSize);
        heldSize = 0;
        postMessage({ output: bytes, at: lastPost }, [bytes.buffer]);
    }

    // The bytes are a view of the program's memory, copied before it
    // changes.
    function showOnPage(bytes) {
        if (heldSize + bytes.length > held.length) {
            const larger = new Uint8Array(Math.max(2 * held.length, heldSize + bytes.length));
            larger.set(held.subarray(0, heldSize));
            held = larger;
        }
        held.set(bytes, heldSize);
        heldSize += bytes.length;
        if (performance.now() - lastPost >= FRAME_MS) {
            postHeldWrites();
        }
    }

    // A quadratic's answer: each number comes as its value and then its
    // text; the text written before the answer goes first.
    function drawParabola(coefficients, zeros) {
        const numbers = (list) =>
            Array.from({ length: list.length / 2 }, (_, at) => ({ value: list[2 * at], text: list[2 * at + 1] }));
        const [a, b, c] = numbers(coefficients);
        postHeldWrites();
        postMessage({ parabola: { a, b, c, zeros: numbers(zeros) } });
    }

    function screenHeld(reply) {
        postHeldWrites();
        postMessage({ held: true, reply: Boolean(reply) });
    }

    return { postHeldWrites, showOnPage, drawParabola, screenHeld };
}

// ---- The typed lines --------------------------------------------------------

// A line longer than the program's read is handed over a read's room at a
// time; the rest waits for the next read. The prompt goes to the page
// before the read waits; with nothing typed yet, the page is told that the
// program waits: its prompt is complete. At its first wait, with its first
// menu out, the program's pauses are warmed up (console/pause.cpp), before
// any line typed reaches it.
function pageLines(postHeldWrites, warmUpPauses) {
    'use strict';
    const typedText = [];
    let inputEnded = false;
    let waitingRead = null;
    let warmedUp = false;

    function handOverTypedText() {
        if (!waitingRead || (typedText.length === 0 && !inputEnded)) {
            return;
        }
        const read = waitingRead;
        waitingRead = null;
        if (typedText.length === 0) {
            read.resolve(new Uint8Array(0));
            return;
        }
        const line = typedText[0];
        if (line.length <= read.room) {
            typedText.shift();
            read.resolve(line);
        } else {
            typedText[0] = line.subarray(read.room);
            read.resolve(line.subarray(0, read.room));
        }
    }

    function takeTypedText(room) {
        postHeldWrites();
        return new Promise((resolve) => {
            waitingRead = { resolve, room };
            if (typedText.length === 0 && !inputEnded) {
                postMessage({ waiting: true });
            }
            if (!warmedUp) {
                warmedUp = true;
                warmUpPauses();
            }
            handOverTypedText();
        });
    }

    // A message from the page with a line typed, or the end of the input.
    function typed(data) {
        if (data.typed) {
            typedText.push(data.typed);
        } else if (data.inputEnded) {
            inputEnded = true;
        }
        handOverTypedText();
    }

    return { takeTypedText, typed };
}

// ---- The program's start and end --------------------------------------------

// The program's WebAssembly is compiled by the page, from its first bytes,
// off its thread and ahead of its modules, and handed over here
// (start.js): fetched as it streams where the page is served, and from the
// single file, which holds it. Emscripten would fetch it only once this
// script had run, and aborts the program when the file is missing, an
// error page stands in its place or the connection is cut, and throws that
// out of promises no one waits on, which an engine may report as errors
// however the worker handles them. Here each of those is only a program
// that did not start, and the page is told, once, and says so.
function pageStartAndEnd(postHeldWrites) {
    'use strict';
    let started = false;
    let failed = false;
    let compiled = null;
    const handedOver = new Promise((resolve) => {
        compiled = resolve;
    });

    function programFailed() {
        if (!failed) {
            failed = true;
            postMessage({ failed: true });
        }
    }

    function instantiateWasm(imports, receiveInstance) {
        handedOver
            .then((module) => {
                if (module === null) {
                    throw new Error('the WebAssembly did not load');
                }
                return WebAssembly.instantiate(module, imports);
            })
            .then((instance) => receiveInstance(instance), programFailed);
        return {};
    }

    // What Emscripten rejects all the same, should it ever, is not left to
    // stand as an error of the worker.
    self.onunhandledrejection = (event) => {
        if (!started || failed) {
            event.preventDefault();
            programFailed();
        }
    };

    return {
        wasm: (module) => compiled(module),
        programEnded() {
            postHeldWrites();
            postMessage({ ended: true });
        },
        instantiateWasm,
        onAbort: programFailed,
        onRuntimeInitialized: () => {
            started = true;
        },
    };
}

self.Module = (() => {
    'use strict';
    const writes = pageWrites();
    const lines = pageLines(writes.postHeldWrites, () => self.Module._warm_up_pauses());
    const { wasm, ...startAndEnd } = pageStartAndEnd(writes.postHeldWrites);
    self.onmessage = ({ data }) => {
        if ('wasm' in data) {
            wasm(data.wasm);
        } else {
            lines.typed(data);
        }
    };
    return {
        screenHeld: writes.screenHeld,
        showOnPage: writes.showOnPage,
        drawParabola: writes.drawParabola,
        takeTypedText: lines.takeTypedText,
        ...startAndEnd,
    };
})();
