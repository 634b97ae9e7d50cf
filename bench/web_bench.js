// The page's figures: each pause step of the program's WebAssembly in
// Chromium, the first pause included; in each engine (Chromium, Firefox,
// WebKitGTK), the time from opening the page to its first menu and the
// falling stars, served and from the single file, beside the same stars in
// tmux at 80x24, every show taken in turn with tmux's; and the single file's
// size.
//   node web_bench.js BUILD_WEB_FOLDER NPM_FOLDER NATIVE_PROGRAM
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { ENGINES, withChromium, withEngine } = require('../tests/web/browsers.js');
const { serve, recordTheRows, menuShown, waitFor } = require('../tests/web/terminal_page.js');

const [buildFolder, npmFolder, nativeProgram] = process.argv.slice(2).map((folder) => path.resolve(folder));
const pageFolder = path.join(buildFolder, 'page');
const OPENINGS = 5;
const SHOWS = 5;

// Milliseconds from the start of the page's navigation until the menu is
// on the page, as the page's own clock tells it.
async function timeToMenu(browser, url) {
    const page = await browser.newPage();
    await page.goto(url);
    await waitFor(page, 'the menu', menuShown);
    const at = await page.evaluate(() => performance.now());
    await page.close();
    return at;
}

// ---- The falling stars ------------------------------------------------------

// As a student sees them: from the Enter after "4" until the menu is back
// with no star on the screen.
const menuBack = (rows) => menuShown(rows) && !rows.some((row) => row.includes('*'));
async function starsInPage(browser, url) {
    const page = await browser.newPage();
    await page.goto(url);
    await waitFor(page, 'the menu', menuBack);
    await page.keyboard.type('4');
    const started = Date.now();
    await page.keyboard.press('Enter');
    await waitFor(page, 'the stars', (rows) => rows.some((row) => row.includes('*')));
    await waitFor(page, 'the menu after the stars', menuBack);
    const took = Date.now() - started;
    await page.close();
    return took;
}

// tmux, with the program at its first menu, is polled for the same screen.
function starsInTmux() {
    const socket = `algebra-practice-bench-${process.pid}`;
    const tmux = (...args) => execFileSync('tmux', ['-L', socket, '-f', '/dev/null', ...args], { encoding: 'utf8' });
    const screen = () => tmux('capture-pane', '-p').split('\n');
    const sleep = (ms) => Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
    const until = (test) => {
        const stop = Date.now() + 120000;
        while (!test(screen())) {
            if (Date.now() > stop) {
                throw new Error(`tmux never showed what was awaited:\n${screen().join('\n')}`);
            }
            sleep(10);
        }
    };
    tmux('new-session', '-d', '-x', '80', '-y', '24', nativeProgram);
    try {
        until(menuBack);
        tmux('send-keys', '4');
        const started = Date.now();
        tmux('send-keys', 'Enter');
        until((rows) => rows.some((row) => row.includes('*')));
        until(menuBack);
        return Date.now() - started;
    } finally {
        tmux('kill-server');
    }
}

function seconds(times) {
    return times.map((t) => (t / 1000).toFixed(2)).join(', ');
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// A page of its own runs the pause benchmark.
async function pauseSteps(base) {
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
    });
}

// The pause steps first, in a Chromium of their own; then each engine in
// turn, with nothing else open beside it.
async function main() {
    const benchFolder = path.join(buildFolder, 'web', 'bench');
    const pausesPage = path.join(benchFolder, 'pauses.html');
    fs.writeFileSync(pausesPage, '<!DOCTYPE html><script src="pause_web_bench.js"></script>');
    const server = await serve(pageFolder, {
        'pauses.html': pausesPage,
        'pause_web_bench.js': path.join(benchFolder, 'pause_web_bench.js'),
    });
    const base = `http://127.0.0.1:${server.address().port}`;
    await pauseSteps(base);
    const places = [['served', `${base}/index.html`],
        ['single file', `file://${path.join(pageFolder, 'algebra-practice.html')}`]];
    // One engine at a time, its shows taken in turn with tmux's.
    for (const engine of ENGINES) {
        await withEngine(engine, npmFolder, [recordTheRows], async (browser) => {
            for (const [where, url] of places) {
                const times = [];
                for (let i = 0; i < OPENINGS; ++i) {
                    times.push(await timeToMenu(browser, url));
                }
                console.log(`${engine}: opening the page to its first menu, ${where}: median ` +
                    `${median(times).toFixed(0)} ms of ${OPENINGS} (${times.map((t) => t.toFixed(0)).join(', ')})`);
            }
            const stars = { served: [], 'single file': [], tmux: [] };
            for (let show = 0; show < SHOWS; ++show) {
                for (const [where, url] of places) {
                    stars[where].push(await starsInPage(browser, url));
                }
                stars.tmux.push(starsInTmux());
            }
            const inTmux = median(stars.tmux);
            console.log(`${engine}: the falling stars in tmux at 80x24, taken in turn: median ` +
                `${(inTmux / 1000).toFixed(2)} s of ${SHOWS} (${seconds(stars.tmux)})`);
            for (const [where] of places) {
                const inPage = median(stars[where]);
                console.log(`${engine}: the falling stars in the page, ${where}: median ${(inPage / 1000).toFixed(2)} s ` +
                    `(${seconds(stars[where])}), ${(inPage / inTmux).toFixed(2)} of tmux's`);
            }
        });
    }
    server.close();
    const size = fs.statSync(path.join(pageFolder, 'algebra-practice.html')).size;
    console.log(`the single file: ${(size / 1000).toFixed(0)} KB`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
