// The page's cases: the page keeps the program's time. The program starts
// before the terminal is made, what is typed before there is a terminal is
// kept for it, and a screen held by one of the program's pauses stays on a
// page that draws late for as long as the program held it.
'use strict';

const assert = require('node:assert/strict');
const { serve, stopServing, waitFor, waitForMenu, typeLine } = require('./terminal_page.js');
const { caseTable, firstSeen, forgetTheRecords } = require('./page_steps.js');

const { cases, test } = caseTable();

const FRAME_MS = 1000 / 60;

test('the program\'s worker is created before the terminal is', async (page) => {
    await waitForMenu(page);
    const { worker, terminal } = await page.evaluate(() => window.started);
    assert.ok(worker !== undefined && terminal !== undefined, 'the worker or the terminal was never made');
    assert.ok(worker < terminal, `the worker was created at ${worker} ms, the terminal at ${terminal} ms`);
});

// xterm.js comes 1.5 s late, as over a slow network: the keys are typed
// while the page waits for it, with no terminal on the page.
const XTERM_LATE_MS = 1500;
test('keys typed before the terminal is there are answered, in order', async (page, { browser, pageFolder }) => {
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
            const started = await slow.evaluate(() => ({ url: location.href, ...window.started })).catch(() => ({}));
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
        assert.ok(firstKey < terminal, `the first key came at ${firstKey} ms, after the terminal, at ${terminal} ms`);
        // The server is stopped only once the service worker has kept
        // everything: a fetch cut off is an error too.
        await slow.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        assert.deepEqual(await slow.evaluate(() => window.violations), [], 'the content security policy was violated');
        assert.deepEqual(slow.errors, [], 'the slow page or its worker reported errors');
    } finally {
        await slow.close();
        await stopServing(server);
    }
}, { engines: ['Chromium', 'Firefox'], where: 'served' });

// The page is kept busy for 0.3 s just as "Invalid input!" arrives, so that
// the clear after its pause is there as soon as the page takes the message.
test('a page that draws late still shows "Invalid input!" as long as the program held it', async (page) => {
    await waitForMenu(page);
    await forgetTheRecords(page);
    const message = 'Invalid input!';
    await page.evaluate((wanted) => {
        window.fromWorker = [];
        window.busyAt = wanted;
    }, message);
    await typeLine(page, '0');
    await waitFor(page, `"${message}"`, (rows) => rows.includes(message));
    await waitForMenu(page);
    const shownAt = await firstSeen(page, message);
    const { goneAt, posts } = await page.evaluate((shown, wanted) => ({
        goneAt: window.seen.find((record) => record.at > shown && !record.rows.includes(wanted)).at,
        posts: window.fromWorker.filter((data) => data.output),
    }), shownAt, message);
    const withMessage = posts.findIndex((post) => post.output.includes(message));
    const held = posts[withMessage + 1].at - posts[withMessage].at;
    const shown = goneAt - shownAt;
    assert.ok(shown + FRAME_MS >= held, `shown ${shown.toFixed(0)} ms, held by the program ${held.toFixed(0)} ms`);
});

module.exports = cases;
