// A real zoom: Chromium and Firefox, each in a window of its own on an Xvfb
// display, zoomed in to 200 % by Ctrl+plus pressed through xdotool, as a
// student zooms in. The terminal's rows must then be larger on the screen
// than at 100 %, and every column and row must still be reachable: the
// terminal's box pans sideways to its far column, and the page scrolls
// down to its last row.
//   node zoom_test.js PAGE_FOLDER NPM_FOLDER
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startDisplay } = require('./webkit.js');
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

// Each engine headed, in a window 1280x800, with xdotool's name for it.
const ENGINES = {
    Chromium: {
        options: {
            executablePath: '/usr/bin/chromium',
            args: [
                ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
                '--window-position=0,0',
                '--window-size=1280,800',
                '--disable-gpu',
                '--disable-quic',
                '--no-first-run',
                '--disable-background-networking',
                '--disable-component-update',
                '--disable-sync',
            ],
        },
        windowClass: 'chromium',
    },
    Firefox: {
        options: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', args: ['--width=1280', '--height=800'] },
        windowClass: 'firefox',
    },
};

async function zoomIn(engine, { options, windowClass }, url, display) {
    const puppeteer = require(path.join(npmFolder, 'node_modules', 'puppeteer-core'));
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-practice-zoom-'));
    const env = { ...process.env, DISPLAY: display };
    const browser = await puppeteer.launch({
        headless: false,
        defaultViewport: null,
        userDataDir: profile,
        env,
        ...options,
    });
    try {
        const [page] = await browser.pages();
        await page.evaluateOnNewDocument(recordTheRows);
        await page.goto(url);
        await waitForMenu(page);
        const before = await measure(page);
        const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', windowClass], {
            env,
            encoding: 'utf8',
        })
            .trim()
            .split('\n')[0];
        execFileSync('xdotool', ['windowfocus', '--sync', window], { env });
        // Pressed until the zoom is 200 %: the engines take different steps.
        for (let presses = 0; (await page.evaluate(() => window.devicePixelRatio)) < 1.99; presses++) {
            assert.ok(presses < 12, 'twelve presses of Ctrl+plus never zoomed to 200 %');
            execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+plus'], { env });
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
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

async function main() {
    const server = await serve(pageFolder);
    const { server: display, display: name } = await startDisplay();
    try {
        for (const [engine, how] of Object.entries(ENGINES)) {
            await zoomIn(engine, how, `http://127.0.0.1:${server.address().port}/index.html`, name);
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
