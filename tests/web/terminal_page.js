// What the page's tests and benchmark share, in every engine: the page's
// folder served from 127.0.0.1, what the page records of itself as it runs,
// and reading and typing at the terminal on the page.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

// The longest any one wait may take before it fails: far above what a
// loaded 2-core machine needs, so that it bounds a failure and never
// expects a fast machine.
const WAIT_MS = 60000;
const POLL_MS = 50;

const TYPES = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
};

// Serves the folder's files by name, on the given port or any free one;
// `extra` maps further names to files, or to a function that answers the
// request itself, given its response, and `delays` names to the
// milliseconds their answers wait, as on a slow network, or to a promise
// they wait for. The folder may be a function that names the folder of the
// moment. An answer whose connection has gone by then is dropped. The name
// of every request, in the order they came, is put in `requested`.
function serve(folder, extra = {}, port = 0, delays = {}, requested = []) {
    const server = http.createServer((request, response) => {
        const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname) || 'index.html';
        requested.push(name);
        if (typeof extra[name] === 'function') {
            extra[name](response);
            return;
        }
        const file = extra[name] || path.join(typeof folder === 'function' ? folder() : folder, name);
        if (!fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        const delay = delays[name] || 0;
        const waited = typeof delay === 'number' ? new Promise((resolve) => setTimeout(resolve, delay)) : delay;
        waited.then(() => {
            if (response.destroyed || request.socket.destroyed) {
                return;
            }
            response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
            fs.createReadStream(file).pipe(response);
        });
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// Stops the server at once, the page's open connections with it.
function stopServing(server) {
    return new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
    });
}

// ---- What the page records of itself ------------------------------------------

// Runs in the page before its own scripts: the terminal, every change of
// its rows as drawn, with the moment it happened, and every violation of
// the content security policy.
function recordTheRows() {
    // The page tells its tests of its terminal as it makes it; they reach
    // it as `terminal`.
    document.addEventListener('algebra-practice-terminal', ({ detail }) => {
        window.terminal = detail;
    });
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (event) =>
        window.violations.push(`${event.violatedDirective} ${event.blockedURI}`),
    );
    // A row's text, with trailing blanks dropped, and the rows in view.
    const trimmed = (row) => row.textContent.replace(/\u00a0/g, ' ').replace(/\s+$/, '');
    window.rowsNow = () => Array.from(document.querySelectorAll('[data-screen-part="rows"] > div'), trimmed);
    window.seen = [];
    // The first screen, drawn before the terminal is there: when it was
    // drawn, its rows and whether screen readers are kept from it, when it
    // went, and once the terminal under it had drawn the same rows, each
    // row's box and its text's, in both. Its box is there, hidden, before
    // the program's words fill it.
    window.firstScreen = { drawn: null, rows: null, unspoken: null, gone: null, over: null };
    const boxes = (rows) =>
        Array.from(rows, (row) => {
            const text = document.createRange();
            text.selectNodeContents(row);
            const { top, height } = row.getBoundingClientRect();
            const { left, width } = text.getBoundingClientRect();
            return { text: trimmed(row), top, height, left, width };
        });
    function watchFirstScreen(at) {
        const first = document.getElementById('first-screen');
        const seen = window.firstScreen;
        if (first && first.style.visibility !== 'hidden' && seen.drawn === null) {
            seen.drawn = at;
            seen.rows = Array.from(first.children, trimmed);
            seen.unspoken = first.getAttribute('aria-hidden') === 'true';
        }
        const terminalRows = Array.from(document.querySelectorAll('[data-screen-part="rows"] > div')).slice(
            0,
            seen.rows?.length,
        );
        if (
            seen.rows !== null &&
            first &&
            seen.over === null &&
            terminalRows.length === seen.rows.length &&
            terminalRows.every((row, index) => trimmed(row) === seen.rows[index])
        ) {
            seen.over = { first: boxes(first.children), terminal: boxes(terminalRows) };
        }
        if (!first && seen.drawn !== null && seen.gone === null) {
            seen.gone = at;
        }
    }
    // Watched from the start: the page may draw its first menu before its
    // document has finished loading. Nothing is recorded before there are
    // rows.
    new MutationObserver(() => {
        const at = performance.now();
        watchFirstScreen(at);
        const rows = window.rowsNow();
        if (rows.length > 0) {
            window.seen.push({ at, rows });
        }
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

// Runs in the page before its own scripts: when the program's worker was
// created, when it first posted, and whether xterm.js stood by then among
// the page's scripts, when the terminal was made, and when the first key
// was pressed, in `window.started`.
function recordTheStart() {
    window.started = {};
    const PageWorker = window.Worker;
    const runnable = ['', 'text/javascript', 'module'];
    window.Worker = class extends PageWorker {
        constructor(...args) {
            window.started.worker ??= performance.now();
            super(...args);
            this.addEventListener('message', () => {
                if (window.started.firstPost === undefined) {
                    window.started.firstPost = performance.now();
                    window.started.xtermInsideAtTheFirstPost = [...document.scripts].some(
                        (script) => runnable.includes(script.type) && script.text.includes('xterm-helper-textarea'),
                    );
                }
            });
        }
    };
    document.addEventListener('algebra-practice-terminal', () => {
        window.started.terminal ??= performance.now();
    });
    window.addEventListener(
        'keydown',
        () => {
            window.started.firstKey ??= performance.now();
        },
        true,
    );
}

// Runs in the page before its own scripts: every post of the program's
// worker with its text, and for output the moment on the worker's clock,
// in `window.fromWorker`.
function recordThePosts() {
    window.fromWorker = [];
    const PageWorker = window.Worker;
    const decoder = new TextDecoder();
    window.Worker = class extends PageWorker {
        constructor(...args) {
            super(...args);
            this.addEventListener('message', ({ data }) =>
                window.fromWorker.push(data.output ? { output: decoder.decode(data.output), at: data.at } : data),
            );
        }
    };
}

// How long the screen with `text` was on the page, from the page's record of
// its rows, against how long the program held it, from its worker's
// moments (recordThePosts): from the post that completed the text to the
// next post with a clear, the one after the pause. A text may be split
// between two posts, and the line ends after it may come in a post of
// their own, just before the pause.
async function shownAndHeld(page, text) {
    const { seen, posts } = await page.evaluate(() => ({
        seen: window.seen,
        posts: window.fromWorker.filter((data) => data.output),
    }));
    const first = seen.find((record) => record.rows.includes(text));
    const gone = seen.find((record) => record.at > first.at && !record.rows.includes(text));
    let written = '';
    const withText = posts.findIndex((post) => (written += post.output).includes(text));
    const cleared = posts.find((post, index) => index > withText && post.output.includes('\x1b'));
    return { shown: gone.at - first.at, held: cleared.at - posts[withText].at };
}

// ---- The terminal on the page -------------------------------------------------

const bar = '_'.repeat(38);
const MENU_ROWS = [
    '',
    `${bar}MENU${bar}`,
    '',
    '|                          1.) To practice Exponents.                          |',
    '|                          2.) To practice Factorials.                         |',
    '|                          3.) To practice Polynomials.                        |',
    '|                          4.) To fall from the sky.                           |',
    '|                          5.) To Exit.                                        |',
    '|                                                                              |',
    '-'.repeat(80),
    'Select an option:>',
];
const menuShown = (rows) => rows[10] === MENU_ROWS[10] && rows[1] === MENU_ROWS[1];

// Waits, within WAIT_MS, until the rows as drawn pass the test, and gives
// them. It reads the page's record of its rows, on from the one the last
// wait found, that one included, so that a screen that stayed only through
// a pause is found however late it is looked for, and the waits follow the
// screens in the order they were drawn. A page opened anew is read from its
// start. Nothing drawn can be missed, so the page is asked only every
// POLL_MS, which leaves an engine on a busy machine its time to draw.
async function waitFor(page, what, test) {
    const started = Date.now();
    for (;;) {
        const { opened, records } = await page.evaluate(
            (from) => ({
                opened: performance.timeOrigin,
                records: window.seen.slice(from).map((record) => record.rows),
            }),
            page.readFrom || 0,
        );
        if (opened !== page.readOpened) {
            page.readOpened = opened;
            page.readFrom = 0;
            continue;
        }
        const found = records.findIndex(test);
        if (found >= 0) {
            page.readFrom += found;
            return records[found];
        }
        page.readFrom += records.length;
        if (Date.now() - started > WAIT_MS) {
            const rows = records.length > 0 ? records[records.length - 1] : await rowsOnPage(page);
            throw new Error(`${what} never came; the screen:\n${rows.join('\n')}`);
        }
        await new Promise((resolve) => setTimeout(resolve, POLL_MS));
    }
}

// The record so far is dropped, so that the next wait sees only what is
// drawn from now on.
async function forgetTheRecords(page) {
    await page.evaluate(() => {
        window.seen = [];
    });
    page.readFrom = 0;
}

function rowsOnPage(page) {
    return page.evaluate(() => window.rowsNow());
}

async function waitForMenu(page) {
    const rows = await waitFor(page, 'the menu', menuShown);
    assert.deepEqual(rows.slice(0, 11), MENU_ROWS);
}

async function typeLine(page, text) {
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
}

// At the menu: the factorials chosen, and their question on the screen.
async function askForAFactorial(page) {
    await typeLine(page, '2');
    await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
}

// At the menu: a factorial, answered.
async function answerAFactorial(page) {
    await askForAFactorial(page);
    await typeLine(page, '5');
    await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
}

// At the menu: the quadratic's exercise, each coefficient typed at its
// question, and its answer's row, as the program writes it, on the screen.
async function answerAQuadratic(page, coefficients, answer) {
    await typeLine(page, '3');
    await answerTheCoefficients(page, coefficients, answer);
}

// The exercise chosen: the coefficients typed and the answer on the screen.
async function answerTheCoefficients(page, [a, b, c], answer) {
    await waitFor(page, 'the question for a', (rows) => rows[3] === 'Please enter your coefficient a.');
    for (const [coefficient, next] of [
        [a, ' Please enter your coefficient b.'],
        [b, ' Please enter your coefficient c.'],
    ]) {
        await typeLine(page, coefficient);
        await waitFor(page, `"${next}"`, (rows) => rows[0] === next && rows[2] === '>');
    }
    await typeLine(page, c);
    await waitFor(page, `"${answer}"`, (rows) => rows.includes(answer));
}

module.exports = {
    recordThePosts,
    shownAndHeld,
    WAIT_MS,
    MENU_ROWS,
    serve,
    stopServing,
    recordTheRows,
    recordTheStart,
    menuShown,
    waitFor,
    forgetTheRecords,
    rowsOnPage,
    waitForMenu,
    typeLine,
    askForAFactorial,
    answerAFactorial,
    answerAQuadratic,
    answerTheCoefficients,
};
