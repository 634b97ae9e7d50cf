// The page's cases: the line edited as the Windows console's line input
// edits it, at the cursor, with earlier lines brought back, every edit in
// one table; Ctrl+Shift+C
// never the interrupt; typing ends a selection; and a Ctrl key typed with
// the focus on the page beside the terminal is typed, not lost. What the
// program gets is read from what the page sent its worker.
'use strict';

const assert = require('node:assert/strict');
const { waitFor, waitForMenu, typeLine, askForAFactorial } = require('./terminal_page.js');
const { caseTable, withCtrl } = require('./page_steps.js');

const { cases, test: anyCase } = caseTable();
// The single file holds the same scripts, so the keys take the same path
// there: each case runs served.
const test = (name, run) => anyCase(name, run, { where: 'served' });

const QUESTION = 'Enter a positive integer: ';

// Each key by its name, or with Ctrl held, as 'Control+KeyU'.
async function press(page, ...keys) {
    for (const key of keys) {
        const [held, pressed] = key.startsWith('Control+') ? ['Control', key.slice('Control+'.length)] : [null, key];
        if (held) {
            await page.keyboard.down(held);
        }
        await page.keyboard.press(pressed);
        if (held) {
            await page.keyboard.up(held);
        }
    }
}

// Every edit of the line, each a line typed at the factorial's question
// with keys pressed between its characters: as the screen shows it before
// Enter, as the program gets it, and the answer.
const EDITS = [
    { name: 'Left, then a character', keys: ['5', 'ArrowLeft', '1'], line: '15', answer: '15! equals 1.30767e+12' },
    { name: 'Home, then Delete', keys: ['4', '5', 'Home', 'Delete'], line: '5', answer: '5! equals 120' },
    {
        name: 'Backspace at the cursor, then End',
        keys: ['1', '2', 'ArrowLeft', 'Backspace', 'End', '3'],
        line: '23',
        answer: '23! equals 2.5852e+22',
    },
    {
        name: 'Right and Left at the line ends, and Delete at its end',
        keys: ['ArrowLeft', '6', 'ArrowRight', 'Delete', 'Home', 'ArrowLeft', 'End', 'ArrowRight'],
        line: '6',
        answer: '6! equals 720',
    },
    { name: 'Backspace takes back a typed character', keys: ['2', '7', 'Backspace'], line: '2', answer: '2! equals 2' },
    { name: 'Ctrl+U erases the line', keys: ['1', '2', 'Control+KeyU', '4'], line: '4', answer: '4! equals 24' },
    {
        name: 'Ctrl+Backspace erases the last word',
        keys: ['5', ' ', '1', '2', ' ', 'Control+Backspace'],
        line: '5 ',
        answer: '5! equals 120',
    },
];

test('the line is edited at the cursor: Left, Right, Home, End, Delete, Backspace, Ctrl+U and Ctrl+Backspace, on the screen and for the program', async (page) => {
    for (const { name, keys, line, answer } of EDITS) {
        await waitForMenu(page);
        await askForAFactorial(page);
        await page.evaluate(() => {
            window.toWorker = [];
        });
        await press(page, ...keys);
        await waitFor(page, `${name}: the line as edited`, (rows) => rows[0] === `${QUESTION}${line}`.trimEnd());
        await page.keyboard.press('Enter');
        await waitFor(page, `${name}: the answer`, (rows) => rows[0] === answer);
        assert.deepEqual(await page.evaluate(() => window.toWorker), [`${line}\n`], name);
    }
});

// What the program will get is on the screen, whatever row it wraps to.
const BASE = 'Enter an integer for the base: ';
const digits = (count) => Array.from({ length: count }, (_, at) => String((at + 1) % 10)).join('');
const rowsOf = (text) => [text.slice(0, 80), text.slice(80, 160)].map((row) => row.trimEnd());
const WRAPPED = [
    {
        name: '60 ones taken back by Backspace, and a 2',
        keys: [...'1'.repeat(60), ...Array(60).fill('Backspace'), '2'],
        line: '2',
    },
    { name: '70 digits, Home and a 9', keys: [...digits(70), 'Home', '9'], line: `9${digits(70)}` },
    { name: '70 digits, Ctrl+U and a 3', keys: [...digits(70), 'Control+KeyU', '3'], line: '3' },
];

