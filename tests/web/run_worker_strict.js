// The worker's code runs as it is written: at the very top of each of the
// program's built scripts, exactly as web/worker.js has it, and in strict
// mode, in which a slip such as an undeclared name is an error rather than
// a new global.
//   node run_worker_strict.js WORKER_JS BUILT_SCRIPT...
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const vm = require('node:vm');

const [workerFile, ...builtScripts] = process.argv.slice(2);
const written = fs.readFileSync(workerFile, 'utf8');
for (const built of builtScripts) {
    const script = fs.readFileSync(built, 'utf8');
    assert.ok(script.startsWith(written), `${built} does not begin with ${workerFile} as it is written`);
    // The worker's part of the script, run as the worker runs it.
    const worker = {
        postMessage() {},
        performance,
        location: { protocol: 'http:', href: 'http://127.0.0.1/algebra-practice.js' },
    };
    worker.self = worker;
    vm.runInNewContext(script.slice(0, written.length), worker);
    for (const [name, made] of Object.entries(worker.Module)) {
        // A strict function refuses to give its caller.
        assert.throws(() => made.caller, { name: 'TypeError' }, `${name} in ${built} is not strict`);
    }
    console.log(`${built}: the worker's code at the top, strict`);
}
