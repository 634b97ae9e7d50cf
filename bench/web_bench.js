// The page's figures: each pause step of the program's WebAssembly in
// Chromium, the first pause included; in each engine (Chromium, Firefox,
// WebKitGTK), served and from the single file, how soon the first menu is
// drawn (from opening the page, and from the terminal's creation) and when
// the program's worker started, and the falling stars beside the same
// stars in tmux at 80x24, every show taken in turn with tmux's; in Chromium
// with its CPU throttled 1, 4 and 6 times, as slow as a low-end
// Chromebook's, the first menu at a first opening and at later ones, the
// stars, an answer's arrival and what share of the program's hold each
// held screen was shown; and the single file's size.
//   node web_bench.js [--once] BUILD_WEB_FOLDER NPM_FOLDER NATIVE_PROGRAM [EARLIER_PAGE_FOLDER]
// With the page folder of an earlier build, its openings are taken in turn
// with this one's, and its figures given beside them. With --once each
// figure is taken once, as ./check runs it, so that the benchmark cannot rot
// unseen; the figures themselves want the medians.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { ENGINES, withChromium, withEngine } = require('../tests/web/browsers.js');
const {
    serve,
    recordTheRows,
    recordTheStart,
    recordThePosts,
    shownAndHeld,
    menuShown,
    waitFor,
    waitForMenu,
    typeLine,
} = require('../tests/web/terminal_page.js');

const once = process.argv[2] === '--once';
const [buildFolder, npmFolder, nativeProgram, earlierFolder] = process.argv
    .slice(once ? 3 : 2)
    .map((folder) => path.resolve(folder));
const pageFolder = path.join(buildFolder, 'page');
const OPENINGS = once ? 1 : 5;
const SHOWS = once ? 1 : 5;

// Runs in the page after recordTheRows: an earlier page, from before the
// page named its terminal's rows, has them read by xterm.js's own class.
function readAnEarlierPagesRows() {
    const rowsNow = window.rowsNow;
    const trimmed = (row) => row.textContent.replace(/\u00a0/g, ' ').replace(/\s+$/, '');
    window.rowsNow = () => {
        const rows = rowsNow();
        return rows.length > 0 ? rows : Array.from(document.querySelectorAll('.xterm-rows > div'), trimmed);
    };
}
const ROWS = [recordTheRows, readAnEarlierPagesRows];

// How soon a fresh opening of the page draws its first menu, as the page's
// own clock tells it from the start of its navigation: when the menu was
// drawn, how long after the terminal's creation the terminal drew it, and
// when the program's worker was created.
async function openingToMenu(browser, url) {
    const page = await browser.newPage();
    await page.goto(url);
    await waitFor(page, 'the menu', menuShown);
    const { menu, terminalMenu } = await menuDrawn(page);
    const started = await page.evaluate(() => window.started);
    await page.close();
    return { menu, sinceTerminal: terminalMenu - started.terminal, worker: started.worker };
}

// When the first menu was drawn: by the terminal, and by either, the first
// screen drawn before the terminal was there, if it was, or the terminal.
async function menuDrawn(page) {
    const { records, firstScreen } = await page.evaluate(() => ({
        records: window.seen,
        firstScreen: window.firstScreen,
    }));
    const terminalMenu = records.find((record) => menuShown(record.rows)).at;
    const firstMenu = firstScreen.rows && menuShown(firstScreen.rows) ? firstScreen.drawn : Infinity;
    return { menu: Math.min(firstMenu, terminalMenu), terminalMenu };
}

function milliseconds(times) {
    return `median ${median(times).toFixed(0)} ms of ${times.length} (${times.map((t) => t.toFixed(0)).join(', ')})`;
}

// ---- The falling stars ------------------------------------------------------

// As a student sees them: from the Enter after "4" until the menu is back
// with no star on the screen, on the page's own clock, from the Enter's
// arrival to the record of the rows that show the menu again. Timed from
// outside, the figure took in the driver's own delays, its key's way in and
// its polls' way back, tens of milliseconds through WebKitGTK's WebDriver.
const menuBack = (rows) => menuShown(rows) && !rows.some((row) => row.includes('*'));
async function showTheStars(page) {
    await page.keyboard.type('4');
    await page.evaluate(() => {
        window.starsEnter = null;
        window.addEventListener(
            'keydown',
            (event) => {
                if (event.key === 'Enter') {
                    window.starsEnter ??= performance.now();
                }
            },
            true,
        );
    });
    await page.keyboard.press('Enter');
    await waitFor(page, 'the stars', (rows) => rows.some((row) => row.includes('*')));
    await waitFor(page, 'the menu after the stars', menuBack);
    const { enter, records } = await page.evaluate(() => ({ enter: window.starsEnter, records: window.seen }));
    const after = records.filter((record) => record.at > enter);
    const stars = after.findIndex((record) => record.rows.some((row) => row.includes('*')));
    return after.slice(stars).find((record) => menuBack(record.rows)).at - enter;
}

