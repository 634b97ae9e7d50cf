// Real keys, pressed through xdotool into Chromium's and Firefox's windows
// on an Xvfb display, as a student's keyboard presses them: only these
// reach the browser's own shortcuts. Tab leaves the terminal; F6, Ctrl+L,
// Alt+D and Ctrl+F take the focus to the browser's own bars; Ctrl+P prints;
// F5 and Ctrl+R reload the page; Ctrl+Backspace erases a word; Ctrl+Left, Ctrl+Right,
// Insert and Escape edit the line as the Windows console's do; Ctrl+Shift+C
// never ends the program and copies a selection.
//   node run_real_keys.js PAGE_FOLDER NPM_FOLDER
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { startDisplay } = require('./webkit.js');
const { withHeadful } = require('./headful.js');
const { serve, recordTheRows, waitFor, waitForMenu } = require('./terminal_page.js');

const [pageFolder, npmFolder] = process.argv.slice(2, 4).map((folder) => path.resolve(folder));

const QUESTION = 'Enter a positive integer:';
const settle = () => new Promise((resolve) => setTimeout(resolve, 500));

// Waits, for 10 s at the most, until `check` holds: a browser on a busy
// machine takes its time to move the focus.
async function eventually(check, message) {
    for (let tries = 0; tries < 100 && !(await check()); tries++) {
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.ok(await check(), message);
}

const inTheTerminal = (page) =>
    page.evaluate(() => document.hasFocus() && document.activeElement === terminal.textarea);

// A click in the middle of the terminal, which brings the focus back to it.
async function clickTheTerminal(page, keys) {
    const box = await page.evaluate(() => {
        const screen = document.getElementById('screen').getBoundingClientRect();
        return { x: screen.left + screen.width / 2, y: screen.top + screen.height / 2 };
    });
    await keys.click(box.x, box.y);
    await eventually(() => inTheTerminal(page), 'a click did not bring the focus back to the terminal');
}

async function reloads(page, keys, key) {
    await page.evaluate(() => {
        window.beforeTheReload = true;
    });
    const reloaded = page.waitForNavigation();
    keys.press(key);
    await reloaded;
    assert.equal(await page.evaluate(() => window.beforeTheReload), undefined, `${key} did not reload the page`);
    await waitForMenu(page);
    await settle();
}

async function tryTheKeys(engine, url, display) {
    await withHeadful(engine, npmFolder, display, async (browser, page, keys) => {
        await page.evaluateOnNewDocument(recordTheRows);
        await page.goto(url);
        await waitForMenu(page);
        await clickTheTerminal(page, keys);

        // The page's keys first: on a bare Debian 12's display, with no
        // window manager, Firefox passed no more keys into the page once its
        // own bars had had the focus.
        keys.press('2', 'Return');
        await waitFor(page, 'the question', (rows) => rows[0] === QUESTION);
        keys.press('5', 'space', '1', '2', 'space');
        keys.press('ctrl+BackSpace');
        await waitFor(page, 'the word erased', (rows) => rows[0] === `${QUESTION} 5`);
        // The Windows console's line keys: Ctrl+Left a word back, Insert to
        // overwrite and back, Escape to clear the line; the input box holds
        // the line and the cursor that the screen shows.
        keys.press('1', '2', 'space', '3', '4', 'ctrl+Left', '9');
        await waitFor(page, 'Ctrl+Left and a 9', (rows) => rows[0] === `${QUESTION} 5 12 934`);
        assert.deepEqual(
            await page.evaluate(() => [terminal.textarea.value, terminal.textarea.selectionStart]),
            ['5 12 934', 6],
            `${engine}: the input box after Ctrl+Left`,
        );
        keys.press('Insert', '7');
        await waitFor(page, 'a 7 over the 3', (rows) => rows[0] === `${QUESTION} 5 12 974`);
        assert.equal(await page.evaluate(() => terminal.options.cursorStyle), 'underline', `${engine}: Insert`);
        keys.press('Insert', 'Escape');
        await waitFor(page, 'the line cleared by Escape', (rows) => rows[0] === QUESTION);
        assert.equal(await page.evaluate(() => terminal.options.cursorStyle), 'block', `${engine}: Insert again`);
        // Ctrl+Right a word on, to the line's end, where two Backspaces take
        // back the 9 and the blank; anywhere else they leave no "5".
        keys.press('5', 'space', '9');
        await waitFor(page, 'a 5 and a 9', (rows) => rows[0] === `${QUESTION} 5 9`);
        keys.press('ctrl+Left', 'ctrl+Right', 'BackSpace', 'BackSpace');
        await waitFor(page, 'the 5 again, after Ctrl+Right', (rows) => rows[0] === `${QUESTION} 5`);
        keys.press('ctrl+shift+c');
        await settle();
        assert.ok(
            await page.evaluate(() => document.getElementById('ended').hidden),
            `${engine}: Ctrl+Shift+C ended it`,
        );
        assert.ok(await inTheTerminal(page), `${engine}: Ctrl+Shift+C took the focus from the terminal`);
        await page.evaluate(() => {
            window.copied = [];
            document.addEventListener('copy', (event) => window.copied.push(event.clipboardData.getData('text/plain')));
            terminal.select(0, terminal.buffer.active.viewportY, 'Enter'.length);
        });
        keys.press('ctrl+shift+c');
        await settle();
        assert.deepEqual(await page.evaluate(() => window.copied), ['Enter'], `${engine}: Ctrl+Shift+C copied`);
        assert.ok(await inTheTerminal(page), `${engine}: Ctrl+Shift+C took the focus from the terminal`);
        keys.press('Return');
        await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
        keys.press('Tab');
        await eventually(async () => !(await inTheTerminal(page)), `${engine}: Tab left the focus in the terminal`);
        await clickTheTerminal(page, keys);
        for (const key of ['F6', 'ctrl+l', 'alt+d', 'ctrl+f']) {
            keys.press(key);
            await eventually(
                async () => !(await page.evaluate(() => document.hasFocus())),
                `${engine}: ${key} left the focus in the page`,
            );
            keys.press('Escape');
            await clickTheTerminal(page, keys);
        }
        for (const key of ['F5', 'ctrl+r']) {
            await reloads(page, keys, key);
            await clickTheTerminal(page, keys);
        }

        // Ctrl+P opens the browser's print dialogue, which prints the page;
        // last, since the dialogue may keep the keys.
        await page.evaluate(() => {
            window.printing = 0;
            window.addEventListener('beforeprint', () => (window.printing += 1));
        });
        keys.press('ctrl+p');
        await eventually(() => page.evaluate(() => window.printing), `${engine}: Ctrl+P did not print`);
        keys.press('Escape');
        console.log(`${engine}: the browser's keys are the browser's, and the page's are the page's`);
    });
}

async function main() {
    const server = await serve(pageFolder);
    const { server: display, display: name } = await startDisplay();
    try {
        for (const engine of ['Chromium', 'Firefox']) {
            await tryTheKeys(engine, `http://127.0.0.1:${server.address().port}/index.html`, name);
        }
    } finally {
        display.kill();
        server.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
