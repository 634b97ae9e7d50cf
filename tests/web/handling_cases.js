// The page's cases: the page handled as people handle any page, and as a
// terminal. The mouse selects what it is dragged over at the window sizes
// people have; Ctrl+C copies a selection and is otherwise the interrupt;
// Ctrl+V pastes; a click beside the terminal loses no key; the focus is
// seen; the end fits the window; forced colours keep the cursor; a composition begun while reading
// back brings the prompt into view as it begins.
'use strict';

const assert = require('node:assert/strict');
const {
    MENU_ROWS,
    menuShown,
    waitFor,
    waitForMenu,
    typeLine,
    askForAFactorial,
    answerAFactorial,
} = require('./terminal_page.js');
const {
    caseTable,
    withCtrl,
    ctrlD,
    forgetTheRecords,
    scrollBack,
    checkViewAtTheBottom,
    UPRIGHT,
} = require('./page_steps.js');
const { readPng, contrast } = require('./png.js');

const { cases, test } = caseTable();

// The cells' grid as laid out: its top left and a cell's size.
function cellGrid(page) {
    return page.evaluate(() => {
        const box = document.querySelector('[data-screen-part="cells"]').getBoundingClientRect();
        return { left: box.left, top: box.top, width: box.width / terminal.cols, height: box.height / terminal.rows };
    });
}

// A drag with the mouse from the first of the columns given to the last,
// along a row or down to `lastRow`, as a hand makes it: pressed inside the
// first cell, moved in steps, let go inside the last.
async function drag(page, row, firstColumn, lastColumn, lastRow = row) {
    const grid = await cellGrid(page);
    const fromY = grid.top + (row + 0.5) * grid.height;
    const toY = grid.top + (lastRow + 0.5) * grid.height;
    const from = grid.left + (firstColumn + 0.2) * grid.width;
    const to = grid.left + (lastColumn + 0.8) * grid.width;
    await page.mouse.move(from, fromY);
    await page.mouse.down();
    for (let step = 1; step <= 5; step++) {
        await page.mouse.move(from + ((to - from) * step) / 5, fromY + ((toY - fromY) * step) / 5);
    }
    await page.mouse.up();
}

const EXIT_ITEM = '5.) To Exit.';
const EXIT_ROW = MENU_ROWS.findIndex((row) => row.includes(EXIT_ITEM));
const EXIT_COLUMN = MENU_ROWS[EXIT_ROW].indexOf(EXIT_ITEM);

async function selectTheExitItem(page) {
    await drag(page, EXIT_ROW, EXIT_COLUMN, EXIT_COLUMN + EXIT_ITEM.length - 1);
    return page.evaluate(() => terminal.getSelection());
}

for (const [size, viewport, options] of [
    ['800x600', { width: 800, height: 600 }, {}],
    ['1280x800', { width: 1280, height: 800 }, {}],
    ['1920x1080', { width: 1920, height: 1080 }, {}],
    ['a phone held upright', UPRIGHT, { engines: ['Chromium'] }],
]) {
    test(
        `at ${size}, a drag with the mouse over "${EXIT_ITEM}" selects exactly it`,
        async (page) => {
            await waitForMenu(page);
            assert.equal(await selectTheExitItem(page), EXIT_ITEM);
        },
        { viewport, ...options },
    );
}

// What a copy put on the clipboard, as the page's copy event carries it:
// read in every engine, as a script may not read the clipboard itself in
// all of them.
function recordCopies(page) {
    return page.evaluate(() => {
        window.copied = [];
        document.addEventListener('copy', (event) => window.copied.push(event.clipboardData.getData('text/plain')));
    });
}

