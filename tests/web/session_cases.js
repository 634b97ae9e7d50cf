// The page's cases: a long session, the page's policies, and the served
// page offline.
'use strict';

const assert = require('node:assert/strict');
const {
    serve,
    stopServing,
    menuShown,
    waitFor,
    waitForMenu,
    typeLine,
    answerAFactorial,
} = require('./terminal_page.js');
const { caseTable } = require('./page_steps.js');

const { cases, test } = caseTable();

test(
    'twenty exercises and the stars twice: no live region ever holds more than 2,000 characters',
    async (page) => {
        await waitForMenu(page);
        const exercises = [
            ['2', '5', '5! equals 120'],
            ['1', '2', '10', '2^10 equals 1024'],
            ['3', '1', '-3', '2', "So the zero's are (2,0) and (1,0)"],
            ['2', '7', '7! equals 5040'],
        ];
        for (let done = 0; done < 20; ++done) {
            const exercise = exercises[done % exercises.length];
            for (const keys of exercise.slice(0, -1)) {
                await typeLine(page, keys);
            }
            await waitFor(page, exercise[exercise.length - 1], (rows) => rows.includes(exercise[exercise.length - 1]));
            await waitForMenu(page);
            if (done % 10 === 9) {
                await typeLine(page, '4');
                await waitFor(page, 'the stars', (rows) => rows.some((row) => row.includes('*')));
                await waitFor(
                    page,
                    'the menu after the stars',
                    (rows) => menuShown(rows) && !rows.join('').includes('*'),
                );
            }
        }
        const mostHeld = await page.evaluate(() => window.mostHeld);
        assert.ok(mostHeld <= 2000, `a live region held ${mostHeld} characters`);
    },
    { where: 'served' },
);

// No remote origin and no eval, in the policy each page carries.
const SOURCES_ALLOWED = /^('self'|'none'|'wasm-unsafe-eval'|'unsafe-inline'|'sha256-[A-Za-z0-9+/=]+'|blob:)$/;
test("the page's policy allows no remote origin and no eval", async (page) => {
    await waitForMenu(page);
    const policy = await page.evaluate(() =>
        document.querySelector('meta[http-equiv="Content-Security-Policy"]').getAttribute('content'),
    );
    for (const directive of policy
        .split(';')
        .map((text) => text.trim())
        .filter(Boolean)) {
        const [name, ...sources] = directive.split(/\s+/);
        for (const source of sources) {
            assert.match(source, SOURCES_ALLOWED, `${name} allows ${source}`);
        }
        if (name !== 'style-src') {
            assert.ok(!sources.includes("'unsafe-inline'"), `${name} allows inline code`);
        }
    }
    assert.match(policy, /default-src '(self|none)'/);
});

// With its own server, stopped once the service worker keeps the page.
// Each page is left, and the server stopped, only once its program has
// started: a fetch cut off halfway is an error of its own.
test(
    'served, offline: with the web server stopped the page opens and answers',
    async (page, { pageFolder }) => {
        await waitForMenu(page);
        const server = await serve(pageFolder);
        const url = `http://127.0.0.1:${server.address().port}/index.html`;
        await page.goto(url);
        await waitForMenu(page);
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await stopServing(server);
        await page.goto(url);
        await waitForMenu(page);
        await answerAFactorial(page);
    },
    { where: 'served' },
);

module.exports = cases;
