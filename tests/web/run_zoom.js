// A real zoom: Chromium and Firefox, each in a window of its own on an Xvfb
// display, zoomed in to 200 % by Ctrl+plus pressed through xdotool, as a
// student zooms in. The terminal's rows must then be larger on the screen
// than at 100 %, and every column and row must still be reachable: the
// terminal's box pans sideways to its far column, and the page scrolls
// down to its last row; the drawing of a quadratic beside the terminal
// grows with it, and stands below it. Zoomed further, to 300 % and the
// browsers' most, 500 %, each screen brings the prompt and the line typed
// into the window.
// And Firefox with vertical tabs, which narrow the page in its window and
// are no zoom.
//   node run_zoom.js PAGE_FOLDER NPM_FOLDER
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { startDisplay } = require('./webkit.js');
const { withHeadful } = require('./headful.js');
const {
    serve,
    recordTheRows,
    waitFor,
    waitForMenu,
    typeLine,
    answerAQuadratic,
    answerTheCoefficients,
} = require('./terminal_page.js');

const [pageFolder, npmFolder] = process.argv.slice(2, 4).map((folder) => path.resolve(folder));

// The rows as the screen shows them, in the display's own pixels, and what
// lies beyond the window.
function measure(page) {
    return page.evaluate(() => {
        const screen = document.getElementById('screen').getBoundingClientRect();
        const pan = document.getElementById('pan');
        return {
            zoom: window.devicePixelRatio,
            rowOnScreen:
                document.querySelector('[data-screen-part="rows"] > div').getBoundingClientRect().height *
                window.devicePixelRatio,
            panReach: pan.scrollWidth,
            terminalWidth: screen.width,
            pageHeight: document.documentElement.scrollHeight,
            pageWidth: document.documentElement.clientWidth,
            terminalBottom: screen.bottom + window.scrollY,
            drawing: (({ top, left, right, width }) => ({
                top: top + window.scrollY,
                left,
                right,
                onScreen: width * window.devicePixelRatio,
            }))(document.querySelector('#answers svg').getBoundingClientRect()),
        };
    });
}

async function zoomIn(engine, url, display) {
    await withHeadful(engine, npmFolder, display, async (browser, page, keys) => {
        await page.evaluateOnNewDocument(recordTheRows);
        await page.goto(url);
        await waitForMenu(page);
        await answerAQuadratic(page, ['1', '0', '-4'], "So the zero's are (2,0) and (-2,0)");
        await waitForMenu(page);
        const before = await measure(page);
        // Pressed until the zoom is 200 %: the engines take different steps.
        for (let presses = 0; (await page.evaluate(() => window.devicePixelRatio)) < 1.99; presses++) {
            assert.ok(presses < 12, 'twelve presses of Ctrl+plus never zoomed to 200 %');
            keys.press('ctrl+plus');
            await new Promise((resolve) => setTimeout(resolve, 300));
        }
        await page.evaluate(
            () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
        );
        const after = await measure(page);
        console.log(
            `${engine}: at 100 %, rows of ${before.rowOnScreen.toFixed(1)} px on the screen; ` +
                `at ${(after.zoom * 100).toFixed(0)} %, ${after.rowOnScreen.toFixed(1)} px`,
        );
        assert.ok(
            after.rowOnScreen > before.rowOnScreen * 1.5,
            `${engine}: zoomed in, the rows are ${after.rowOnScreen} px on the screen, at 100 % ${before.rowOnScreen}`,
        );
        assert.ok(
            after.panReach >= Math.floor(after.terminalWidth),
            `${engine}: the box pans to ${after.panReach} px, the terminal is ${after.terminalWidth} wide`,
        );
        assert.ok(
            after.pageHeight >= Math.floor(after.terminalBottom),
            `${engine}: the page scrolls to ${after.pageHeight} px, the terminal ends at ${after.terminalBottom}`,
        );
        // The drawing zoomed with the page, within its width, and clear of
        // the terminal: below it, now that the two no longer fit side by side.
        assert.ok(
            after.drawing.onScreen > before.drawing.onScreen * 1.5,
            `${engine}: zoomed in, the drawing is ${after.drawing.onScreen} px wide on the screen, at 100 % ` +
                `${before.drawing.onScreen}`,
        );
        assert.ok(
            after.drawing.left >= -1 && after.drawing.right <= after.pageWidth + 1,
            `${engine}: the drawing from ${after.drawing.left} to ${after.drawing.right} px, in a page ` +
                `${after.pageWidth} wide`,
        );
        assert.ok(after.drawing.top >= after.terminalBottom, `${engine}: the drawing overlaps the terminal`);
        // Further, to the browser's most, each screen brings its prompt and
        // the line typed into the window.
        for (const zoom of [3, 5]) {
            await zoomTo(page, keys, zoom);
            await typeLine(page, '2');
            await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
            await page.keyboard.type('7');
            await waitFor(page, 'the 7', (rows) => rows[0] === 'Enter a positive integer: 7');
            await checkCursorInView(page, `${engine} at ${zoom * 100} %: the question`);
            await typeLine(page, '');
            await waitForMenu(page);
            await checkCursorInView(page, `${engine} at ${zoom * 100} %: the menu`);
        }
        await readingTheHistory(page, engine);
    });
}