test('Ctrl+C copies the selection, and the program goes on; with nothing selected it ends the program', async (page) => {
    await waitForMenu(page);
    await recordCopies(page);
    assert.equal(await selectTheExitItem(page), EXIT_ITEM);
    await withCtrl(page, 'KeyC');
    assert.deepEqual(await page.evaluate(() => window.copied), [EXIT_ITEM]);
    assert.equal(await page.evaluate(() => terminal.getSelection()), EXIT_ITEM, 'the copy cleared the selection');
    await askForAFactorial(page);
    await page.evaluate(() => terminal.clearSelection());
    await page.keyboard.type('12');
    await withCtrl(page, 'KeyC');
    await page.waitForSelector('#ended:not([hidden])');
    const rows = await waitFor(page, 'the interrupt', (shown) => shown[0] === 'Enter a positive integer: 12^C');
    assert.equal(rows[1], '', 'something after the interrupt');
    assert.deepEqual(await page.evaluate(() => window.copied), [EXIT_ITEM], 'Ctrl+C with nothing selected copied');
    await forgetTheRecords(page);
    await page.click('#again');
    await waitForMenu(page);
    assert.ok(
        (
            await page.evaluate(() => {
                const buffer = terminal.buffer.active;
                return Array.from({ length: buffer.baseY }, (_, at) =>
                    buffer.getLine(at).translateToString().trimEnd(),
                );
            })
        ).includes('Enter a positive integer: 12^C'),
        'the interrupted run is not in the history',
    );
});

// The menu's rows are laid out by the wrap at 80 columns, with no line ends
// of their own; a copy still gives them as they are seen.
test(
    'a drag over three rows of the menu copies three lines, each trimmed',
    async (page) => {
        await waitForMenu(page);
        await recordCopies(page);
        await drag(page, EXIT_ROW - 2, EXIT_COLUMN, EXIT_COLUMN + EXIT_ITEM.length - 1, EXIT_ROW);
        await withCtrl(page, 'KeyC');
        const lines = MENU_ROWS.slice(EXIT_ROW - 2, EXIT_ROW + 1).map((row, at) =>
            (at === 0
                ? row.slice(EXIT_COLUMN)
                : at === 2
                  ? row.slice(0, EXIT_COLUMN + EXIT_ITEM.length)
                  : row
            ).trimEnd(),
        );
        assert.deepEqual(await page.evaluate(() => window.copied), [lines.join('\n')]);
    },
    { where: 'served' },
);

test(
    'a triple-click selects the one row under the mouse, and copies it alone',
    async (page) => {
        await waitForMenu(page);
        await recordCopies(page);
        const grid = await cellGrid(page);
        await page.mouse.click(grid.left + 10 * grid.width, grid.top + (EXIT_ROW + 0.5) * grid.height, { count: 3 });
        await withCtrl(page, 'KeyC');
        assert.deepEqual(await page.evaluate(() => window.copied), [MENU_ROWS[EXIT_ROW]]);
    },
    { engines: ['Chromium', 'Firefox'], where: 'served' },
);

// Two lines put on the clipboard by a copy of the engine's own, from a
// field of the test's, then pasted into the terminal with Ctrl+V.
test('Ctrl+V pastes two lines, and both are answered', async (page) => {
    await waitForMenu(page);
    await page.evaluate(() => {
        const field = document.createElement('textarea');
        field.id = 'to-copy';
        field.value = '2\n5\n';
        document.body.append(field);
        field.select();
    });
    await withCtrl(page, 'KeyC');
    await page.evaluate(() => {
        document.getElementById('to-copy').remove();
        terminal.focus();
    });
    await withCtrl(page, 'KeyV');
    await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
    await waitForMenu(page);
    // A paste is typed at once, in the event that brings it.
    assert.deepEqual(await page.evaluate(() => window.toWorker), ['2\n', '5\n'], 'the paste was not typed once');
});

test("after a click on the heading, what is typed is answered; a key on the page's body brings the focus back", async (page) => {
    await waitForMenu(page);
    await page.click('h1');
    assert.ok(
        await page.evaluate(() => document.activeElement === terminal.textarea),
        'the click on the heading left the focus off the terminal',
    );
    await askForAFactorial(page);
    await page.evaluate(() => document.activeElement.blur());
    await typeLine(page, '5');
    await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
    assert.ok(await page.evaluate(() => document.activeElement === terminal.textarea), 'the focus did not come back');
});

