// The web page in real browsers: Chromium, Firefox and WebKitGTK
// (browsers.js). The page is served from 127.0.0.1 and opened as the single
// file from file://; everything is read back from the terminal's rows as the
// page shows them, with the moment each change was seen. Every case must
// also leave no error in the page or its workers and no policy violation.
// Every case runs in every engine that can run it. Chromium alone runs
// what needs its DevTools protocol: its accessibility tree (within the
// screen reader's case), and a phone's screen, keyboards and finger. Firefox
// gives a paste made by a script no data, so the pastes run in Chromium and
// WebKitGTK.
//   node page_test.js PAGE_FOLDER NPM_FOLDER [ENGINE,... [CASES]]
// where CASES, a regular expression, picks the cases by name.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { ENGINES, withEngine } = require('./browsers.js');
const { checkerFaults } = require('./accessibility_checker.js');
const { WAIT_MS, MENU_ROWS, serve, stopServing, recordTheRows, menuShown, waitFor, forgetTheRecords: forgetTheRows,
    waitForMenu, typeLine, answerAFactorial } = require('./terminal_page.js');

const [pageFolder, npmFolder] = process.argv.slice(2, 4).map((folder) => path.resolve(folder));
const enginesRun = process.argv[4] ? process.argv[4].split(',') : ENGINES;
const casesRun = new RegExp(process.argv[5] || '');

// Runs in the page before its own scripts, after the rows' recorder: every
// bell and every frame drawn, with the time it happened, every message from
// the program's worker, in order, and what each live region is given.
function recordThePage() {
    window.fromWorker = [];
    const PageWorker = window.Worker;
    const decoder = new TextDecoder();
    window.Worker = class extends PageWorker {
        constructor(...args) {
            super(...args);
            window.programWorker = this;
            this.addEventListener('message', (message) => window.fromWorker.push(message.data.output
                ? { output: decoder.decode(message.data.output) } : message.data));
        }
    };
    window.bells = [];
    window.frames = [];
    const frame = () => {
        window.frames.push(performance.now());
        requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    document.addEventListener('algebra-practice-bell', () =>
        window.bells.push({ at: performance.now(), rows: window.rowsNow() }));
    // What each live region is given, as it is given, and the most any one
    // of them has held.
    window.announced = [];
    window.mostHeld = 0;
    const live = '[aria-live], [role="log"], [role="status"], [role="alert"]';
    const regionChanged = (changes) => {
        for (const change of changes) {
            const region = change.target.closest ? change.target.closest(live) : change.target.parentElement.closest(live);
            for (const node of change.addedNodes) {
                window.announced.push({ at: performance.now(), text: node.textContent });
            }
            if (change.type === 'characterData') {
                window.announced.push({ at: performance.now(), text: change.target.textContent });
            }
            window.mostHeld = Math.max(window.mostHeld, region ? region.textContent.length : 0);
        }
    };
    document.addEventListener('DOMContentLoaded', () => {
        const regionsObserved = new Set();
        const observeRegions = () => {
            for (const region of document.querySelectorAll(live)) {
                if (!regionsObserved.has(region)) {
                    regionsObserved.add(region);
                    new MutationObserver(regionChanged)
                        .observe(region, { subtree: true, childList: true, characterData: true });
                }
            }
        };
        observeRegions();
        new MutationObserver(observeRegions).observe(document.body, { subtree: true, childList: true });
    });
}


async function ctrlD(page) {
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyD');
    await page.keyboard.up('Control');
}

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

// An answer: on the page before the bell, still there when the bell rings,
// with frames drawn all through its pause, and cleared only after the bell.
async function checkAnswerOrder(page, answer) {
    await waitFor(page, `"${answer}"`, (rows) => rows.includes(answer));
    await waitForMenu(page);
    const shownAt = await firstSeen(page, answer);
    assert.ok(shownAt !== null, `"${answer}" was never on the page`);
    const { bells, frames, clearedAt } = await page.evaluate((shown) => ({
        bells: window.bells,
        frames: window.frames.filter((at) => at > shown),
        clearedAt: (window.seen.find((record) => record.at > shown && record.rows[0] !== window.seen.find(
            (r) => r.at >= shown).rows[0]) || {}).at,
    }), shownAt);
    const bell = bells.find((ring) => ring.at > shownAt);
    assert.ok(bell, `no bell after "${answer}"`);
    assert.ok(bell.rows.includes(answer), `"${answer}" was gone when the bell rang`);
    assert.ok(clearedAt > bell.at, `the screen was cleared before the bell`);
    const framesDuringPause = frames.filter((at) => at < bell.at).length;
    assert.ok(framesDuringPause >= 5, `only ${framesDuringPause} frames drawn during the pause`);
}

const cases = [];
function test(name, run, options = {}) {
    cases.push({ name, run, ...options });
}

test('the menu: ten rows and the prompt', async (page) => {
    await waitForMenu(page);
});

test('exponents: the dialogue, the answer before the bell, frames all through the pause', async (page) => {
    await waitForMenu(page);
    await forgetTheRecords(page);
    await typeLine(page, '1');
    await waitFor(page, 'the base prompt', (rows) => rows[0] === 'Enter an integer for the base:');
    await typeLine(page, '2');
    const rows = await waitFor(page, 'the power prompt', (rows) => rows[2] === 'Enter an integer for the power:');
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
        document.querySelector('.xterm-helper-textarea').dispatchEvent(
            new ClipboardEvent('paste', { clipboardData: pasted, bubbles: true, cancelable: true }));
    }, text);
}

