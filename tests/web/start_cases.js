// The page's cases: the page keeps the program's time. The program starts
// before the terminal is made, what is typed before there is a terminal is
// kept for it, a first menu written before there is one is shown at once,
// and a screen held by one of the program's pauses stays on a page that
// draws late for as long as the program held it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
    WAIT_MS,
    serve,
    stopServing,
    waitFor,
    waitForMenu,
    typeLine,
    shownAndHeld,
    MENU_ROWS,
    recordTheRows,
} = require('./terminal_page.js');
const { until, caseTable, forgetTheRecords, UPRIGHT } = require('./page_steps.js');

const { cases, test } = caseTable();

// What the two clocks' coarseness may take from a time measured on both, the
// page's and its worker's: Firefox gives a page the time to 1 ms.
const CLOCKS_MS = 3;

test("the program's worker is created before the terminal is", async (page) => {
    await waitForMenu(page);
    const { worker, terminal } = await page.evaluate(() => window.started);
    assert.ok(worker !== undefined && terminal !== undefined, 'the worker or the terminal was never made');
    assert.ok(worker < terminal, `the worker was created at ${worker} ms, the terminal at ${terminal} ms`);
});

// xterm.js held back by the server until `letThrough` is called, as over a
// slow network, however fast or busy the machine: it comes inside page.js.
function xtermHeld() {
    let letThrough;
    const held = new Promise((resolve) => {
        letThrough = resolve;
    });
    return { delays: { 'page.js': held }, letThrough };
}

// The keys are typed while the page waits for xterm.js, with no terminal
// on the page.
test(
    'keys typed before the terminal is there are answered, in order',
    async (page, { browser, pageFolder }) => {
        // A page of its own: leaving the usual page while it still fetches its
        // icon through its service worker would be an error of its own.
        const xterm = xtermHeld();
        const server = await serve(pageFolder, {}, 0, xterm.delays);
        const slow = await browser.newPage();
        try {
            const url = `http://127.0.0.1:${server.address().port}/index.html`;
            const loading = slow.goto(url);
            // Once the page's first script has started the program, while
            // xterm.js is still on its way.
            const started = () => slow.evaluate(() => ({ url: location.href, ...window.started })).catch(() => ({}));
            await until(
                async () => {
                    const { url: at, worker } = await started();
                    return at === url && worker !== undefined;
                },
                "the program's worker, started as the page loads",
                async () => JSON.stringify(await started()),
            );
            await typeLine(slow, '2');
            await typeLine(slow, '5');
            xterm.letThrough();
            await loading;
            await waitFor(slow, 'the answer', (rows) => rows[0] === '5! equals 120');
            await waitForMenu(slow);
            const { firstKey, terminal } = await slow.evaluate(() => window.started);
            assert.ok(
                firstKey < terminal,
                `the first key came at ${firstKey} ms, after the terminal, at ${terminal} ms`,
            );
            // The server is stopped only once the service worker has kept
            // everything: a fetch cut off is an error too.
            await slow.evaluate(() => navigator.serviceWorker.ready.then(() => true));
            assert.deepEqual(
                await slow.evaluate(() => window.violations),
                [],
                'the content security policy was violated',
            );
            assert.deepEqual(slow.errors, [], 'the slow page or its worker reported errors');
        } finally {
            await slow.close();
            await stopServing(server);
        }
    },
    { engines: ['Chromium', 'Firefox'], where: 'served' },
);

// The program's WebAssembly late, as a slow network brings it after the
// page's modules: the page, there before the program, takes the program
// over once it comes, and what was typed meanwhile is answered.
test(
    "with the program's WebAssembly late, the page takes the program over when it comes",
    async (page, { browser, pageFolder }) => {
        let letThrough = () => {};
        const held = new Promise((resolve) => {
            letThrough = resolve;
        });
        const requested = [];
        const server = await serve(pageFolder, {}, 0, { 'algebra-practice.wasm': held }, requested);
        const late = await browser.newPage();
        try {
            await late.goto(`http://127.0.0.1:${server.address().port}/index.html`);
            await until(
                async () =>
                    requested.includes('main.js') && (await late.evaluate(() => document.readyState === 'complete')),
                "the page's modules",
                () => requested.join(', '),
            );
            await typeLine(late, '2');
            await typeLine(late, '5');
            letThrough();
            await waitFor(late, 'the answer', (rows) => rows[0] === '5! equals 120');
            await waitForMenu(late);
            assert.deepEqual(late.errors, [], 'the page or its worker reported errors');
        } finally {
            letThrough();
            await late.close();
            await stopServing(server);
        }
    },
    { engines: ['Chromium', 'Firefox'], where: 'served' },
);

