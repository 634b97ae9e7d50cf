// The page's cases: a phone's keyboards, its finger and its turns, in
// Chromium's emulation of a phone.
'use strict';

const assert = require('node:assert/strict');
const { WAIT_MS, waitFor, waitForMenu, answerAFactorial } = require('./terminal_page.js');
const { caseTable, view, checkViewAtTheBottom, UPRIGHT, ON_ITS_SIDE, terminalBox } = require('./page_steps.js');

const { cases, test } = caseTable();

const CHROMIUM_PHONE = { engines: ['Chromium'], viewport: UPRIGHT };

// Each way an on-screen keyboard sends what is typed, through the DevTools
// protocol, every event sent straight after the one before: a character,
// Backspace and Enter.
const key = (type, code, name, extra = {}) => [
    'Input.dispatchKeyEvent',
    { type, key: name, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code, ...extra },
];
const UNIDENTIFIED_DOWN = key('rawKeyDown', 229, 'Unidentified');
const UNIDENTIFIED_UP = key('keyUp', 229, 'Unidentified');
const ANDROID_CHARACTER = (c) => [UNIDENTIFIED_DOWN, ['Input.insertText', { text: c }], UNIDENTIFIED_UP];
const KEY_CODES = {
    backspace: [key('rawKeyDown', 8, 'Backspace'), key('keyUp', 8, 'Backspace')],
    enter: [key('rawKeyDown', 13, 'Enter'), key('keyUp', 13, 'Enter')],
};
const KEYBOARDS = {
    // Android: keydown 229, then the text as an input event; Backspace and
    // Enter the input box's own editing, deleteContentBackward and
    // insertLineBreak.
    'keydown 229 and an input event': {
        character: ANDROID_CHARACTER,
        backspace: [key('rawKeyDown', 229, 'Unidentified', { commands: ['deleteBackward'] }), UNIDENTIFIED_UP],
        enter: [key('rawKeyDown', 229, 'Unidentified', { commands: ['insertNewline'] }), UNIDENTIFIED_UP],
    },
    // Android's other form: Backspace and Enter as their own keyCodes.
    'keydown 229 with keyCodes 8 and 13': {
        character: ANDROID_CHARACTER,
        ...KEY_CODES,
    },
    composition: {
        character: (c) => [
            ['Input.imeSetComposition', { text: c, selectionStart: 1, selectionEnd: 1 }],
            ['Input.insertText', { text: c }],
        ],
        ...KEY_CODES,
    },
    // Some iOS keyboards: the text alone, with no key events.
    'text with no key events': {
        character: (c) => [['Input.insertText', { text: c }]],
        ...KEY_CODES,
    },
};

// Sends every step without waiting for the one before to be done, as a
// keyboard does.
async function sendAtFullSpeed(session, steps) {
    await Promise.all(steps.map(([method, parameters]) => session.send(method, parameters)));
}

for (const [form, keyboard] of Object.entries(KEYBOARDS)) {
    test(
        `a phone's keyboard, ${form}: every character once, Backspace and Enter, at full speed`,
        async (page) => {
            await waitForMenu(page);
            await page.tap('#screen');
            const session = await page.createCDPSession();
            const type = (text) =>
                [...text].flatMap((c) =>
                    c === '\n' ? keyboard.enter : c === '\b' ? keyboard.backspace : keyboard.character(c),
                );
            // 27, taken back to 2, chooses factorials; then a long entry, partly
            // taken back, must stand on the screen exactly as typed.
            await sendAtFullSpeed(session, type('27\b\n'));
            await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
            await sendAtFullSpeed(session, type('1234567890\b\b\b8'));
            await waitFor(page, 'the entry as typed', (rows) => rows[0] === 'Enter a positive integer: 12345678');
            await sendAtFullSpeed(session, type('\n'));
            await waitFor(page, 'the answer', (rows) => rows[0] === '1.23457e+07! equals inf');
            await waitForMenu(page);
            // A finger scrolls back to the answer; what is typed next brings the
            // prompt back into view, then the next screens.
            const box = await terminalBox(page);
            await swipe(session, Math.min(box.width - 20, 150), box.top + 2 * box.row, box.top + 22 * box.row);
            assert.ok((await view(page)).top < (await view(page)).bottom, 'the swipe did not scroll back');
            await sendAtFullSpeed(session, type('1'));
            await checkViewAtTheBottom(page, 'a character typed');
            await waitFor(page, 'the echo in view', (rows) => rows[10] === 'Select an option:> 1');
            await sendAtFullSpeed(session, type('\n2\n10\n'));
            await waitFor(page, 'the answer', (rows) => rows[0] === '2^10 equals 1024');
            await session.detach();
        },
        CHROMIUM_PHONE,
    );
}

