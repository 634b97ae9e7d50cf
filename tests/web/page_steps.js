// What the page's cases share: their table, and the steps that more than
// one file of them takes.
'use strict';

const assert = require('node:assert/strict');
const { WAIT_MS, forgetTheRecords: forgetTheRows } = require('./terminal_page.js');

// Each file of cases gathers its own, in order, with `test(name, run,
// options)`: options may name the `engines` that run the case, the one
// place it runs (`where`: 'served' or 'single file') and a `viewport`.
// `run(page, context)` is given the engine, the place, the page's URL, the
// browser, and the page's and npm's folders.
function caseTable() {
    const cases = [];
    const test = (name, run, options = {}) => cases.push({ name, run, ...options });
    return { cases, test };
}

// A key pressed with Ctrl held, as `withCtrl(page, 'KeyC')`.
async function withCtrl(page, key) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
}

const ctrlD = (page) => withCtrl(page, 'KeyD');

// The first moment a row read as given, and the records since then.
async function firstSeen(page, text) {
    return page.evaluate((wanted) => {
        const found = window.seen.find((record) => record.rows.includes(wanted));
        return found ? found.at : null;
    }, text);
}

async function forgetTheRecords(page) {
    await forgetTheRows(page);
    await page.evaluate(() => {
        window.bells = [];
    });
}

// The whole history, read by scrolling the terminal back a page at a time
// from its top, as a student would, then back to the bottom.
async function scrolledHistory(page) {
    return page.evaluate(async () => {
        const drawn = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const buffer = terminal.buffer.active;
        const total = buffer.baseY + terminal.rows;
        const rows = [];
        for (let top = 0; top < total; top += terminal.rows) {
            const shownFrom = Math.min(top, buffer.baseY);
            terminal.scrollToLine(shownFrom);
            await drawn();
            const shown = window.rowsNow();
            rows.push(...shown.slice(top - shownFrom, top - shownFrom + Math.min(terminal.rows, total - top)));
        }
        terminal.scrollToBottom();
        return rows;
    });
}

// Where the view stands in the history: the row at its top, and the top row
// it has when it is at the bottom, where the cursor is.
const view = (page) =>
    page.evaluate(() => ({ top: terminal.buffer.active.viewportY, bottom: terminal.buffer.active.baseY }));

// Waits, within WAIT_MS, until `check()` gives something true, and gives
// it; past the limit it fails, saying what it waited for and, from
// `seen()`, what it saw instead.
async function until(check, what, seen = async () => '') {
    const started = Date.now();
    for (;;) {
        const found = await check();
        if (found) {
            return found;
        }
        if (Date.now() - started > WAIT_MS) {
            throw new Error(`${what} never came; seen instead: ${await seen()}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

// Polls the page, within WAIT_MS, until `check(argument)` run there is true.
function waitInPage(page, what, check, argument) {
    return until(() => page.evaluate(check, argument), what);
}

// Scrolls the view back into the history, as a student does, and gives the
// row it then has at its top.
async function scrollBack(page, how) {
    if (how === 'Shift+PageUp') {
        await page.keyboard.down('Shift');
        await page.keyboard.press('PageUp');
        await page.keyboard.up('Shift');
    } else {
        const { x, y } = await page.evaluate(() => {
            const box = document.getElementById('screen').getBoundingClientRect();
            return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
        });
        await page.mouse.move(x, y);
        await page.mouse.wheel({ deltaY: -400 });
    }
    await waitInPage(
        page,
        `a scroll back by ${how}`,
        () => terminal.buffer.active.viewportY < terminal.buffer.active.baseY,
    );
    return (await view(page)).top;
}

async function checkViewAtTheBottom(page, when) {
    const { top, bottom } = await view(page);
    assert.equal(top, bottom, `${when}, the view stayed at row ${top} of the history, not at the bottom, ${bottom}`);
}

const UPRIGHT = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const ON_ITS_SIDE = { ...UPRIGHT, width: 640, height: 360 };

// The terminal's rows and edges as the page lays them out, the reach of
// the box it pans in, and how far the browser has zoomed the page.
async function terminalBox(page) {
    return page.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        const pan = document.getElementById('pan');
        const cursor = terminal.textarea.getBoundingClientRect();
        return {
            left: box.left,
            right: box.right,
            top: box.top,
            bottom: box.bottom,
            width: window.innerWidth,
            height: window.innerHeight,
            pageWidth: document.documentElement.scrollWidth,
            panReach: pan.getBoundingClientRect().left + pan.scrollWidth,
            row: document.querySelector('[data-screen-part="rows"] > div').getBoundingClientRect().height,
            zoom: window.visualViewport.scale,
            shownWidth: window.visualViewport.width,
            cursorLeft: cursor.left,
            cursorTop: cursor.top,
        };
    });
}

module.exports = {
    until,
    caseTable,
    withCtrl,
    ctrlD,
    firstSeen,
    forgetTheRecords,
    scrolledHistory,
    view,
    waitInPage,
    scrollBack,
    checkViewAtTheBottom,
    UPRIGHT,
    ON_ITS_SIDE,
    terminalBox,
};
