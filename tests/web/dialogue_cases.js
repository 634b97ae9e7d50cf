// The page's cases: the program's dialogue as a student meets it, each
// exercise, the pastes, "Invalid input!", the stars and the history kept.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { waitFor, waitForMenu, typeLine } = require('./terminal_page.js');
const { caseTable, firstSeen, forgetTheRecords, scrolledHistory } = require('./page_steps.js');

const { cases, test } = caseTable();

// An answer: on the page before the bell, still there when the bell rings,
// with frames drawn all through its pause, and cleared only after the bell.
async function checkAnswerOrder(page, answer) {
    await waitFor(page, `"${answer}"`, (rows) => rows.includes(answer));
    await waitForMenu(page);
    const shownAt = await firstSeen(page, answer);
    assert.ok(shownAt !== null, `"${answer}" was never on the page`);
    const { bells, frames, clearedAt } = await page.evaluate(
        (shown) => ({
            bells: window.bells,
            frames: window.frames.filter((at) => at > shown),
            clearedAt: (
                window.seen.find(
                    (record) => record.at > shown && record.rows[0] !== window.seen.find((r) => r.at >= shown).rows[0],
                ) || {}
            ).at,
        }),
        shownAt,
    );
    const bell = bells.find((ring) => ring.at > shownAt);
    assert.ok(bell, `no bell after "${answer}"`);
    assert.ok(bell.rows.includes(answer), `"${answer}" was gone when the bell rang`);
    assert.ok(clearedAt > bell.at, `the screen was cleared before the bell`);
    const framesDuringPause = frames.filter((at) => at < bell.at).length;
    assert.ok(framesDuringPause >= 5, `only ${framesDuringPause} frames drawn during the pause`);
}

test('the menu: ten rows and the prompt', async (page) => {
    await waitForMenu(page);
    // With a keyboard, the page says how to leave the terminal.
    assert.ok(await page.$eval('#keys-hint', (hint) => hint.checkVisibility()), 'the hint about Tab is not shown');
});

test('exponents: the dialogue, the answer before the bell, frames all through the pause', async (page) => {
    await waitForMenu(page);
    await forgetTheRecords(page);
    await typeLine(page, '1');
    await waitFor(page, 'the base prompt', (rows) => rows[0] === 'Enter an integer for the base:');
    await typeLine(page, '2');
    const rows = await waitFor(page, 'the power prompt', (shown) => shown[2] === 'Enter an integer for the power:');
    assert.equal(rows[0], 'Enter an integer for the base: 2');
    assert.equal(rows[1], '');
    await typeLine(page, '10');
    await checkAnswerOrder(page, '2^10 equals 1024');
});

// Firefox gives a paste event made by a script no clipboard data.
const PASTING = { engines: ['Chromium', 'WebKitGTK'] };

async function paste(page, text) {
    await page.evaluate((pastedText) => {
        const pasted = new DataTransfer();
        pasted.setData('text/plain', pastedText);
        terminal.textarea.dispatchEvent(
            new ClipboardEvent('paste', { clipboardData: pasted, bubbles: true, cancelable: true }),
        );
    }, text);
}

test(
    'factorials: a pasted block of lines is typed ahead',
    async (page) => {
        await waitForMenu(page);
        await forgetTheRecords(page);
        await paste(page, '2\n5\n');
        await checkAnswerOrder(page, '5! equals 120');
    },
    PASTING,
);

// A paste is text: the bytes a terminal's Left would send, pasted, are
// typed as they stand, and move nothing.
test(
    'a pasted escape is text, never a key',
    async (page) => {
        await waitForMenu(page);
        await paste(page, '2\n');
        await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
        await page.evaluate(() => {
            window.toWorker = [];
        });
        await paste(page, '7\x1b[D8');
        await waitFor(page, 'the paste', (rows) => rows[0] === 'Enter a positive integer: 7[D8');
        await page.keyboard.press('Enter');
        await waitFor(page, 'the next screen', (rows) => rows[0] !== 'Enter a positive integer: 7[D8');
        assert.deepEqual(await page.evaluate(() => window.toWorker), ['7[D8\n']);
    },
    PASTING,
);