// Opened for the first time over a slow network, the page gets its menu
// from the program before xterm.js is there: it shows it at once, in the
// terminal's place, and the terminal drawn over it moves no row by as much
// as a cell, in windows whose pixels round a font's cells differently: a
// laptop's screen at 125 %, and a phone held upright, whose rows are kept
// legible.
const FIRST_OPENINGS = [
    { name: 'the usual window' },
    { name: 'a wider window', viewport: { width: 1366, height: 768 } },
    { name: 'a laptop at 125 %', viewport: { width: 1366, height: 768, deviceScaleFactor: 1.25 }, chromiumOnly: true },
    { name: 'a phone held upright', viewport: UPRIGHT, chromiumOnly: true },
];

// Each opening is a first one, with nothing kept: a server of its own is
// a site of its own. WebKitGTK's pages share one window, which is given
// back its size.
async function firstOpening(browser, engine, pageFolder, name, viewport) {
    const xterm = xtermHeld();
    const server = await serve(pageFolder, {}, 0, xterm.delays);
    const slow = await browser.newPage();
    const windowWas = await slow.evaluate(() => ({ width: window.outerWidth, height: window.outerHeight }));
    try {
        if (viewport) {
            await slow.setViewport(viewport);
        }
        // Firefox's load waits for xterm.js, and so does its navigation;
        // WebKitWebDriver takes one command at a time, and its navigation
        // is done before xterm.js is asked for.
        const loading = slow.goto(`http://127.0.0.1:${server.address().port}/index.html`);
        if (engine === 'WebKitGTK') {
            await loading;
        }
        // xterm.js comes once the page has drawn its first screen: what is
        // judged is what the page draws before the terminal, not how fast.
        await until(
            () => slow.evaluate(() => window.firstScreen.drawn !== null).catch(() => false),
            `${name}: the first screen, drawn while xterm.js is on its way`,
            () => slow.evaluate(() => document.body.innerText).catch((error) => String(error)),
        );
        xterm.letThrough();
        await loading;
        await waitForMenu(slow);
        const firstScreen = () => slow.evaluate(() => ({ ...window.firstScreen, terminal: window.started.terminal }));
        const shown = await until(
            async () => {
                const seen = await firstScreen();
                return (seen.drawn === null || seen.gone !== null) && seen;
            },
            `${name}: the first screen taken away`,
            async () => JSON.stringify((await firstScreen()).rows),
        );
        // The server is stopped only once the service worker has kept
        // everything: a fetch cut off is an error too.
        await slow.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        assert.deepEqual(slow.errors, [], `${name}: the slow page or its worker reported errors`);
        return shown;
    } finally {
        if (viewport) {
            await slow.setViewport(windowWas);
        }
        await slow.close();
        await stopServing(server);
    }
}

test(
    'with xterm.js late, the first menu is shown before the terminal is there, and the terminal covers it within a cell',
    async (page, { browser, pageFolder, engine }) => {
        // The usual page keeps its release first: a fetch of its cut off by
        // the openings would be an error of its own.
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        for (const { name, viewport, chromiumOnly } of FIRST_OPENINGS) {
            if (chromiumOnly && engine !== 'Chromium') {
                continue;
            }
            const shown = await firstOpening(browser, engine, pageFolder, name, viewport);
            assert.deepEqual(shown.rows, MENU_ROWS, `${name}: the first screen is not the menu`);
            // Screen readers hear the menu once, from the terminal.
            assert.ok(shown.unspoken, `${name}: the first screen is read aloud`);
            assert.ok(
                shown.drawn < shown.terminal,
                `${name}: the first screen was drawn at ${shown.drawn} ms, the terminal made at ${shown.terminal} ms`,
            );
            assert.ok(shown.over, `${name}: the first screen went before the terminal had drawn the menu`);
            const cell = {
                width: shown.over.terminal[1].width / MENU_ROWS[1].length,
                height: shown.over.terminal[0].height,
            };
            for (const [row, first] of shown.over.first.entries()) {
                const drawn = shown.over.terminal[row];
                for (const [edge, within] of [
                    ['top', cell.height],
                    ['height', cell.height],
                    ['left', cell.width],
                    ['width', cell.width],
                ]) {
                    // The terminal's last row has its cursor after the text.
                    if (row === MENU_ROWS.length - 1 && edge === 'width') {
                        continue;
                    }
                    assert.ok(
                        Math.abs(first[edge] - drawn[edge]) < within,
                        `${name}: row ${row}, "${first.text}": its ${edge} ${first[edge]} px, ` +
                            `the terminal's ${drawn[edge]} px`,
                    );
                }
            }
        }
    },
    { where: 'served' },
);

