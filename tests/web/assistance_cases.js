// The page's cases: a screen reader, the keyboard, an accessibility checker
// and a phone's screen; typing ahead, Ctrl-D and Start again.
'use strict';

const assert = require('node:assert/strict');
const { checkerFaults } = require('./accessibility_checker.js');
const {
    WAIT_MS,
    MENU_ROWS,
    waitFor,
    waitForMenu,
    typeLine,
    askForAFactorial,
    answerAFactorial,
} = require('./terminal_page.js');
const {
    caseTable,
    ctrlD,
    forgetTheRecords,
    scrolledHistory,
    UPRIGHT,
    ON_ITS_SIDE,
    terminalBox,
} = require('./page_steps.js');

const { cases, test } = caseTable();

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
            assert.ok(
                names.some((name) => name === item),
                `"${item}" is not in the accessibility tree`,
            );
        }
    }
    const dialogue = [
        ['2', 'Enter a positive integer:'],
        ['5', '5! equals 120'],
        ['1', 'Enter an integer for the base:'],
        ['2', 'Enter an integer for the power:'],
        ['10', '2^10 equals 1024'],
        ['3', 'Please enter your coefficient a.'],
        ['1', ' Please enter your coefficient b.'],
        ['-3', ' Please enter your coefficient c.'],
        ['2', "So the zero's are (2,0) and (1,0)"],
        ['0', 'Invalid input!'],
    ];
    for (const [typed, next] of dialogue) {
        await typeLine(page, typed);
        await waitFor(page, `"${next}"`, (rows) => rows.includes(next));
    }
    await waitForMenu(page);
    const said = await announcements(page);
    for (const text of [
        'MENU',
        '1.) To practice Exponents.',
        '2.) To practice Factorials.',
        '3.) To practice Polynomials.',
        '4.) To fall from the sky.',
        '5.) To Exit.',
        'Select an option:>',
        'Enter a positive integer:',
        '5! equals 120',
        'Enter an integer for the base:',
        'Enter an integer for the power:',
        '2^10 equals 1024',
        "I'm here to help you use the Quadratic Equation.",
        'Using the form ax^2 + bx + c ...',
        'Please enter your coefficient a.',
        '>',
        'Please enter your coefficient b.',
        'Please enter your coefficient c.',
        'You entered 1x^2 + -3x + 2 ...',
        "So the zero's are (2,0) and (1,0)",
        'Invalid input!',
    ]) {
        assert.ok(said.includes(text), `"${text}" was never announced; announced: ${JSON.stringify(said)}`);
    }
    // Drawing is not read, nor what the student typed, which the screen
    // reader has already said.
    assert.ok(
        said.every((text) => !/[_-]{2}|\|/.test(text)),
        `drawing announced: ${JSON.stringify(said)}`,
    );
    for (const typed of dialogue.map(([keys]) => keys)) {
        assert.ok(
            said.every((text) => text !== typed && !text.endsWith(` ${typed}`) && !text.endsWith(`>${typed}`)),
            `the typed "${typed}" was announced`,
        );
    }

    const before = (await announcements(page)).length;
    await typeLine(page, '4');
    await waitFor(page, 'the stars', (rows) => rows.some((row) => row.includes('*')));
    await waitForMenu(page);
    const { during, mostHeld } = await page.evaluate(
        (from) => ({
            during: window.announced.slice(from).map((entry) => entry.text),
            mostHeld: window.mostHeld,
        }),
        before,
    );
    const stars = during.filter((text) => text.includes('*'));
    assert.ok(stars.length <= 1, `the stars were announced ${stars.length} times`);
    assert.ok(stars.join('').length < 2000, 'the stars took more than 2,000 characters');
    assert.ok(mostHeld <= 2000, `a live region held ${mostHeld} characters`);
});