// The usual windows, and wide, short ones, whose height sets the
// terminal's size.
for (const [size, viewport] of [
    ['1366x768', { width: 1366, height: 768 }],
    ['1024x600', { width: 1024, height: 600 }],
    ['1920x800', { width: 1920, height: 800 }],
    ['1600x700', { width: 1600, height: 700 }],
    ['1280x600', { width: 1280, height: 600 }],
]) {
    test(
        `at ${size}, the end's message and Start again fit in the window, with no scroll bar`,
        async (page) => {
            await waitForMenu(page);
            await ctrlD(page);
            await page.waitForSelector('#ended:not([hidden])');
            const { pageHeight, windowHeight, buttonBottom, scrolled } = await page.evaluate(() => ({
                pageHeight: document.documentElement.scrollHeight,
                windowHeight: window.innerHeight,
                buttonBottom: document.getElementById('again').getBoundingClientRect().bottom,
                scrolled: window.scrollY,
            }));
            assert.ok(pageHeight <= windowHeight, `the page is ${pageHeight} px tall in a window of ${windowHeight}`);
            assert.ok(
                buttonBottom <= windowHeight,
                `Start again ends at ${buttonBottom} px in a window of ${windowHeight}`,
            );
            assert.equal(scrolled, 0);
        },
        { viewport },
    );
}

// A screenshot of the page, its pixels read.
async function screenshot(page) {
    return readPng(Buffer.from(await page.screenshot({ encoding: 'base64' }), 'base64'));
}

// The share of a cell's pixels in one screenshot that differ from those of
// another cell, or of the same cell in another screenshot.
async function cellsDiffer(page, shot, one, otherShot, other) {
    const grid = await cellGrid(page);
    const scale = await page.evaluate(() => window.devicePixelRatio);
    let differ = 0;
    let all = 0;
    for (let y = 1; y < grid.height - 1; y++) {
        for (let x = 1; x < grid.width - 1; x++) {
            const at = (inShot, cell) =>
                inShot
                    .pixel(
                        Math.round((grid.left + cell.column * grid.width + x) * scale),
                        Math.round((grid.top + cell.row * grid.height + y) * scale),
                    )
                    .join();
            differ += at(shot, one) !== at(otherShot, other) ? 1 : 0;
            all += 1;
        }
    }
    return differ / all;
}

const CURSOR_AT_THE_MENU = { row: 10, column: 'Select an option:> '.length };
const AN_EMPTY_CELL = { row: 20, column: 40 };

test(
    'in forced colours the cursor is seen: its cell differs from an empty one',
    async (page) => {
        const session = await page.createCDPSession();
        await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
        await waitForMenu(page);
        assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), 'no forced colours');
        const shot = await screenshot(page);
        const differ = await cellsDiffer(page, shot, CURSOR_AT_THE_MENU, shot, AN_EMPTY_CELL);
        assert.ok(differ > 0.5, `only ${(differ * 100).toFixed(0)} % of the cursor's cell differs from an empty cell`);
        await session.detach();
    },
    { engines: ['Chromium'] },
);

test(
    'in forced colours a selection is seen: its cells differ from the same cells unselected',
    async (page) => {
        const session = await page.createCDPSession();
        await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
        await waitForMenu(page);
        const cell = { row: EXIT_ROW, column: EXIT_COLUMN + 1 };
        const before = await screenshot(page);
        await page.evaluate((row) => terminal.selectLines(row, row), EXIT_ROW);
        await page.evaluate(
            () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
        );
        const after = await screenshot(page);
        const changed = await cellsDiffer(page, before, cell, after, cell);
        assert.ok(changed > 0.5, `only ${(changed * 100).toFixed(0)} % of a selected cell's pixels changed`);
        await session.detach();
    },
    { engines: ['Chromium'], where: 'served' },
);