test('factorials: a pasted block of lines is typed ahead', async (page) => {
    await waitForMenu(page);
    await forgetTheRecords(page);
    await paste(page, '2\n5\n');
    await checkAnswerOrder(page, '5! equals 120');
}, PASTING);

// The program reads at most 64 KiB at a time; the rest of a longer line,
// its line end among it, waits for the next read.
test('a pasted line longer than one read arrives whole, its line end included', async (page) => {
    await waitForMenu(page);
    await paste(page, `2\n${'0'.repeat(70000)}5\n`);
    await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
    await waitForMenu(page);
}, PASTING);

test('polynomials: the three coefficients, the echo line and the two zeros', async (page) => {
    await waitForMenu(page);
    await forgetTheRecords(page);
    await typeLine(page, '3');
    await waitFor(page, 'a', (rows) => rows[3] === 'Please enter your coefficient a.');
    assert.deepEqual((await page.evaluate(() => window.rowsNow())).slice(0, 6), [
        "I'm here to help you use the Quadratic Equation.", '', 'Using the form ax^2 + bx + c ...',
        'Please enter your coefficient a.', '', '>']);
    await typeLine(page, '1');
    await waitFor(page, 'b', (rows) => rows[0] === ' Please enter your coefficient b.' && rows[2] === '>');
    await typeLine(page, '-3');
    await waitFor(page, 'c', (rows) => rows[0] === ' Please enter your coefficient c.' && rows[2] === '>');
    await typeLine(page, '2');
    const rows = await waitFor(page, 'the zeros', (rows) => rows[2] === "So the zero's are (2,0) and (1,0)");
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
    const { bells, goneAt, frames } = await page.evaluate((shown, wanted) => {
        const gone = window.seen.find((record) => record.at > shown && !record.rows.includes(wanted));
        return { bells: window.bells, goneAt: gone.at, frames: window.frames.filter((at) => at > shown && at < gone.at) };
    }, shownAt, message);
    // The bell travels with the message: it rings as the terminal takes it
    // in, which may be some frames before they are drawn.
    const drawnWithin = 250;
    assert.ok(bells.some((ring) => ring.at > shownAt - drawnWithin && ring.at < goneAt),
        'no bell while the message was shown');
    if (engine !== 'WebKitGTK') {
        assert.ok(frames.length >= 2,
            `only ${frames.length} frames drawn in the ${(goneAt - shownAt).toFixed(0)} ms the message was shown`);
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
        new MutationObserver(() => window.messageChanges.push({ frames: window.frames.length,
            shown: window.rowsNow().includes(wanted) }))
            .observe(document.getElementById('screen'), { subtree: true, childList: true, characterData: true });
        const encoder = new TextEncoder();
        for (const { output } of window.fromWorker.filter((data) => data.output)) {
            window.programWorker.dispatchEvent(new MessageEvent('message', { data: { output: encoder.encode(output) } }));
        }
    }, message);
    await waitFor(page, `"${message}" again`, (rows) => rows.includes(message));
    await waitForMenu(page);
    const changes = await page.evaluate(() => window.messageChanges);
    const shown = changes.findIndex((change) => change.shown);
    const gone = changes.findIndex((change, at) => at > shown && !change.shown);
    assert.ok(changes[gone].frames > changes[shown].frames, 'no frame began while the message was drawn');
});

