// The worker's code runs as it is written: at the very top of the
// program's built script, exactly as web/worker.js has it, and in strict
// mode, in which a slip such as an undeclared name is an error rather than
// a new global. Then the script is run whole, as its worker runs it: the
// program's pauses are warmed up once, only after its first menu and its
// wait are posted, and before it has the first line typed, even one typed
// before it started; and an answer is posted before the pause that holds
// it.
//   node run_worker_strict.js WORKER_JS BUILT_SCRIPT
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const vm = require('node:vm');

const [workerFile, built] = process.argv.slice(2);
const written = fs.readFileSync(workerFile, 'utf8');

// A worker's global scope, as much of it as the program's script uses, each
// message it posts handed to `post`.
function workerScope(post, more = {}) {
    const worker = {
        postMessage: post,
        performance,
        location: { protocol: 'http:', href: 'http://127.0.0.1/algebra-practice.js' },
        ...more,
    };
    worker.self = worker;
    return worker;
}

function theWorkersCodeStrict() {
    const script = fs.readFileSync(built, 'utf8');
    assert.ok(script.startsWith(written), `${built} does not begin with ${workerFile} as it is written`);
    // The worker's part of the script, run as the worker runs it.
    const worker = workerScope(() => {});
    vm.runInNewContext(script.slice(0, written.length), worker);
    for (const [name, made] of Object.entries(worker.Module)) {
        // A strict function refuses to give its caller.
        assert.throws(() => made.caller, { name: 'TypeError' }, `${name} in ${built} is not strict`);
    }
    console.log(`${built}: the worker's code at the top, strict`);
}

// ---- The program's first pause, warmed up after its first menu ----------------

// What each message from the worker is, in the order posted.
const kindOf = (message) =>
    ['output', 'waiting', 'held', 'parabola', 'ended', 'failed'].find((kind) => kind in message);

// The whole built script run as its worker runs it, its WebAssembly handed
// over as the page hands it; every
// message posted and each warm-up of the pauses is put in `events`, and
// the text of each output in `texts`.
async function runTheProgram(typedFirst) {
    const events = [];
    // The text of each output, by its place in `events`.
    const texts = [];
    const post = (message) => {
        if (message.output) {
            texts[events.length] = new TextDecoder().decode(message.output);
        }
        events.push(kindOf(message));
    };
    const worker = workerScope(post, {
        WebAssembly,
        TextDecoder,
        atob,
        setTimeout,
        clearTimeout,
        console,
        name: 'algebra-practice',
    });
    // The program's own warm-up, as Emscripten puts it on the Module, each
    // call of it seen: the program may run as far as its first wait while
    // its script is first run.
    let madeModule = null;
    Object.defineProperty(worker, 'Module', {
        get: () => madeModule,
        set(made) {
            if (made === madeModule) {
                return;
            }
            madeModule = made;
            let warmUp = null;
            Object.defineProperty(made, '_warm_up_pauses', {
                get: () => () => {
                    events.push('warm-up');
                    warmUp();
                },
                set: (exported) => {
                    warmUp = exported;
                },
            });
        },
    });
    const type = (text) => worker.onmessage({ data: { typed: new TextEncoder().encode(text) } });
    vm.runInNewContext(fs.readFileSync(built, 'utf8'), worker);
    if (typedFirst) {
        type(typedFirst);
    }
    const wasm = await WebAssembly.compile(fs.readFileSync(built.replace(/\.js$/, '.wasm')));
    worker.onmessage({ data: { wasm } });
    const until = async (kind) => {
        for (let turn = 0; !events.includes(kind); ++turn) {
            assert.ok(turn < 100000, `the program never posted ${kind}: ${events.join(', ')}`);
            await new Promise(setImmediate);
        }
    };
    return { events, texts, type, until };
}

// What was posted before the warm-up: the first menu, and only that.
const beforeTheWarmUp = (events) => events.slice(0, events.indexOf('warm-up')).filter((kind) => kind !== 'output');

async function warmedUpAfterTheFirstMenu() {
    // Nothing typed: the menu and its wait are posted before the warm-up.
    const idle = await runTheProgram();
    await idle.until('warm-up');
    idle.type('5\n');
    await idle.until('ended');
    const seen = `${built}: ${idle.events.join(', ')}`;
    assert.deepEqual(beforeTheWarmUp(idle.events), ['waiting'], seen);
    assert.equal(idle.events[0], 'output', `the menu not posted before its wait: ${seen}`);
    assert.equal(idle.events.filter((kind) => kind === 'warm-up').length, 1, `warmed up more than once: ${seen}`);
    // A line typed before the program first reads: the warm-up comes before
    // the program has it, after the menu.
    const typedAhead = await runTheProgram('2\n5\n5\n');
    await typedAhead.until('ended');
    const ahead = `${built}, lines typed ahead: ${typedAhead.events.join(', ')}`;
    assert.ok(typedAhead.events.indexOf('warm-up') > 0, ahead);
    assert.deepEqual(beforeTheWarmUp(typedAhead.events), [], ahead);
    // The answer is posted before its pause holds it.
    const held = typedAhead.events.indexOf('held');
    assert.ok(held > 0 && typedAhead.texts[held - 1]?.includes('5! equals 120'), ahead);
    console.log(`${built}: the pauses warmed up once the first menu is posted, before a line is read`);
}

theWorkersCodeStrict();
warmedUpAfterTheFirstMenu().catch((error) => {
    console.error(error);
    process.exit(1);
});
