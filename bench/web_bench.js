// The page's figures in headless Chromium: each pause step of the program's
// WebAssembly in the browser, the first pause included; the time from
// opening the page to its first menu, served and from the single file; and
// the single file's size.
//   node web_bench.js BUILD_WEB_FOLDER NPM_FOLDER
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { serve, withChromium } = require('../tests/web/chromium.js');

const [pageFolder, npmFolder] = process.argv.slice(2).map((folder) => path.resolve(folder));
const OPENINGS = 5;

// Milliseconds from the start of the page's navigation until the menu's
// prompt is on the page.
async function timeToMenu(browser, url) {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(() => Array.from(document.querySelectorAll('.xterm-rows > div'))
        .some((row) => row.textContent.startsWith('Select an option:>')), { polling: 'raf', timeout: 60000 });
    const at = await page.evaluate(() => performance.now());
    await page.close();
    return at;
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// A page of its own runs the pause benchmark.
async function main() {
    const benchFolder = path.join(pageFolder, 'web', 'bench');
    const pausesPage = path.join(benchFolder, 'pauses.html');
    fs.writeFileSync(pausesPage, '<!DOCTYPE html><script src="pause_web_bench.js"></script>');
    const server = await serve(pageFolder, {
        'pauses.html': pausesPage,
        'pause_web_bench.js': path.join(benchFolder, 'pause_web_bench.js'),
    });
    const base = `http://127.0.0.1:${server.address().port}`;
    await withChromium(npmFolder, async (browser) => {
        const page = await browser.newPage();
        const pauses = [];
        page.on('console', (message) => {
            if (message.text().startsWith('pause ')) {
                pauses.push(message.text());
            }
        });
        await page.goto(`${base}/pauses.html`);
        for (let wait = 0; wait < 600 && pauses.length < 6; ++wait) {
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        await page.close();
        for (const line of pauses) {
            console.log(`in Chromium, ${line}`);
        }

        for (const [where, url] of [['served', `${base}/index.html`],
            ['single file', `file://${path.join(pageFolder, 'algebra-practice.html')}`]]) {
            const times = [];
            for (let i = 0; i < OPENINGS; ++i) {
                times.push(await timeToMenu(browser, url));
            }
            console.log(`opening the page to its first menu, ${where}: median ${median(times).toFixed(0)} ms ` +
                `of ${OPENINGS} (${times.map((t) => t.toFixed(0)).join(', ')})`);
        }
    });
    server.close();
    const size = fs.statSync(path.join(pageFolder, 'algebra-practice.html')).size;
    console.log(`the single file: ${(size / 1000).toFixed(0)} KB`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