test('falling stars land in columns 1, 21, 41 and 61', async (page) => {
    await waitForMenu(page);
    await forgetTheRecords(page);
    await typeLine(page, '4');
    await waitFor(page, 'the stars', (rows) => rows.some((row) => row.includes('*')));
    await waitForMenu(page);
    const columns = await page.evaluate(() => {
        const seen = new Set();
        for (const record of window.seen) {
            for (const row of record.rows) {
                for (let at = row.indexOf('*'); at >= 0; at = row.indexOf('*', at + 1)) {
                    seen.add(at + 1);
                }
            }
        }
        return [...seen].sort((a, b) => a - b);
    });
    assert.deepEqual(columns, [1, 21, 41, 61]);
});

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

// The same transcript as in the real terminals' tests (tests/transcript.sh),
// with nothing shown before the program.
function checkTranscript(rows) {
    const history = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-practice-history-')), 'rows');
    fs.writeFileSync(history, rows.join('\n') + '\n');
    try {
        execFileSync('bash', ['-c', '. "$0"; shown_before= check_transcript "$1" 24',
            path.join(__dirname, '..', 'transcript.sh'), history], { encoding: 'utf8' });
    } catch (error) {
        assert.fail(`the history is no transcript: ${error.stdout}`);
    } finally {
        fs.rmSync(path.dirname(history), { recursive: true, force: true });
    }
}

test('every screen is kept in the terminal\'s history, and Shift+PageUp scrolls back to it', async (page) => {
    // The prompt is the last row with text. Once the keys are typed the
    // screen changes (their echo, if not already the next screen): only then
    // may the next prompt be looked for.
    const answer = async (prompt, keys) => {
        const before = await waitFor(page, `"${prompt}"`, (rows) => rows.some((row, at) =>
            row === prompt && rows.slice(at + 1).every((below) => below === '')));
        await typeLine(page, keys);
        await waitFor(page, `a change after "${keys}"`, (rows) => rows.join('\n') !== before.join('\n'));
    };
    for (const [prompt, keys] of [['Select an option:>', '2'], ['Enter a positive integer:', '5'],
        ['Select an option:>', '1'], ['Enter an integer for the base:', '2'],
        ['Enter an integer for the power:', '10'], ['Select an option:>', '3'],
        ['>', '1'], ['>', '-3'], ['>', '2']]) {
        await answer(prompt, keys);
    }
    await waitForMenu(page);
    checkTranscript(await scrolledHistory(page));
    const viewportTop = () => page.evaluate(() => terminal.buffer.active.viewportY);
    const bottom = await viewportTop();
    await page.keyboard.down('Shift');
    await page.keyboard.press('PageUp');
    await page.keyboard.up('Shift');
    assert.ok(await viewportTop() < bottom, 'Shift+PageUp did not scroll back');
});

// ---- Reading back, then typing -----------------------------------------------

// Where the view stands in the history: the row at its top, and the top row
// it has when it is at the bottom, where the cursor is.
const view = (page) => page.evaluate(() => ({ top: terminal.buffer.active.viewportY,
    bottom: terminal.buffer.active.baseY }));

