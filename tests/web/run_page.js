// The web page in real browsers: Chromium, Firefox and WebKitGTK
// (browsers.js). The page is served from 127.0.0.1 and opened as the single
// file from file://; everything is read back from the terminal's rows as the
// page shows them, with the moment each change was seen. Every case must
// also leave no error in the page or its workers and no policy violation.
// Every case runs in every engine that can run it; a case that runs in
// fewer names them. Chromium alone runs what needs its DevTools protocol:
// its accessibility tree, a phone's screen, keyboards and finger, forced
// colours, a composition, a slowed CPU and the print. Firefox gives a paste
// made by a script no data, so those pastes run in Chromium and WebKitGTK.
// The focus frame's pixels, keys typed while the page loads and the
// triple-click run in Chromium and Firefox, whose drivers can take them.
//
// This file runs the cases; they stand in a file a concern, *_cases.js,
// and the steps more than one of them takes in page_steps.js.
//   node run_page.js PAGE_FOLDER NPM_FOLDER [ENGINE,... [CASES]]
// where CASES, a regular expression, picks the cases by name.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { ENGINES, withEngine } = require('./browsers.js');
const { serve, recordTheRows, recordTheStart } = require('./terminal_page.js');

const [pageFolder, npmFolder] = process.argv.slice(2, 4).map((folder) => path.resolve(folder));
const enginesRun = process.argv[4] ? process.argv[4].split(',') : ENGINES;
const casesRun = new RegExp(process.argv[5] || '');

// Runs in the page before its own scripts, after the rows' recorder: every
// bell and every frame drawn, with the time it happened, every message from
// the program's worker, in order, every text the page sent it as typed, and
// what each live region is given. A
// case may name a text in `window.busyAt`: the page is then kept busy for
// 0.3 s as the message with that text arrives, before it can take it, as a
// page that falls behind is.
function recordThePage() {
    window.fromWorker = [];
    window.toWorker = [];
    window.busyAt = null;
    const PageWorker = window.Worker;
    const decoder = new TextDecoder();
    window.Worker = class extends PageWorker {
        postMessage(message, ...rest) {
            if (message.typed) {
                window.toWorker.push(decoder.decode(message.typed));
            }
            super.postMessage(message, ...rest);
        }

        constructor(...args) {
            super(...args);
            window.programWorker = this;
            this.addEventListener('message', (message) => {
                const data = message.data.output
                    ? { output: decoder.decode(message.data.output), at: message.data.at }
                    : message.data;
                window.fromWorker.push(data);
                if (window.busyAt && data.output && data.output.includes(window.busyAt)) {
                    const until = performance.now() + 300;
                    while (performance.now() < until) {
                        // Busy, as a page that falls behind is.
                    }
                }
            });
        }
    };
    window.bells = [];
    window.frames = [];
    const frame = () => {
        window.frames.push(performance.now());
        requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    document.addEventListener('algebra-practice-bell', () =>
        window.bells.push({ at: performance.now(), rows: window.rowsNow() }),
    );
    // What each live region is given, as it is given, and the most any one
    // of them has held.
    window.announced = [];
    window.mostHeld = 0;
    const live = '[aria-live], [role="log"], [role="status"], [role="alert"]';
    const regionChanged = (changes) => {
        for (const change of changes) {
            const region = change.target.closest
                ? change.target.closest(live)
                : change.target.parentElement.closest(live);
            for (const node of change.addedNodes) {
                window.announced.push({ at: performance.now(), text: node.textContent });
            }
            if (change.type === 'characterData') {
                window.announced.push({ at: performance.now(), text: change.target.textContent });
            }
            window.mostHeld = Math.max(window.mostHeld, region ? region.textContent.length : 0);
        }
    };
    document.addEventListener('DOMContentLoaded', () => {
        const regionsObserved = new Set();
        const observeRegions = () => {
            for (const region of document.querySelectorAll(live)) {
                if (!regionsObserved.has(region)) {
                    regionsObserved.add(region);
                    new MutationObserver(regionChanged).observe(region, {
                        subtree: true,
                        childList: true,
                        characterData: true,
                    });
                }
            }
        };
        observeRegions();
        new MutationObserver(observeRegions).observe(document.body, { subtree: true, childList: true });
    });
}

// The cases, a file a concern, in the order they run.
const cases = [
    'start',
    'dialogue',
    'reading_back',
    'assistance',
    'handling',
    'keys',
    'phone',
    'session',
    'answers',
].flatMap((concern) => require(`./${concern}_cases.js`));

async function main() {
    const server = await serve(pageFolder);
    const served = `http://127.0.0.1:${server.address().port}/index.html`;
    const singleFile = `file://${path.join(pageFolder, 'algebra-practice.html')}`;
    let passed = 0;
    let failed = 0;
    for (const engine of enginesRun) {
        await withEngine(engine, npmFolder, [recordTheRows, recordTheStart, recordThePage], async (browser) => {
            for (const [where, url] of [
                ['served', served],
                ['single file', singleFile],
            ]) {
                for (const { name, run, viewport, engines, where: only } of cases) {
                    if ((engines && !engines.includes(engine)) || (only && only !== where) || !casesRun.test(name)) {
                        continue;
                    }
                    const page = await browser.newPage();
                    try {
                        if (viewport) {
                            await page.setViewport(viewport);
                        }
                        await page.goto(url);
                        await run(page, { engine, where, url, browser, pageFolder, npmFolder });
                        assert.deepEqual(
                            await page.evaluate(() => window.violations),
                            [],
                            'the content security policy was violated',
                        );
                        // The last of a worker's log entries may come just after.
                        await new Promise((resolve) => setTimeout(resolve, 200));
                        assert.deepEqual(page.errors, [], 'the page or its worker reported errors');
                        passed += 1;
                        console.log(`ok: ${engine}: ${where}: ${name}`);
                    } catch (error) {
                        failed += 1;
                        console.log(`FAILED: ${engine}: ${where}: ${name}\n${error.stack}`);
                    } finally {
                        await page.close();
                    }
                }
            }
        });
    }
    server.close();
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