async function starsInPage(browser, url) {
    const page = await browser.newPage();
    await page.goto(url);
    await waitFor(page, 'the menu', menuBack);
    const took = await showTheStars(page);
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

// ---- A slow page ----------------------------------------------------------------

const THROTTLE_RATES = [1, 4, 6];

// The share of the program's hold that the screen with `text` was shown.
async function shownShare(page, text) {
    const { shown, held } = await shownAndHeld(page, text);
    return shown / held;
}

// One opening of the served page slowed `rate` times: the first menu, from
// opening; the Enter after "5" until "5! equals 120" is drawn; the shares
// of the answer and of "Invalid input!"; and the stars, from Enter until
// the menu is back.
async function slowedOpening(browser, url, rate) {
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(url);
    await waitFor(page, 'the menu', menuShown);
    const { menu } = await menuDrawn(page);
    await typeLine(page, '2');
    await page.keyboard.type('5');
    const enterAt = await page.evaluate(() => performance.now());
    await page.keyboard.press('Enter');
    await waitFor(page, 'the answer', (rows) => rows[0] === '5! equals 120');
    const answerAt = await page.evaluate(() => window.seen.find((record) => record.rows[0] === '5! equals 120').at);
    await waitForMenu(page);
    const answerShare = await shownShare(page, '5! equals 120');
    await typeLine(page, '0');
    await waitFor(page, '"Invalid input!"', (rows) => rows.includes('Invalid input!'));
    await waitForMenu(page);
    const invalidShare = await shownShare(page, 'Invalid input!');
    const stars = await showTheStars(page);
    await page.close();
    return { menu, answer: answerAt - enterAt, answerShare, invalidShare, stars };
}

// How long a fresh Chromium is given to finish its own start before the
// page is opened: a student's browser is already running when they first
// open the page. Opened at once, the first opening shared the two cores
// with the browser's own start, which loads pages of its own, and varied by
// 150 ms with it.
const BROWSER_START_MS = 2000;

// Each rate, and each version of the page, in fresh Chromiums, each opened
// twice: its first opening has nothing kept, no cache and no service
// worker, as a student's first visit; the second opens from the release
// the service worker keeps.
async function slowedPage(versions) {
    for (const rate of THROTTLE_RATES) {
        for (const [version, url] of versions) {
            const figures = { first: [], later: [], answer: [], answerShare: [], invalidShare: [], stars: [] };
            for (let i = 0; i < OPENINGS; ++i) {
                await withEngine('Chromium', npmFolder, [...ROWS, recordThePosts], async (browser) => {
                    await new Promise((resolve) => setTimeout(resolve, BROWSER_START_MS));
                    for (const opening of ['first', 'later']) {
                        const { menu, ...held } = await slowedOpening(browser, url, rate);
                        figures[opening].push(menu);
                        for (const [figure, value] of Object.entries(held)) {
                            figures[figure].push(value);
                        }
                    }
                });
            }
            const shares = (values) => values.map((share) => `${(100 * share).toFixed(0)} %`).join(', ');
            console.log(
                `Chromium slowed ${rate} times, ${version}, served: the first menu ${milliseconds(figures.first)} ` +
                    `after a first opening, ${milliseconds(figures.later)} after a later one; "5! equals 120" ` +
                    `${milliseconds(figures.answer)} after Enter; shown for ${shares(figures.answerShare)} of ` +
                    `the program's hold, "Invalid input!" for ${shares(figures.invalidShare)}; the stars ` +
                    `${seconds(figures.stars)} s`,
            );
        }
    }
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
    const places = [
        ['served', `${base}/index.html`],
        ['single file', `file://${path.join(pageFolder, 'algebra-practice.html')}`],
    ];
    const versions = [['this page', places]];
    let earlierServer = null;
    if (earlierFolder) {
        earlierServer = await serve(earlierFolder);
        versions.push([
            'the earlier page',
            [
                ['served', `http://127.0.0.1:${earlierServer.address().port}/index.html`],
                ['single file', `file://${path.join(earlierFolder, 'algebra-practice.html')}`],
            ],
        ]);
    }
    await slowedPage(versions.map(([version, urls]) => [version, urls[0][1]]));
    // One engine at a time, its shows taken in turn with tmux's.
    for (const engine of ENGINES) {
        await withEngine(engine, npmFolder, [...ROWS, recordTheStart], async (browser) => {
            for (const [where] of places) {
                const openings = versions.map(() => ({ menu: [], sinceTerminal: [], worker: [] }));
                for (let i = 0; i < OPENINGS; ++i) {
                    for (const [at, [, urls]] of versions.entries()) {
                        const url = urls.find(([place]) => place === where)[1];
                        const times = await openingToMenu(browser, url);
                        for (const figure of Object.keys(times)) {
                            openings[at][figure].push(times[figure]);
                        }
                    }
                }
                for (const [at, [version]] of versions.entries()) {
                    const { menu, sinceTerminal, worker } = openings[at];
                    console.log(
                        `${engine}: ${version}, ${where}: the first menu drawn ${milliseconds(menu)} ` +
                            `after opening; ${milliseconds(sinceTerminal)} after the terminal's creation; ` +
                            `the program's worker created ${milliseconds(worker)} after opening`,
                    );
                }
            }
            const stars = { served: [], 'single file': [], tmux: [] };
            for (let show = 0; show < SHOWS; ++show) {
                for (const [where, url] of places) {
                    stars[where].push(await starsInPage(browser, url));
                }
                stars.tmux.push(starsInTmux());
            }
            const inTmux = median(stars.tmux);
            console.log(
                `${engine}: the falling stars in tmux at 80x24, taken in turn: median ` +
                    `${(inTmux / 1000).toFixed(2)} s of ${SHOWS} (${seconds(stars.tmux)})`,
            );
            for (const [where] of places) {
                const inPage = median(stars[where]);
                console.log(
                    `${engine}: the falling stars in the page, ${where}: median ${(inPage / 1000).toFixed(2)} s ` +
                        `(${seconds(stars[where])}), ${(inPage / inTmux).toFixed(2)} of tmux's`,
                );
            }
        });
    }
    server.close();
    if (earlierServer) {
        earlierServer.close();
    }
    const size = fs.statSync(path.join(pageFolder, 'algebra-practice.html')).size;
    console.log(`the single file: ${(size / 1000).toFixed(0)} KB`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