// Polls the page, within WAIT_MS, until `check(argument)` run there is true.
async function waitInPage(page, what, check, argument) {
    const started = Date.now();
    while (!(await page.evaluate(check, argument))) {
        if (Date.now() - started > WAIT_MS) {
            throw new Error(`${what} never came`);
        }
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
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
    await waitInPage(page, `a scroll back by ${how}`,
        () => terminal.buffer.active.viewportY < terminal.buffer.active.baseY);
    return (await view(page)).top;
}

async function checkViewAtTheBottom(page, when) {
    const { top, bottom } = await view(page);
    assert.equal(top, bottom, `${when}, the view stayed at row ${top} of the history, not at the bottom, ${bottom}`);
}

// The program waits at its menu below, whether or not it is in view, and
// the terminal has scrolled past the given top row on its way there.
const programAtTheMenu = (page, past) => waitInPage(page, 'the menu below the view', (pastRow) => {
    const buffer = terminal.buffer.active;
    const row = (at) => buffer.getLine(buffer.baseY + at).translateToString().trimEnd();
    return buffer.baseY > pastRow && row(10) === 'Select an option:>' && row(1).includes('MENU') &&
        !row(0).includes('*');
}, past);

for (const how of ['Shift+PageUp', 'the wheel']) {
    test(`scrolled back by ${how}, what is typed brings the prompt, the next screen and its answer into view; ` +
        'so does Start again its menu', async (page) => {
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
    });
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
    await typeLine(page, '2');
    await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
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

// ---- A screen reader, the keyboard, a checker and a phone ----------------------

async function accessibleNames(page) {
    const session = await page.createCDPSession();
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    return nodes.filter((node) => !node.ignored && node.name && node.name.value).map((node) => node.name.value);
}

async function announcements(page) {
    return page.evaluate(() => window.announced.map((said) => said.text));
}

test('a screen reader is given every prompt, question and answer, and the stars once', async (page, { engine }) => {
    await waitForMenu(page);
    if (engine === 'Chromium') {
        const names = await accessibleNames(page);
        for (const item of ['MENU', '1.) To practice Exponents.', '5.) To Exit.', 'Select an option:>']) {
            assert.ok(names.some((name) => name === item), `"${item}" is not in the accessibility tree`);
        }
    }
    const dialogue = [['2', 'Enter a positive integer:'], ['5', '5! equals 120'], ['1', 'Enter an integer for the base:'],
        ['2', 'Enter an integer for the power:'], ['10', '2^10 equals 1024'], ['3', 'Please enter your coefficient a.'],
        ['1', ' Please enter your coefficient b.'], ['-3', ' Please enter your coefficient c.'],
        ['2', "So the zero's are (2,0) and (1,0)"], ['0', 'Invalid input!']];
    for (const [typed, next] of dialogue) {
        await typeLine(page, typed);
        await waitFor(page, `"${next}"`, (rows) => rows.includes(next));
    }
    await waitForMenu(page);
    const said = await announcements(page);
    for (const text of ['MENU', '1.) To practice Exponents.', '2.) To practice Factorials.', '3.) To practice Polynomials.',
        '4.) To fall from the sky.', '5.) To Exit.', 'Select an option:>', 'Enter a positive integer:', '5! equals 120',
        'Enter an integer for the base:', 'Enter an integer for the power:', '2^10 equals 1024',
        "I'm here to help you use the Quadratic Equation.", 'Using the form ax^2 + bx + c ...',
        'Please enter your coefficient a.', '>', 'Please enter your coefficient b.', 'Please enter your coefficient c.',
        'You entered 1x^2 + -3x + 2 ...', "So the zero's are (2,0) and (1,0)", 'Invalid input!']) {
        assert.ok(said.includes(text), `"${text}" was never announced; announced: ${JSON.stringify(said)}`);
    }
    // Drawing is not read, nor what the student typed, which the screen
    // reader has already said.
    assert.ok(said.every((text) => !/[_-]{2}|\|/.test(text)), `drawing announced: ${JSON.stringify(said)}`);
    for (const typed of dialogue.map(([keys]) => keys)) {
        assert.ok(said.every((text) => text !== typed && !text.endsWith(` ${typed}`) && !text.endsWith(`>${typed}`)),
            `the typed "${typed}" was announced`);
    }

    const before = (await announcements(page)).length;
    await typeLine(page, '4');
    await waitFor(page, 'the stars', (rows) => rows.some((row) => row.includes('*')));
    await waitForMenu(page);
    const { during, mostHeld } = await page.evaluate((from) => ({
        during: window.announced.slice(from).map((said) => said.text), mostHeld: window.mostHeld }), before);
    const stars = during.filter((text) => text.includes('*'));
    assert.ok(stars.length <= 1, `the stars were announced ${stars.length} times`);
    assert.ok(stars.join('').length < 2000, 'the stars took more than 2,000 characters');
    assert.ok(mostHeld <= 2000, `a live region held ${mostHeld} characters`);
});

test('no accessibility checker fault at the menu and after the end; everything used from the keyboard', async (page) => {
    await waitForMenu(page);
    assert.deepEqual(await checkerFaults(page, npmFolder), []);
    const focus = () => page.evaluate(() => ({
        typing: document.activeElement.classList.contains('xterm-helper-textarea'),
        button: document.activeElement.id === 'again',
        outline: getComputedStyle(document.activeElement.id === 'again' ? document.activeElement
            : document.getElementById('fit')).outlineStyle,
    }));
    let now = await focus();
    assert.ok(now.typing && now.outline !== 'none', 'typing has no visible focus');
    const viewportTop = () => page.evaluate(() => terminal.buffer.active.viewportY);
    await typeLine(page, '2');
    await typeLine(page, '5');
    await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
    await waitForMenu(page);
    const bottom = await viewportTop();
    await page.keyboard.down('Shift');
    await page.keyboard.press('PageUp');
    const scrolledBack = await viewportTop();
    await page.keyboard.press('PageDown');
    await page.keyboard.up('Shift');
    assert.ok(scrolledBack < bottom, 'Shift+PageUp did not scroll back');
    assert.equal(await viewportTop(), bottom, 'Shift+PageDown did not come back');

    await ctrlD(page);
    await page.waitForSelector('#ended:not([hidden])', { timeout: WAIT_MS });
    assert.deepEqual(await checkerFaults(page, npmFolder), []);
    now = await focus();
    assert.ok(now.button && now.outline !== 'none', 'Start again has no visible focus');
    assert.ok((await announcements(page)).includes('The program has ended.'), 'the end was not announced');
    await forgetTheRecords(page);
    await page.keyboard.press('Enter');
    await waitForMenu(page);
    assert.ok((await focus()).typing, 'typing has not the focus after Start again');
});

const UPRIGHT = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const ON_ITS_SIDE = { ...UPRIGHT, width: 640, height: 360 };

// The terminal's rows and edges as the page lays them out, the reach of
// the box it pans in, and how far the browser has zoomed the page.
async function terminalBox(page) {
    return page.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        const pan = document.getElementById('pan');
        const cursor = document.querySelector('.xterm-helper-textarea').getBoundingClientRect();
        return { left: box.left, right: box.right, bottom: box.bottom, width: window.innerWidth,
            height: window.innerHeight, pageWidth: document.documentElement.scrollWidth,
            panReach: pan.getBoundingClientRect().left + pan.scrollWidth,
            row: document.querySelector('.xterm-rows > div').getBoundingClientRect().height,
            zoom: window.visualViewport.scale, shownWidth: window.visualViewport.width,
            cursorLeft: cursor.left, cursorTop: cursor.top };
    });
}