// The program reads at most 64 KiB at a time; the rest of a longer line,
// its line end among it, waits for the next read.
test(
    'a pasted line longer than one read arrives whole, its line end included',
    async (page) => {
        await waitForMenu(page);
        await paste(page, `2\n${'0'.repeat(70000)}5\n`);
        await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
        await waitForMenu(page);
    },
    PASTING,
);

test('polynomials: the three coefficients, the echo line and the two zeros', async (page) => {
    await waitForMenu(page);
    await forgetTheRecords(page);
    await typeLine(page, '3');
    await waitFor(page, 'a', (rows) => rows[3] === 'Please enter your coefficient a.');
    assert.deepEqual((await page.evaluate(() => window.rowsNow())).slice(0, 6), [
        "I'm here to help you use the Quadratic Equation.",
        '',
        'Using the form ax^2 + bx + c ...',
        'Please enter your coefficient a.',
        '',
        '>',
    ]);
    await typeLine(page, '1');
    await waitFor(page, 'b', (rows) => rows[0] === ' Please enter your coefficient b.' && rows[2] === '>');
    await typeLine(page, '-3');
    await waitFor(page, 'c', (rows) => rows[0] === ' Please enter your coefficient c.' && rows[2] === '>');
    await typeLine(page, '2');
    const rows = await waitFor(page, 'the zeros', (shown) => shown[2] === "So the zero's are (2,0) and (1,0)");
    assert.equal(rows[0], 'You entered 1x^2 + -3x + 2 ...');
    await checkAnswerOrder(page, "So the zero's are (2,0) and (1,0)");
});

// "Invalid input!" rings its bell as it appears, then stays through its pause
// with frames drawn all the while. In WebKitGTK the message stands only 60
// to 80 ms, in which it draws a frame or two under Xvfb: too few to tell a
// page that draws from one that does not. Its frames are judged through the
// answer's longer pause instead.
test('"Invalid input!" stays on the page through its pause, with its bell', async (page, { engine }) => {
    await waitForMenu(page);
    await forgetTheRecords(page);
    await typeLine(page, '0');
    const message = 'Invalid input!';
    await waitFor(page, `"${message}"`, (rows) => rows.includes(message));
    await waitForMenu(page);
    const shownAt = await firstSeen(page, message);
    assert.ok(shownAt !== null, `"${message}" was never on the page`);
    const { bells, goneAt, frames } = await page.evaluate(
        (shown, wanted) => {
            const gone = window.seen.find((record) => record.at > shown && !record.rows.includes(wanted));
            return {
                bells: window.bells,
                goneAt: gone.at,
                frames: window.frames.filter((at) => at > shown && at < gone.at),
            };
        },
        shownAt,
        message,
    );
    // The bell travels with the message: it rings as the terminal takes it
    // in, which may be some frames before they are drawn.
    const drawnWithin = 250;
    assert.ok(
        bells.some((ring) => ring.at > shownAt - drawnWithin && ring.at < goneAt),
        'no bell while the message was shown',
    );
    if (engine !== 'WebKitGTK') {
        assert.ok(
            frames.length >= 2,
            `only ${frames.length} frames drawn in the ${(goneAt - shownAt).toFixed(0)} ms the message was shown`,
        );
    }
});

// A page that falls behind its worker takes the writes of several frames
// in one task: here "Invalid input!" and, after its pause, the clear and the
// menu, as the program wrote them a moment before. The message is still
// drawn, and a frame painted with it, before the clear takes it away.
test('writes of two screens taken at once, as by a page that fell behind: each is drawn for a frame', async (page) => {
    await waitForMenu(page);
    await page.evaluate(() => {
        window.fromWorker = [];
    });
    const message = 'Invalid input!';
    await typeLine(page, '0');
    await waitFor(page, `"${message}"`, (rows) => rows.includes(message));
    await waitForMenu(page);
    await forgetTheRecords(page);
    // Each change of the rows is marked with the frames begun before it: a
    // clock could not tell two moments of one frame apart, as Firefox gives
    // a page whole milliseconds.
    await page.evaluate((wanted) => {
        window.messageChanges = [];
        new MutationObserver(() =>
            window.messageChanges.push({ frames: window.frames.length, shown: window.rowsNow().includes(wanted) }),
        ).observe(document.getElementById('screen'), { subtree: true, childList: true, characterData: true });
        const encoder = new TextEncoder();
        for (const { output } of window.fromWorker.filter((data) => data.output)) {
            window.programWorker.dispatchEvent(
                new MessageEvent('message', { data: { output: encoder.encode(output) } }),
            );
        }
    }, message);
    await waitFor(page, `"${message}" again`, (rows) => rows.includes(message));
    await waitForMenu(page);
    const changes = await page.evaluate(() => window.messageChanges);
    const shown = changes.findIndex((change) => change.shown);
    const gone = changes.findIndex((change, at) => at > shown && !change.shown);
    assert.ok(changes[gone].frames > changes[shown].frames, 'no frame began while the message was drawn');
});

