// The page's cases: the page keeps the program's time. The program starts
// before the terminal is made, what is typed before there is a terminal is
// kept for it, a first menu written before there is one is shown at once,
// and a screen held by one of the program's pauses stays on a page that
// draws late for as long as the program held it.
'use strict';

const assert = require('node:assert/strict');
const {
    WAIT_MS,
    serve,
    stopServing,
    waitFor,
    waitForMenu,
    typeLine,
    shownAndHeld,
    MENU_ROWS,
} = require('./terminal_page.js');
const { caseTable, forgetTheRecords, UPRIGHT } = require('./page_steps.js');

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

// xterm.js comes 1.5 s late, as over a slow network: the keys are typed
// while the page waits for it, with no terminal on the page.
const XTERM_LATE_MS = 1500;
test(
    'keys typed before the terminal is there are answered, in order',
    async (page, { browser, pageFolder }) => {
        // A page of its own: leaving the usual page while it still fetches its
        // icon through its service worker would be an error of its own.
        const server = await serve(pageFolder, {}, 0, { 'xterm.js': XTERM_LATE_MS });
        const slow = await browser.newPage();
        try {
            const url = `http://127.0.0.1:${server.address().port}/index.html`;
            const loading = slow.goto(url);
            // Once the page's first script has started the program, while
            // xterm.js is still on its way.
            for (;;) {
                const started = await slow
                    .evaluate(() => ({ url: location.href, ...window.started }))
                    .catch(() => ({}));
                if (started.url === url && started.worker !== undefined) {
                    break;
                }
                await new Promise((resolve) => setTimeout(resolve, 20));
            }
            await typeLine(slow, '2');
            await typeLine(slow, '5');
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

// Opened for the first time on a slow machine, the page gets its menu from
// the program before xterm.js is there: it shows it at once, in the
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
async function firstOpening(browser, pageFolder, name, viewport) {
    const server = await serve(pageFolder, {}, 0, { 'xterm.js': XTERM_LATE_MS });
    const slow = await browser.newPage();
    const windowWas = await slow.evaluate(() => ({ width: window.outerWidth, height: window.outerHeight }));
    try {
        if (viewport) {
            await slow.setViewport(viewport);
        }
        await slow.goto(`http://127.0.0.1:${server.address().port}/index.html`);
        await waitForMenu(slow);
        let shown;
        const waitedFrom = Date.now();
        for (;;) {
            shown = await slow.evaluate(() => ({ ...window.firstScreen, terminal: window.started.terminal }));
            if (shown.drawn === null || shown.gone !== null) {
                break;
            }
            if (Date.now() - waitedFrom > WAIT_MS) {
                throw new Error(`${name}: the first screen was never taken away: ${JSON.stringify(shown.rows)}`);
            }
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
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
            const shown = await firstOpening(browser, pageFolder, name, viewport);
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