test('a phone held upright: legible rows, all 80 columns within panning reach, the prompt in view, no checker fault', async (page) => {
    await waitForMenu(page);
    const box = await terminalBox(page);
    assert.ok(box.row >= 14, `rows ${box.row} px tall`);
    assert.ok(box.left >= 0, `the terminal starts ${box.left} px off the page`);
    assert.ok(box.panReach >= Math.floor(box.right), `its box pans to ${box.panReach} px, the terminal ends at ${box.right}`);
    assert.ok(box.pageWidth <= box.width, `the page is ${box.pageWidth} px wide in a window of ${box.width}`);
    assert.deepEqual(await checkerFaults(page, npmFolder), []);
    await page.keyboard.type('2');
    const typing = await terminalBox(page);
    assert.ok(typing.cursorLeft >= 0 && typing.cursorLeft < typing.width && typing.cursorTop >= 0 &&
        typing.cursorTop < typing.height, `the prompt is out of view at ${typing.cursorLeft},${typing.cursorTop}`);
}, { engines: ['Chromium'], viewport: UPRIGHT });

test('a phone on its side: the whole terminal in view, scaled to fit', async (page) => {
    await waitForMenu(page);
    const box = await terminalBox(page);
    assert.ok(box.left >= 0 && box.right <= box.width + 1 && box.bottom <= box.height + 1,
        `the terminal spans ${box.left} to ${box.right} of ${box.width}, down to ${box.bottom} of ${box.height}`);
}, { engines: ['Chromium'], viewport: ON_ITS_SIDE });