// Read from the terminal's history, which keeps the whole show: each frame
// shows only the last four stars or so, and a page whose frames each end
// at the same place in the stars' cycle would never show one of them.
test('falling stars land in columns 1, 21, 41 and 61, all 999 of them', async (page) => {
    await waitForMenu(page);
    await typeLine(page, '4');
    await waitFor(page, 'the stars', (rows) => rows.some((row) => row.includes('*')));
    await waitForMenu(page);
    const columns = await page.evaluate(() => {
        const buffer = terminal.buffer.active;
        const landed = new Map();
        for (let at = 0; at < buffer.length; at++) {
            const row = buffer.getLine(at).translateToString();
            for (let column = row.indexOf('*'); column >= 0; column = row.indexOf('*', column + 1)) {
                landed.set(column + 1, (landed.get(column + 1) || 0) + 1);
            }
        }
        return [...landed].sort(([a], [b]) => a - b);
    });
    assert.deepEqual(columns, [
        [1, 250],
        [21, 250],
        [41, 250],
        [61, 249],
    ]);
});

// The same transcript as in the real terminals' tests (tests/transcript.sh),
// with nothing shown before the program.
function checkTranscript(rows) {
    const history = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-practice-history-')), 'rows');
    fs.writeFileSync(history, rows.join('\n') + '\n');
    try {
        execFileSync(
            'bash',
            [
                '-c',
                '. "$0"; shown_before= check_transcript "$1" 24',
                path.join(__dirname, '..', 'transcript.sh'),
                history,
            ],
            { encoding: 'utf8' },
        );
    } catch (error) {
        assert.fail(`the history is no transcript: ${error.stdout}`);
    } finally {
        fs.rmSync(path.dirname(history), { recursive: true, force: true });
    }
}

test("every screen is kept in the terminal's history, and Shift+PageUp scrolls back to it", async (page) => {
    // The prompt is the last row with text. Once the keys are typed the
    // screen changes (their echo, if not already the next screen): only then
    // may the next prompt be looked for.
    const answer = async (prompt, keys) => {
        const before = await waitFor(page, `"${prompt}"`, (rows) =>
            rows.some((row, at) => row === prompt && rows.slice(at + 1).every((below) => below === '')),
        );
        await typeLine(page, keys);
        await waitFor(page, `a change after "${keys}"`, (rows) => rows.join('\n') !== before.join('\n'));
    };
    for (const [prompt, keys] of [
        ['Select an option:>', '2'],
        ['Enter a positive integer:', '5'],
        ['Select an option:>', '1'],
        ['Enter an integer for the base:', '2'],
        ['Enter an integer for the power:', '10'],
        ['Select an option:>', '3'],
        ['>', '1'],
        ['>', '-3'],
        ['>', '2'],
    ]) {
        await answer(prompt, keys);
    }
    await waitForMenu(page);
    checkTranscript(await scrolledHistory(page));
    const viewportTop = () => page.evaluate(() => terminal.buffer.active.viewportY);
    const bottom = await viewportTop();
    await page.keyboard.down('Shift');
    await page.keyboard.press('PageUp');
    await page.keyboard.up('Shift');
    assert.ok((await viewportTop()) < bottom, 'Shift+PageUp did not scroll back');
});

module.exports = cases;
