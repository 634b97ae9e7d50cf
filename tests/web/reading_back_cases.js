// The page's cases: reading back through the history, then typing.
'use strict';

const assert = require('node:assert/strict');
const { WAIT_MS, waitFor, waitForMenu, typeLine, askForAFactorial, answerAFactorial } = require('./terminal_page.js');
const {
    caseTable,
    ctrlD,
    forgetTheRecords,
    view,
    waitInPage,
    scrollBack,
    checkViewAtTheBottom,
} = require('./page_steps.js');

const { cases, test } = caseTable();

// The program waits at its menu below, whether or not it is in view, and
// the terminal has scrolled past the given top row on its way there.
const programAtTheMenu = (page, past) =>
    waitInPage(
        page,
        'the menu below the view',
        (pastRow) => {
            const buffer = terminal.buffer.active;
            const row = (at) =>
                buffer
                    .getLine(buffer.baseY + at)
                    .translateToString()
                    .trimEnd();
            return (
                buffer.baseY > pastRow &&
                row(10) === 'Select an option:>' &&
                row(1).includes('MENU') &&
                !row(0).includes('*')
            );
        },
        past,
    );

for (const how of ['Shift+PageUp', 'the wheel']) {
    test(
        `scrolled back by ${how}, what is typed brings the prompt, the next screen and its answer into view; ` +
            'so does Start again its menu',
        async (page) => {
            await waitForMenu(page);
            await answerAFactorial(page);
            await waitForMenu(page);
            await scrollBack(page, how);
            await page.keyboard.type('1');
            await checkViewAtTheBottom(page, 'a key typed');
            await waitFor(page, 'the echo in view', (rows) => rows[10] === 'Select an option:> 1');
            await page.keyboard.press('Enter');
            await waitFor(page, 'the base prompt in view', (rows) => rows[0] === 'Enter an integer for the base:');
            await typeLine(page, '2');
            await typeLine(page, '10');
            await waitFor(page, 'the answer in view', (rows) => rows[0] === '2^10 equals 1024');
            await waitForMenu(page);

            await scrollBack(page, how);
            await ctrlD(page);
            await checkViewAtTheBottom(page, 'Ctrl-D');
            await page.waitForSelector('#ended:not([hidden])', { timeout: WAIT_MS });
            await scrollBack(page, 'the wheel');
            await forgetTheRecords(page);
            await page.click('#again');
            await checkViewAtTheBottom(page, 'Start again');
            await waitForMenu(page);
        },
    );
}

// The view is scrolled back a page, as a finger's swipe scrolls it, at the
// first write of the program's that scrolls the terminal after the Enter
// that starts the answer or the stars: so everything after comes while the
// student reads back, however fast the engine draws it. Gives the top row
// the terminal had before.
async function scrollBackAtTheNextScroll(page) {
    return page.evaluate(() => {
        window.scrolledBackTo = null;
        const from = terminal.buffer.active.baseY;
        const listener = terminal.onWriteParsed(() => {
            if (terminal.buffer.active.baseY > from) {
                listener.dispose();
                terminal.scrollLines(-terminal.rows);
                window.scrolledBackTo = terminal.buffer.active.viewportY;
            }
        });
        return from;
    });
}

test('scrolled back while an answer is held or the stars fall, the view stays until a key is typed', async (page) => {
    await waitForMenu(page);
    await askForAFactorial(page);
    await page.keyboard.type('5');
    let before = await scrollBackAtTheNextScroll(page);
    await page.keyboard.press('Enter');
    await programAtTheMenu(page, before);
    const held = await page.evaluate(() => window.scrolledBackTo);
    assert.notEqual(held, null, 'the clear before the answer never scrolled the terminal');
    assert.equal((await view(page)).top, held, 'the answer and the menu after it moved the view');
    await page.keyboard.type('4');
    await checkViewAtTheBottom(page, 'a key typed');
    before = await scrollBackAtTheNextScroll(page);
    await page.keyboard.press('Enter');
    await programAtTheMenu(page, before);
    const { top, bottom } = await view(page);
    const starsAt = await page.evaluate(() => window.scrolledBackTo);
    assert.notEqual(starsAt, null, 'the stars never scrolled the terminal');
    assert.equal(top, starsAt, 'the stars moved the view');
    assert.ok(bottom > top + 1000, 'the stars never came below the view');
    await page.keyboard.type('2');
    await checkViewAtTheBottom(page, 'a key typed');
    await waitFor(page, 'the echo in view', (rows) => rows[10] === 'Select an option:> 2');
});

// The history's scroll bar, shown while it is scrolled back, stands beside
// the last column, never over it.
test('scrolled back, the scroll bar covers no column', async (page) => {
    await waitForMenu(page);
    await answerAFactorial(page);
    await waitForMenu(page);
    const { bar, cells } = await page.evaluate(async () => {
        terminal.scrollLines(-5);
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const box = (selector) => document.querySelector(selector).getBoundingClientRect();
        return {
            bar: box('#screen .scrollbar.vertical > .slider').left,
            cells: box('[data-screen-part="cells"]').right,
        };
    });
    assert.ok(bar >= cells - 0.5, `the scroll bar starts at ${bar} px, the last column ends at ${cells}`);
});

module.exports = cases;