test('a line longer than its row is edited across the rows: the screen shows what the program gets', async (page) => {
    for (const { name, keys, line } of WRAPPED) {
        await waitForMenu(page);
        await typeLine(page, '1');
        await waitFor(page, `${name}: the base's question`, (rows) => rows[0] === BASE.trimEnd());
        await page.evaluate(() => {
            window.toWorker = [];
        });
        await press(page, ...keys);
        const [first, second] = rowsOf(BASE + line);
        await waitFor(page, `${name}: the line as edited`, (rows) => rows[0] === first && rows[1] === second);
        await page.keyboard.press('Enter');
        await waitFor(page, `${name}: the power's question`, (rows) =>
            rows.some((row) => row.startsWith('Enter an integer for the power:')),
        );
        assert.deepEqual(await page.evaluate(() => window.toWorker), [`${line}\n`], name);
        await typeLine(page, '0');
    }
});

// Typed while the answer is held, as the Windows console keeps such keys:
// unseen until the program reads, then after its prompt.
test('keys typed while an answer is on the screen are shown after the next prompt, and the program gets them as shown', async (page) => {
    await waitForMenu(page);
    await askForAFactorial(page);
    await page.evaluate(() => {
        window.toWorker = [];
    });
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    await page.keyboard.type('34');
    await press(page, 'Backspace', 'Backspace', 'Backspace', '1');
    const rows = await waitFor(page, 'the menu, and the key typed ahead after its prompt', (shown) =>
        shown[10]?.startsWith('Select an option:>'),
    );
    await waitFor(page, 'the key typed ahead', (shown) => shown[10] === 'Select an option:> 1');
    assert.equal(rows[1], '______________________________________MENU______________________________________');
    await page.keyboard.press('Enter');
    await waitFor(page, "the base's question", (shown) => shown[0] === BASE.trimEnd());
    assert.deepEqual(await page.evaluate(() => window.toWorker), ['5\n', '1\n']);
});

test('Up brings back the lines typed before, newest first, and Down the later ones', async (page) => {
    await waitForMenu(page);
    await askForAFactorial(page);
    await typeLine(page, '3');
    await waitForMenu(page);
    await askForAFactorial(page);
    await press(page, 'ArrowUp');
    await waitFor(page, 'the menu choice brought back', (rows) => rows[0] === `${QUESTION}2`);
    await press(page, 'ArrowUp');
    await waitFor(page, 'the n before it', (rows) => rows[0] === `${QUESTION}3`);
    await press(page, 'ArrowDown');
    await waitFor(page, 'the menu choice again', (rows) => rows[0] === `${QUESTION}2`);
    await press(page, 'ArrowDown');
    await waitFor(page, 'the new line, empty', (rows) => rows[0] === QUESTION.trimEnd());
    await press(page, 'ArrowUp', 'ArrowUp');
    await waitFor(page, 'the n again', (rows) => rows[0] === `${QUESTION}3`);
    await page.evaluate(() => {
        window.toWorker = [];
    });
    await page.keyboard.press('Enter');
    await waitFor(page, 'the answer', (rows) => rows[0] === '3! equals 6');
    assert.deepEqual(await page.evaluate(() => window.toWorker), ['3\n']);
});

test('Ctrl+Shift+C never ends the program; Ctrl+A selects the terminal, and typing ends a selection, so that Ctrl+C is then the interrupt', async (page) => {
    await waitForMenu(page);
    await askForAFactorial(page);
    await page.keyboard.type('12');
    // Ctrl+A selects what the terminal has drawn.
    await waitFor(page, 'the echo', (rows) => rows[0] === `${QUESTION}12`);
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    await withCtrl(page, 'KeyA');
    assert.ok(
        await page.evaluate(() => terminal.getSelection().includes('Enter a positive integer: 12')),
        'Ctrl+A did not select the terminal',
    );
    await page.keyboard.type('3');
    assert.equal(await page.evaluate(() => terminal.hasSelection()), false, 'typing left the selection');
    await withCtrl(page, 'KeyC');
    await page.waitForSelector('#ended:not([hidden])');
    await waitFor(page, 'the interrupt', (rows) => rows[0] === `${QUESTION}123^C`);
});

// The focus stays on the page's body after a click that selects text
// beside the terminal, and after a script takes it there.
test('Ctrl+U typed with the focus on the page beside the terminal erases the line, and the focus comes back', async (page) => {
    await waitForMenu(page);
    await askForAFactorial(page);
    await page.keyboard.type('7');
    await page.evaluate(() => document.activeElement.blur());
    await withCtrl(page, 'KeyU');
    await waitFor(page, 'the line erased', (rows) => rows[0] === QUESTION.trimEnd());
    assert.ok(await page.evaluate(() => document.activeElement === terminal.textarea), 'the focus did not come back');
    await page.evaluate(() => {
        window.toWorker = [];
    });
    await typeLine(page, '5');
    await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
    assert.deepEqual(await page.evaluate(() => window.toWorker), ['5\n']);
});

module.exports = cases;