test('typed ahead: "1 2" answers the menu and the base at once', async (page) => {
    await waitForMenu(page);
    await typeLine(page, '1 2');
    // Nothing was typed at the base, so no Enter left a row between the two.
    const rows = await waitFor(page, 'the power prompt', (rows) => rows[1] === 'Enter an integer for the power:');
    assert.equal(rows[0], 'Enter an integer for the base:');
    await typeLine(page, '3');
    await waitFor(page, 'the answer', (rows) => rows[0] === '2^3 equals 8');
});

test('Backspace takes back a typed character', async (page) => {
    await waitForMenu(page);
    await page.keyboard.type('27');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await waitFor(page, 'the factorial prompt', (rows) => rows[0] === 'Enter a positive integer:');
});

test('Ctrl-D ends the input; the page says so and starts again', async (page) => {
    await waitForMenu(page);
    await ctrlD(page);
    await page.waitForSelector('#ended:not([hidden])', { timeout: WAIT_MS });
    const said = await page.$eval('#ended', (element) => element.textContent);
    assert.match(said, /The program has ended/);
    await forgetTheRecords(page);
    await page.click('#again');
    await waitForMenu(page);
    await typeLine(page, '5');
    await page.waitForSelector('#ended:not([hidden])', { timeout: WAIT_MS });
});