async function swipeFromTo(session, from, to) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
    const steps = 10;
    for (let step = 1; step <= steps; ++step) {
        await session.send('Input.dispatchTouchEvent', {
            type: 'touchMove',
            touchPoints: [
                {
                    x: from.x + ((to.x - from.x) * step) / steps,
                    y: from.y + ((to.y - from.y) * step) / steps,
                },
            ],
        });
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
const swipe = (session, x, fromY, toY) => swipeFromTo(session, { x, y: fromY }, { x, y: toY });
const swipeAcross = (session, fromX, toX, y) => swipeFromTo(session, { x: fromX, y }, { x: toX, y });

test(
    'a phone: a swipe down brings an earlier answer back, a swipe up returns; sideways still pans',
    async (page) => {
        await waitForMenu(page);
        await answerAFactorial(page);
        await waitForMenu(page);
        const session = await page.createCDPSession();
        const box = await terminalBox(page);
        const x = Math.min(box.width - 20, 150);
        await swipe(session, x, box.top + 2 * box.row, box.top + 22 * box.row);
        await waitFor(page, 'the earlier answer', (rows) => rows.includes('5! equals 120'));
        await swipe(session, x, box.top + 22 * box.row, box.top + 2 * box.row);
        await swipe(session, x, box.top + 22 * box.row, box.top + 2 * box.row);
        assert.ok(
            await page.evaluate(() => terminal.buffer.active.viewportY === terminal.buffer.active.baseY),
            'the swipe up did not come back to the bottom',
        );
        await swipeAcross(session, 300, 50, 100);
        const far = await page.evaluate(() => {
            const pan = document.getElementById('pan');
            return pan.scrollLeft + pan.clientWidth >= pan.scrollWidth - 1;
        });
        assert.ok(far, 'a sideways swipe does not pan to the far columns');
        await page.mouse.move(x, 100);
        await page.mouse.wheel({ deltaY: -400 });
        await page.waitForFunction(() => terminal.buffer.active.viewportY < terminal.buffer.active.baseY, {
            timeout: WAIT_MS,
        });
        await session.detach();
    },
    CHROMIUM_PHONE,
);

// A turn of the phone fits the terminal as a fresh load at the new size does.
test(
    'a phone turned on its side and back fits the terminal each time as a fresh load does',
    async (page, { browser, url }) => {
        const freshAt = async (viewport) => {
            const fresh = await browser.newPage();
            await fresh.setViewport(viewport);
            await fresh.goto(url);
            await waitForMenu(fresh);
            const box = await terminalBox(fresh);
            await fresh.close();
            return box;
        };
        const fresh = { upright: await freshAt(UPRIGHT), side: await freshAt(ON_ITS_SIDE) };
        await waitForMenu(page);
        for (const [turn, viewport] of [
            ['side', ON_ITS_SIDE],
            ['upright', UPRIGHT],
            ['side', ON_ITS_SIDE],
        ]) {
            await page.setViewport(viewport);
            await page.evaluate(
                () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
            );
            const box = await terminalBox(page);
            for (const edge of ['left', 'right', 'bottom', 'row', 'pageWidth', 'zoom', 'shownWidth']) {
                assert.ok(
                    Math.abs(box[edge] - fresh[turn][edge]) < 1,
                    `turned ${turn}: ${edge} is ${box[edge]}, a fresh load's ${fresh[turn][edge]}`,
                );
            }
        }
    },
    CHROMIUM_PHONE,
);

module.exports = cases;