// A part of the page that does not load, as a school's filtering proxy or a
// half-copied folder leaves it, and the server gone while xterm.js is on
// its way: each opening on a server of its own, with nothing kept.
const missing = (name) => ({ [name]: path.join(os.tmpdir(), 'algebra-practice-no-such-file') });
const FAILED_OPENINGS = [
    ...['start.js', 'main.js', 'chunk.js', 'page.js', 'terminal.css', 'algebra-practice.wasm'].map((name) => ({
        what: `${name} missing`,
        answers: missing(name),
    })),
    {
        what: 'the WebAssembly answered by an HTML error page',
        answers: {
            'algebra-practice.wasm': (response) =>
                response.writeHead(404, { 'Content-Type': 'text/html' }).end('<!DOCTYPE html><h1>Not Found</h1>'),
        },
    },
    {
        what: 'every request after index.html cut off',
        answers: (pageFolder) =>
            Object.fromEntries(
                fs
                    .readdirSync(pageFolder)
                    .filter((name) => name !== 'index.html')
                    .map((name) => [name, (response) => response.socket.destroy()]),
            ),
    },
    {
        what: 'the server stopped while page.js, xterm.js inside, is on its way',
        delays: { 'page.js': WAIT_MS },
        stop: true,
    },
];
// However it fails, the words come within this long of opening.
const SAID_WITHIN_MS = 8000;

// What an engine logs of a file that did not load is expected (Firefox
// says a module's 404 was "blocked" or its "loading failed", and a worker's
// script "blocked" for the type of its 404, and a script cut off refused by
// the content security policy, its digest no longer the one it allows); an
// error thrown and never caught, or a promise rejected unhandled, is not.
const uncaught = (errors) =>
    errors.filter(
        (error) =>
            /uncaught|unhandled/iu.test(error) ||
            !/^(console|worker): |^CONSOLE |^Loading (module|failed|Worker from)|^Content-Security-Policy: /u.test(
                error,
            ),
    );

// The page's words that the program could not start, shown within
// SAID_WITHIN_MS of `opening`, by a script or by the page alone, to be read
// and told to a screen reader, in place of what is not there, with nothing
// left uncaught.
async function saidInWords(opened, what, opening) {
    // Shown, by a script or by the page alone: seen, not hidden.
    const shown = () =>
        opened.evaluate(() => {
            const seen = (element) =>
                element.checkVisibility({ checkVisibilityCSS: true }) &&
                getComputedStyle(element).visibility === 'visible';
            return seen(document.getElementById('not-started'));
        });
    await until(shown, `${what}: the page's word that the program could not start`, () =>
        opened.evaluate(() => document.body.innerText),
    );
    const after = Date.now() - opening;
    assert.ok(after < SAID_WITHIN_MS, `${what}: said after ${after} ms`);
    const said = await opened.evaluate(() => {
        const seen = (element) =>
            element.checkVisibility({ checkVisibilityCSS: true }) && getComputedStyle(element).visibility === 'visible';
        const message = document.getElementById('not-started');
        const box = message.getBoundingClientRect();
        return {
            role: message.getAttribute('role'),
            text: message.textContent,
            width: box.width,
            inView: box.top >= 0 && box.bottom <= window.innerHeight && box.right <= window.innerWidth,
            beside: ['fit', 'keys-hint', 'answers', 'answers-below']
                .filter((id) => seen(document.getElementById(id)))
                .join(),
        };
    });
    assert.equal(said.role, 'alert', `${what}: a screen reader is not told`);
    assert.ok(said.width >= 300 && said.inView, `${what}: the words ${JSON.stringify(said)}`);
    assert.equal(said.beside, '', `${what}: shown beside them`);
    assert.match(said.text, /could not start[^]*Reload the page[^]*algebra-practice\.html/u, what);
    // The last of a worker's log entries may come just after.
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.deepEqual(uncaught(opened.errors), [], `${what}: errors left uncaught`);
}