// What the page prints: every screen of the session, dark on white.
test(
    'printed, the page gives every screen of the session, dark text on white',
    async (page) => {
        await waitForMenu(page);
        await askForAFactorial(page);
        await typeLine(page, '5');
        await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
        await waitForMenu(page);
        await page.evaluate(() => {
            window.addEventListener('beforeprint', () => {
                window.printed = document.getElementById('printed')?.textContent;
            });
        });
        await page.pdf();
        const printed = await page.evaluate(() => window.printed);
        assert.ok(printed, 'nothing was made to print');
        const lines = printed.split('\n');
        assert.equal(lines.filter((line) => line === MENU_ROWS[EXIT_ROW]).length, 2, 'not both menus printed');
        assert.ok(
            lines.includes('5! equals 120') && lines.includes('Enter a positive integer: 5'),
            'a screen left out',
        );
        await page.emulateMediaType('print');
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        const look = await page.evaluate(() => {
            const colours = (element) => getComputedStyle(element);
            return {
                text: colours(document.getElementById('printed')).color,
                page: colours(document.body).backgroundColor,
                terminalShown: document.getElementById('screen').checkVisibility(),
            };
        });
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
        await page.emulateMediaType(null);
        assert.deepEqual(look, { text: 'rgb(0, 0, 0)', page: 'rgb(255, 255, 255)', terminalShown: false });
    },
    { engines: ['Chromium'], where: 'served' },
);

// WCAG 2.2's focus appearance: an indicator at least 2 px thick, in a
// contrast of at least 3 to what is beside it, and gone with the focus.
// A show of the falling stars writes some 6,250 rows.
test(
    'printed after a show of the falling stars, the session takes two pages at most',
    async (page) => {
        await waitForMenu(page);
        await typeLine(page, '4');
        await waitFor(page, 'the stars', (rows) => rows.some((row) => row.includes('*')));
        await waitFor(
            page,
            'the menu after the stars',
            (rows) => menuShown(rows) && !rows.some((row) => row.includes('*')),
        );
        const pdf = Buffer.from(await page.pdf({ format: 'A4' })).toString('latin1');
        const pages = (pdf.match(/\/Type\s*\/Page(?!s)/gu) || []).length;
        assert.ok(pages >= 1 && pages <= 2, `the session printed on ${pages} pages`);
    },
    { engines: ['Chromium'], where: 'served' },
);

test(
    'the terminal shows that it has the focus: a frame 2 px thick or more, in a contrast of 3 or more',
    async (page) => {
        await waitForMenu(page);
        const frame = await page.evaluate(() => {
            const box = document.getElementById('screen').getBoundingClientRect();
            return { left: box.left, top: box.top + box.height / 2, scale: window.devicePixelRatio };
        });
        // Across the left edge, from the page outside to the black inside.
        const across = (shot) =>
            Array.from({ length: 8 }, (_, step) =>
                shot.pixel(Math.round((frame.left - 2 + step) * frame.scale), Math.round(frame.top * frame.scale)),
            );
        const focused = across(await screenshot(page));
        await page.evaluate(() => document.activeElement.blur());
        const blurred = across(await screenshot(page));
        const outside = blurred[0];
        const inside = blurred[7];
        const indicator = focused.filter((pixel, at) => pixel.join() !== blurred[at].join());
        assert.ok(indicator.length >= 2, `the focus changes ${indicator.length} px across the frame`);
        for (const pixel of indicator) {
            assert.ok(
                contrast(pixel, outside) >= 3 && contrast(pixel, inside) >= 3,
                `the focus frame's ${pixel} against ${outside} outside and ${inside} inside`,
            );
        }
    },
    { engines: ['Chromium', 'Firefox'] },
);

// A phone's keyboard begins a composition with the view in the history: it
// is drawn at the cursor, so the view comes to it as it begins, before
// anything is typed.
test(
    'a composition begun while reading back brings the prompt into view as it begins',
    async (page) => {
        await waitForMenu(page);
        await answerAFactorial(page);
        await waitForMenu(page);
        await scrollBack(page, 'Shift+PageUp');
        const session = await page.createCDPSession();
        await session.send('Input.imeSetComposition', { text: '2', selectionStart: 1, selectionEnd: 1 });
        await checkViewAtTheBottom(page, 'a composition begun');
        await session.send('Input.insertText', { text: '2' });
        await session.detach();
        await waitFor(page, 'the echo', (rows) => rows[10] === 'Select an option:> 2');
    },
    { engines: ['Chromium'] },
);

module.exports = cases;
