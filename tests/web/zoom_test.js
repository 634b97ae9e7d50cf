// A real zoom: Chromium and Firefox, each in a window of its own on an Xvfb
// display, zoomed in to 200 % by Ctrl+plus pressed through xdotool, as a
// student zooms in. The terminal's rows must then be larger on the screen
// than at 100 %, and every column and row must still be reachable: the
// terminal's box pans sideways to its far column, and the page scrolls
// down to its last row.
//   node zoom_test.js PAGE_FOLDER NPM_FOLDER
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { startDisplay } = require('./webkit.js');
const { withHeadful } = require('./headful.js');
const { serve, recordTheRows, waitForMenu } = require('./terminal_page.js');

const [pageFolder, npmFolder] = process.argv.slice(2, 4).map((folder) => path.resolve(folder));

// The rows as the screen shows them, in the display's own pixels, and what
// lies beyond the window.
function measure(page) {
    return page.evaluate(() => {
        const screen = document.getElementById('screen').getBoundingClientRect();
        const pan = document.getElementById('pan');
        return {
            zoom: window.devicePixelRatio,
            rowOnScreen: rowHeight() * window.devicePixelRatio,
            panReach: pan.scrollWidth,
            terminalWidth: screen.width,
            pageHeight: document.documentElement.scrollHeight,
            terminalBottom: screen.bottom + window.scrollY,
        };
    });
}

async function zoomIn(engine, url, display) {
    await withHeadful(engine, npmFolder, display, async (browser, page, keys) => {
        await page.evaluateOnNewDocument(recordTheRows);
        await page.goto(url);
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
    });
}

async function main() {
    const server = await serve(pageFolder);
    const { server: display, display: name } = await startDisplay();
    try {
        const url = `http://127.0.0.1:${server.address().port}/index.html`;
        for (const engine of ['Chromium', 'Firefox']) {
            await zoomIn(engine, url, name);
        }
        console.log('a zoom to 200 % enlarges the terminal, every cell of it within reach, in each engine');
    } finally {
        display.kill();
        server.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