test(
    'a part of the page that does not load, or the server gone, is said in words, to be read, with nothing left uncaught',
    async (page, { browser, pageFolder }) => {
        for (const { what, answers = {}, delays = {}, stop = false } of FAILED_OPENINGS) {
            const requested = [];
            const server = await serve(
                pageFolder,
                typeof answers === 'function' ? answers(pageFolder) : answers,
                0,
                delays,
                requested,
            );
            const opened = await browser.newPage();
            let serving = true;
            try {
                const opening = Date.now();
                const loading = opened.goto(`http://127.0.0.1:${server.address().port}/index.html`);
                if (stop) {
                    // Once the server holds page.js back, so that it stops
                    // while page.js is on its way.
                    await until(() => requested.includes('page.js'), `${what}: the page's request for page.js`);
                    await stopServing(server);
                    serving = false;
                }
                await loading.catch(() => {});
                await saidInWords(opened, what, opening);
            } finally {
                await opened.close();
                if (serving) {
                    await stopServing(server);
                }
            }
        }
    },
    { where: 'served' },
);

// The single file cut off, as a download or an e-mail broken off leaves it,
// within the rest of the page, which stands last in it: the program and the
// first modules start, and the rest, which cannot run, is said in words.
test(
    'the single file cut off at nine tenths says in words that the program could not start',
    async (page, { browser, pageFolder }) => {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-practice-cut-'));
        const whole = fs.readFileSync(path.join(pageFolder, 'algebra-practice.html'));
        const cut = path.join(folder, 'algebra-practice.html');
        fs.writeFileSync(cut, whole.subarray(0, Math.floor(whole.length * 0.9)));
        const opened = await browser.newPage();
        try {
            const opening = Date.now();
            await opened.goto(`file://${cut}`);
            await saidInWords(opened, 'cut off at nine tenths', opening);
        } finally {
            await opened.close();
            fs.rmSync(folder, { recursive: true });
        }
    },
    { where: 'single file' },
);

// The program starts from the page's first bytes: its script stands inside
// the page, and its WebAssembly is asked for before any of the page's
// modules, so that nothing of the page comes before the program's own
// loading.
test(
    "the program's script is inside the page, and its WebAssembly asked for before any of the page's modules",
    async (page, { browser, pageFolder }) => {
        const requested = [];
        const server = await serve(pageFolder, {}, 0, {}, requested);
        const opened = await browser.newPage();
        try {
            await opened.goto(`http://127.0.0.1:${server.address().port}/index.html`);
            await until(
                () => requested.includes('page.js'),
                'the page never asked for page.js',
                () => requested.join(', '),
            );
            const modules = requested.filter(
                (name) => name.endsWith('.js') && !['start.js', 'service-worker.js'].includes(name),
            );
            const wasm = requested.indexOf('algebra-practice.wasm');
            assert.ok(
                wasm >= 0 && wasm < requested.indexOf(modules[0]) && !requested.includes('algebra-practice.js'),
                `asked for in this order: ${requested.join(', ')}`,
            );
        } finally {
            await opened.close();
            await stopServing(server);
        }
    },
    { where: 'served' },
);

// The program has the page's thread to itself while it starts: xterm.js,
// most of the page's script, is read only once the program has posted its
// first screen, in the single file as in the served page.
test("xterm.js is read only once the program's worker has posted", async (page, { where }) => {
    await waitForMenu(page);
    const { firstPost, xtermInside, pageAsked } = await page.evaluate(() => ({
        firstPost: window.started.firstPost,
        xtermInside: window.started.xtermInsideAtTheFirstPost,
        pageAsked: performance.getEntriesByType('resource').find(({ name }) => name.endsWith('/page.js'))?.startTime,
    }));
    assert.equal(xtermInside, false, "xterm.js stood among the page's scripts at the program's first post");
    if (where === 'served') {
        assert.ok(
            pageAsked >= firstPost,
            `page.js was asked for at ${pageAsked} ms, the first post came at ${firstPost} ms`,
        );
    }
});