// What the worker posts, in order: each prompt whole before the program
// waits for its answer, the end's own last writes before the end, and
// nothing after it. Choice 5 clears the screen as the program ends; typed
// ahead after a 0, it comes in the same moment as the menu drawn before it,
// so that the clear is still gathered when the program ends.
test('each prompt reaches the page before its read waits, and the last writes before the end', async (page) => {
    await waitForMenu(page);
    await typeLine(page, '2');
    await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
    await typeLine(page, '5');
    await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
    await waitForMenu(page);
    await typeLine(page, '0 5');
    await page.waitForSelector('#ended:not([hidden])', { timeout: WAIT_MS });
    const messages = await page.evaluate(() => window.fromWorker);
    let received = '';
    const waits = [];
    for (const message of messages) {
        if ('output' in message) {
            received += message.output;
        } else if (message.waiting) {
            waits.push(received);
        }
    }
    const prompts = ['Select an option:> ', 'Enter a positive integer: ', 'Select an option:> '];
    assert.ok(waits.length >= prompts.length, `the page was told of ${waits.length} waits`);
    prompts.forEach((prompt, at) => assert.ok(waits[at].endsWith(prompt),
        `wait ${at + 1} came after ${JSON.stringify(waits[at].slice(-40))}, not after "${prompt}"`));
    assert.ok(messages[messages.length - 1].ended, 'the worker posted after the end');
    assert.match(received, /Select an option:> \x1b\[24;1H\n+\x1b\[H\x1b\[J$/,
        'the last menu and the clear after it never reached the page');
    await waitFor(page, 'the clear at the end', (rows) => rows.every((row) => row === ''));
});

// Start again, pressed in the very task in which the page says the program
// has ended: the last run's screen goes up into the history, and the new
// menu starts at the top left.
test('Start again at once: the new menu at the top left, the last run in the history', async (page) => {
    await waitForMenu(page);
    await typeLine(page, '2');
    await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
    await page.evaluate(() => {
        const ended = document.getElementById('ended');
        new MutationObserver((changes, observer) => {
            if (!ended.hidden) {
                observer.disconnect();
                document.getElementById('again').click();
            }
        }).observe(ended, { attributes: true });
    });
    await ctrlD(page);
    await waitForMenu(page);
    const history = await scrolledHistory(page);
    assert.ok(history.includes('Enter a positive integer:'), 'the last run\'s screen is not in the history');
    assert.deepEqual(history.slice(-24, -13), MENU_ROWS, 'the new menu is not at the top of the screen');
});

// ---- A phone's keyboards, finger and turns --------------------------------------

const CHROMIUM_PHONE = { engines: ['Chromium'], viewport: UPRIGHT };

// Each way an on-screen keyboard sends what is typed, through the DevTools
// protocol, every event sent straight after the one before: a character,
// Backspace and Enter.
const key = (type, code, name, extra = {}) => ['Input.dispatchKeyEvent', { type, key: name,
    windowsVirtualKeyCode: code, nativeVirtualKeyCode: code, ...extra }];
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
        character: (c) => [['Input.imeSetComposition', { text: c, selectionStart: 1, selectionEnd: 1 }],
            ['Input.insertText', { text: c }]],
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
    test(`a phone's keyboard, ${form}: every character once, Backspace and Enter, at full speed`, async (page) => {
        await waitForMenu(page);
        await page.tap('#screen');
        const session = await page.createCDPSession();
        const type = (text) => [...text].flatMap((c) => (c === '\n' ? keyboard.enter
            : c === '\b' ? keyboard.backspace : keyboard.character(c)));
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
        await swipe(session, Math.min(box.width - 20, 150), 100, 100 + 20 * box.row);
        assert.ok((await view(page)).top < (await view(page)).bottom, 'the swipe did not scroll back');
        await sendAtFullSpeed(session, type('1'));
        await checkViewAtTheBottom(page, 'a character typed');
        await waitFor(page, 'the echo in view', (rows) => rows[10] === 'Select an option:> 1');
        await sendAtFullSpeed(session, type('\n2\n10\n'));
        await waitFor(page, 'the answer', (rows) => rows[0] === '2^10 equals 1024');
        await session.detach();
    }, CHROMIUM_PHONE);
}

async function swipeFromTo(session, from, to) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
    const steps = 10;
    for (let step = 1; step <= steps; ++step) {
        await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{
            x: from.x + ((to.x - from.x) * step) / steps, y: from.y + ((to.y - from.y) * step) / steps }] });
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
const swipe = (session, x, fromY, toY) => swipeFromTo(session, { x, y: fromY }, { x, y: toY });
const swipeAcross = (session, fromX, toX, y) => swipeFromTo(session, { x: fromX, y }, { x: toX, y });

test('a phone: a swipe down brings an earlier answer back, a swipe up returns; sideways still pans', async (page) => {
    await waitForMenu(page);
    await typeLine(page, '2');
    await typeLine(page, '5');
    await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
    await waitForMenu(page);
    const session = await page.createCDPSession();
    const box = await terminalBox(page);
    const x = Math.min(box.width - 20, 150);
    await swipe(session, x, 100, 100 + 20 * box.row);
    await waitFor(page, 'the earlier answer', (rows) => rows.includes('5! equals 120'));
    await swipe(session, x, 100 + 20 * box.row, 100);
    await swipe(session, x, 100 + 20 * box.row, 100);
    assert.ok(await page.evaluate(() => terminal.buffer.active.viewportY === terminal.buffer.active.baseY),
        'the swipe up did not come back to the bottom');
    await swipeAcross(session, 300, 50, 100);
    const far = await page.evaluate(() => {
        const pan = document.getElementById('pan');
        return pan.scrollLeft + pan.clientWidth >= pan.scrollWidth - 1;
    });
    assert.ok(far, 'a sideways swipe does not pan to the far columns');
    await page.mouse.move(x, 100);
    await page.mouse.wheel({ deltaY: -400 });
    await page.waitForFunction(() => terminal.buffer.active.viewportY < terminal.buffer.active.baseY,
        { timeout: WAIT_MS });
    await session.detach();
}, CHROMIUM_PHONE);