// Zoomed in, a student reading the terminal's history, the page scrolled to
// the terminal's top, is left there by what the program writes meanwhile:
// the single zero's long hold ends, the screen is cleared and the menu
// comes, all below, out of view.
async function readingTheHistory(page, engine) {
    await typeLine(page, '3');
    await answerTheCoefficients(page, ['1', '2', '1'], 'So the zero is (-1,0)');
    const reading = await page.evaluate(() => {
        terminal.scrollLines(-5);
        window.scrollTo(0, 0);
        return { page: window.scrollY, view: terminal.buffer.active.viewportY };
    });
    await page.waitForFunction(() => {
        const buffer = terminal.buffer.active;
        return (
            buffer
                .getLine(buffer.baseY + 10)
                ?.translateToString(true)
                .trimEnd() === 'Select an option:>'
        );
    });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const after = await page.evaluate(() => ({ page: window.scrollY, view: terminal.buffer.active.viewportY }));
    assert.deepEqual(after, reading, `${engine}: reading the history, the page or the view moved`);
}

// Ctrl+plus pressed until the zoom is `zoom`: the engines take different
// steps.
async function zoomTo(page, keys, zoom) {
    for (let presses = 0; (await page.evaluate(() => window.devicePixelRatio)) < zoom - 0.01; presses++) {
        assert.ok(presses < 20, `twenty presses of Ctrl+plus never zoomed to ${zoom * 100} %`);
        keys.press('ctrl+plus');
        await new Promise((resolve) => setTimeout(resolve, 300));
    }
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The cursor, where xterm.js keeps its input box, inside the window.
async function checkCursorInView(page, what) {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const { cursor, width, height } = await page.evaluate(() => ({
        cursor: (({ top, bottom, left, right }) => ({ top, bottom, left, right }))(
            terminal.textarea.getBoundingClientRect(),
        ),
        width: document.documentElement.clientWidth,
        height: document.documentElement.clientHeight,
    }));
    assert.ok(
        cursor.top >= -1 && cursor.bottom <= height + 1 && cursor.left >= -1 && cursor.left < width,
        `${what}: the cursor at ${JSON.stringify(cursor)}, in a window of ${width}x${height}`,
    );
}

// Firefox with its tabs down the side of its window: the page is narrower
// than the window, as beside docked developer tools or a side panel, and
// that is no zoom.
async function besideVerticalTabs(url, display) {
    await withHeadful(
        'Firefox',
        npmFolder,
        display,
        async (browser, page) => {
            await page.evaluateOnNewDocument(recordTheRows);
            await page.goto(url);
            await waitForMenu(page);
            const fitted = await page.evaluate(() => ({
                terminal: (({ width, bottom }) => ({ width, bottom }))(
                    document.getElementById('screen').getBoundingClientRect(),
                ),
                page: { width: document.documentElement.clientWidth, height: window.innerHeight },
                window: window.outerWidth,
            }));
            console.log(
                `Firefox with vertical tabs: the terminal ${fitted.terminal.width.toFixed(0)} px wide ` +
                    `in a page of ${fitted.page.width} px, in a window of ${fitted.window}`,
            );
            assert.ok(fitted.page.width < fitted.window * 0.9, 'the vertical tabs did not narrow the page');
            assert.ok(fitted.terminal.width <= fitted.page.width, 'the terminal is wider than the page');
            assert.ok(fitted.terminal.bottom <= fitted.page.height, 'the terminal is taller than the page');
        },
        {
            extraPrefsFirefox: {
                'sidebar.revamp': true,
                'sidebar.verticalTabs': true,
                'sidebar.visibility': 'always-show',
            },
        },
    );
}

async function main() {
    const server = await serve(pageFolder);
    const { server: display, display: name } = await startDisplay();
    try {
        const url = `http://127.0.0.1:${server.address().port}/index.html`;
        for (const engine of ['Chromium', 'Firefox']) {
            await zoomIn(engine, url, name);
        }
        await besideVerticalTabs(url, name);
        console.log(
            'a zoom to 200 % enlarges the terminal, every cell of it within reach, in each engine, and at 300 ' +
                'and 500 % each screen brings the cursor into the window; vertical tabs beside the page are no zoom',
        );
    } finally {
        display.kill();
        server.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