// Runs in the page before its own scripts: whether any frame drawn showed
// the words that the program could not start.
function recordTheWords() {
    window.wordsShown = 0;
    const frame = () => {
        const words = document.getElementById('not-started');
        if (words && words.checkVisibility() && getComputedStyle(words).visibility === 'visible') {
            window.wordsShown += 1;
        }
        requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
}

// Past the delay after which the page alone would say it, every frame is
// read, on a page at full speed and slowed as a low-end Chromebook is.
test(
    'a page that opens normally never says that the program could not start, at full speed or slowed 6 times',
    async (page, { browser, url }) => {
        for (const rate of [1, 6]) {
            const opened = await browser.newPage();
            try {
                const session = await opened.createCDPSession();
                await session.send('Emulation.setCPUThrottlingRate', { rate });
                await opened.evaluateOnNewDocument(recordTheRows);
                await opened.evaluateOnNewDocument(recordTheWords);
                await opened.goto(url);
                await waitForMenu(opened);
                await new Promise((resolve) => setTimeout(resolve, SAID_WITHIN_MS));
                const shown = await opened.evaluate(() => window.wordsShown);
                assert.equal(shown, 0, `slowed ${rate} times: the words shown in ${shown} frames`);
                await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
            } finally {
                await opened.close();
            }
        }
    },
    { engines: ['Chromium'] },
);

// With the server gone, a file the release does not keep is a network
// error, as with no service worker: the service worker's own fetch of it
// never rejects into its answer.
test(
    "offline, a file the release does not keep is a network error, and the service worker's fetch no rejection",
    async (page, { browser, pageFolder }) => {
        const server = await serve(pageFolder);
        const opened = await browser.newPage();
        let serving = true;
        try {
            const url = `http://127.0.0.1:${server.address().port}/index.html`;
            await opened.goto(url);
            await waitForMenu(opened);
            await opened.evaluate(() => navigator.serviceWorker.ready.then(() => true));
            await opened.goto(url);
            await waitForMenu(opened);
            assert.ok(await opened.evaluate(() => navigator.serviceWorker.controller !== null), 'no service worker');
            await stopServing(server);
            serving = false;
            const answered = await opened.evaluate(() =>
                fetch('not-kept.txt').then(
                    (response) => `answered ${response.status}`,
                    (error) => error.name,
                ),
            );
            assert.equal(answered, 'TypeError', 'not a network error');
            await new Promise((resolve) => setTimeout(resolve, 200));
            // An error response is said as one ("passed an Error Response",
            // "is an error"); a rejection as "rejected" (Chromium, Firefox)
            // or "received an error" (WebKitGTK).
            const rejected = opened.errors.filter((error) =>
                /rejected|received an error|uncaught|unhandled/iu.test(error),
            );
            assert.deepEqual(rejected, [], "the service worker's fetch rejected into its answer");
        } finally {
            await opened.close();
            if (serving) {
                await stopServing(server);
            }
        }
    },
    { where: 'served' },
);

// A screen held by a pause, reached from the menu by what is typed.
const HELD_SCREENS = [
    { text: 'Invalid input!', typed: ['0'] },
    { text: '5! equals 120', typed: ['2', '5'] },
];

async function checkHeld(page, { text, typed }, busy, said) {
    await waitForMenu(page);
    await forgetTheRecords(page);
    await page.evaluate(
        (wanted, keepBusy) => {
            window.fromWorker = [];
            window.busyAt = keepBusy ? wanted : null;
        },
        text,
        busy,
    );
    for (const line of typed) {
        await typeLine(page, line);
    }
    await waitFor(page, `"${text}"`, (rows) => rows.includes(text));
    await waitForMenu(page);
    const { shown, held } = await shownAndHeld(page, text);
    assert.ok(
        shown + CLOCKS_MS >= held,
        `${said}: "${text}" shown ${shown.toFixed(0)} ms, held by the program ${held.toFixed(0)} ms`,
    );
}

// The page is kept busy for 0.3 s just as the screen arrives, so that the
// clear after its pause comes soon after the page has taken it.
test('a page that draws late still shows "Invalid input!" and an answer as long as the program held them', async (page) => {
    for (const screen of HELD_SCREENS) {
        await checkHeld(page, screen, true, 'busy');
    }
});

// Chromium's CPU throttle makes the page's thread as slow as a low-end
// Chromebook's; the worker, busy in its pause, keeps its own time.
test(
    'on a page slowed 4 and 6 times, every held screen is shown as long as the program held it',
    async (page) => {
        const session = await page.createCDPSession();
        try {
            for (const rate of [4, 6]) {
                await session.send('Emulation.setCPUThrottlingRate', { rate });
                for (const screen of HELD_SCREENS) {
                    await checkHeld(page, screen, false, `slowed ${rate} times`);
                }
            }
        } finally {
            await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        }
    },
    { engines: ['Chromium'], where: 'served' },
);

module.exports = cases;