test('no accessibility checker fault at the menu and after the end; everything used from the keyboard', async (page, {
    npmFolder,
}) => {
    await waitForMenu(page);
    assert.deepEqual(await checkerFaults(page, npmFolder), []);
    const focus = () =>
        page.evaluate(() => ({
            typing: document.activeElement === terminal.textarea,
            button: document.activeElement.id === 'again',
            outline: getComputedStyle(
                document.activeElement.id === 'again' ? document.activeElement : document.getElementById('screen'),
            ).outlineStyle,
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

test(
    'a phone held upright: legible rows, all 80 columns within panning reach, the prompt in view, no checker fault',
    async (page, { npmFolder }) => {
        await waitForMenu(page);
        const box = await terminalBox(page);
        assert.ok(box.row >= 14, `rows ${box.row} px tall`);
        assert.ok(box.left >= 0, `the terminal starts ${box.left} px off the page`);
        assert.ok(
            box.panReach >= Math.floor(box.right),
            `its box pans to ${box.panReach} px, the terminal ends at ${box.right}`,
        );
        assert.ok(box.pageWidth <= box.width, `the page is ${box.pageWidth} px wide in a window of ${box.width}`);
        assert.equal(
            await page.$eval('#keys-hint', (hint) => getComputedStyle(hint).display),
            'none',
            'a phone is told how Tab leaves the terminal',
        );
        assert.deepEqual(await checkerFaults(page, npmFolder), []);
        await page.keyboard.type('2');
        const typing = await terminalBox(page);
        assert.ok(
            typing.cursorLeft >= 0 &&
                typing.cursorLeft < typing.width &&
                typing.cursorTop >= 0 &&
                typing.cursorTop < typing.height,
            `the prompt is out of view at ${typing.cursorLeft},${typing.cursorTop}`,
        );
    },
    { engines: ['Chromium'], viewport: UPRIGHT },
);

test(
    'a phone on its side: legible rows, the terminal as wide as the window at most, and the prompt brought into view',
    async (page) => {
        await waitForMenu(page);
        await page.keyboard.type('2');
        await waitFor(page, 'the 2 typed', (rows) => rows[10] === 'Select an option:> 2');
        const box = await terminalBox(page);
        assert.ok(box.row >= 14, `rows of ${box.row} px`);
        assert.ok(
            box.left >= 0 && box.right <= box.width + 1,
            `the terminal spans ${box.left} to ${box.right} of ${box.width}`,
        );
        assert.ok(
            box.cursorTop >= 0 && box.cursorTop < box.height,
            `the prompt is out of view at ${box.cursorTop} of ${box.height}`,
        );
    },
    { engines: ['Chromium'], viewport: ON_ITS_SIDE },
);

test('typed ahead: "1 2" answers the menu and the base at once', async (page) => {
    await waitForMenu(page);
    await typeLine(page, '1 2');
    // Nothing was typed at the base, so no Enter left a row between the two.
    const rows = await waitFor(page, 'the power prompt', (shown) => shown[1] === 'Enter an integer for the power:');
    assert.equal(rows[0], 'Enter an integer for the base:');
    await typeLine(page, '3');
    await waitFor(page, 'the answer', (shown) => shown[0] === '2^3 equals 8');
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
    await answerAFactorial(page);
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
    prompts.forEach((prompt, at) =>
        assert.ok(
            waits[at].endsWith(prompt),
            `wait ${at + 1} came after ${JSON.stringify(waits[at].slice(-40))}, not after "${prompt}"`,
        ),
    );
    assert.ok(messages[messages.length - 1].ended, 'the worker posted after the end');
    assert.match(
        received,
        // eslint-disable-next-line no-control-regex -- the clear's escape bytes are what is looked for
        /Select an option:> \x1b\[24;1H\n+\x1b\[H\x1b\[J$/,
        'the last menu and the clear after it never reached the page',
    );
    await waitFor(page, 'the clear at the end', (rows) => rows.every((row) => row === ''));
});

// Start again, pressed in the very task in which the page says the program
// has ended: the last run's screen goes up into the history, and the new
// menu starts at the top left.
test('Start again at once: the new menu at the top left, the last run in the history', async (page) => {
    await waitForMenu(page);
    await askForAFactorial(page);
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
    assert.ok(history.includes('Enter a positive integer:'), "the last run's screen is not in the history");
    assert.deepEqual(history.slice(-24, -13), MENU_ROWS, 'the new menu is not at the top of the screen');
});

module.exports = cases;