// A turn of the phone fits the terminal as a fresh load at the new size does.
test('a phone turned on its side and back fits the terminal each time as a fresh load does', async (page, { browser, url }) => {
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
    for (const [turn, viewport] of [['side', ON_ITS_SIDE], ['upright', UPRIGHT], ['side', ON_ITS_SIDE]]) {
        await page.setViewport(viewport);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const box = await terminalBox(page);
        for (const edge of ['left', 'right', 'bottom', 'row', 'pageWidth', 'zoom', 'shownWidth']) {
            assert.ok(Math.abs(box[edge] - fresh[turn][edge]) < 1,
                `turned ${turn}: ${edge} is ${box[edge]}, a fresh load's ${fresh[turn][edge]}`);
        }
    }
}, CHROMIUM_PHONE);

// ---- A long session and the policies --------------------------------------------

test('twenty exercises and the stars twice: no live region ever holds more than 2,000 characters', async (page) => {
    await waitForMenu(page);
    const exercises = [['2', '5', '5! equals 120'], ['1', '2', '10', '2^10 equals 1024'], ['3', '1', '-3', '2',
        "So the zero's are (2,0) and (1,0)"], ['2', '7', '7! equals 5040']];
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
            await waitFor(page, 'the menu after the stars', (rows) => menuShown(rows) && !rows.join('').includes('*'));
        }
    }
    const mostHeld = await page.evaluate(() => window.mostHeld);
    assert.ok(mostHeld <= 2000, `a live region held ${mostHeld} characters`);
}, { where: 'served' });

// No remote origin and no eval, in the policy each page carries.
const SOURCES_ALLOWED = /^('self'|'none'|'wasm-unsafe-eval'|'unsafe-inline'|'sha256-[A-Za-z0-9+/=]+'|blob:)$/;
test('the page\'s policy allows no remote origin and no eval', async (page) => {
    await waitForMenu(page);
    const policy = await page.evaluate(() =>
        document.querySelector('meta[http-equiv="Content-Security-Policy"]').getAttribute('content'));
    for (const directive of policy.split(';').map((text) => text.trim()).filter(Boolean)) {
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
test('served, offline: with the web server stopped the page opens and answers', async (page) => {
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
}, { where: 'served' });

async function main() {
    const server = await serve(pageFolder);
    const served = `http://127.0.0.1:${server.address().port}/index.html`;
    const singleFile = `file://${path.join(pageFolder, 'algebra-practice.html')}`;
    let passed = 0;
    let failed = 0;
    for (const engine of enginesRun) {
        await withEngine(engine, npmFolder, [recordTheRows, recordThePage], async (browser) => {
            for (const [where, url] of [['served', served], ['single file', singleFile]]) {
                for (const { name, run, viewport, engines, where: only } of cases) {
                    if ((engines && !engines.includes(engine)) || (only && only !== where) || !casesRun.test(name)) {
                        continue;
                    }
                    const page = await browser.newPage();
                    try {
                        if (viewport) {
                            await page.setViewport(viewport);
                        }
                        await page.goto(url);
                        await run(page, { engine, where, url, browser });
                        assert.deepEqual(await page.evaluate(() => window.violations), [],
                            'the content security policy was violated');
                        // The last of a worker's log entries may come just after.
                        await new Promise((resolve) => setTimeout(resolve, 200));
                        assert.deepEqual(page.errors, [], 'the page or its worker reported errors');
                        passed += 1;
                        console.log(`ok: ${engine}: ${where}: ${name}`);
                    } catch (error) {
                        failed += 1;
                        console.log(`FAILED: ${engine}: ${where}: ${name}\n${error.stack}`);
                    } finally {
                        await page.close();
                    }
                }
            }
        });
    }
    server.close();
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
