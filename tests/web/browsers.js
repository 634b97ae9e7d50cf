// The engines the page is tested in, each started fresh with a profile of
// its own and no network of its own: Debian's Chromium and Firefox ESR,
// headless, through puppeteer-core (Firefox over WebDriver BiDi), and
// WebKitGTK through WebKitWebDriver (webkit.js).
//
// `withEngine` gives a browser whose pages run each of `preloads` before the
// page's own scripts and gather in `errors` everything the page and its
// workers report as an error: uncaught exceptions, unhandled rejections,
// console errors (marked "console: ") and the policy violations an engine
// logs. Chromium sends a
// worker's log entries, a blocked fetch among them, only to that worker's
// own DevTools session, so each worker is watched there too.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withWebKit } = require('./webkit.js');

// Without these Chromium keeps trying the closed network.
const QUIET_CHROMIUM = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

async function withPuppeteer(npmFolder, options, use) {
    const puppeteer = require(path.join(npmFolder, 'node_modules', 'puppeteer-core'));
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-practice-browser-'));
    const browser = await puppeteer.launch({ userDataDir: profile, ...options });
    try {
        return await use(browser);
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

// Runs `use(browser)` in a fresh headless Chromium, and cleans up after it.
function withChromium(npmFolder, use) {
    return withPuppeteer(
        npmFolder,
        {
            executablePath: '/usr/bin/chromium',
            // Chromium's sandbox will not start as root, and only there is it
            // turned off.
            args: ['--headless=new', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), ...QUIET_CHROMIUM],
        },
        use,
    );
}

function withFirefox(npmFolder, use) {
    return withPuppeteer(
        npmFolder,
        { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true },
        use,
    );
}

function watchWorkerLog(worker, errors) {
    const client = worker.client;
    client.on('Log.entryAdded', ({ entry }) => {
        if (entry.level === 'error') {
            errors.push(`worker: ${entry.text}`);
        }
    });
    // The entries logged before this are sent too. A worker that is gone
    // by then has nothing more to say.
    client.send('Log.enable').catch(() => {});
}

function watching(name, browser, preloads) {
    return {
        name,
        puppeteer: browser,
        async newPage() {
            const page = await browser.newPage();
            page.errors = [];
            page.on('pageerror', (error) => page.errors.push(error.message));
            page.on('console', (message) => {
                if (message.type() === 'error') {
                    page.errors.push(`console: ${message.text()}`);
                }
            });
            if (name === 'Chromium') {
                page.on('workercreated', (worker) => watchWorkerLog(worker, page.errors));
            }
            for (const preload of preloads) {
                await page.evaluateOnNewDocument(preload);
            }
            return page;
        },
    };
}

const ENGINES = ['Chromium', 'Firefox', 'WebKitGTK'];

function withEngine(name, npmFolder, preloads, use) {
    if (name === 'Chromium') {
        return withChromium(npmFolder, (browser) => use(watching(name, browser, preloads)));
    }
    if (name === 'Firefox') {
        return withFirefox(npmFolder, (browser) => use(watching(name, browser, preloads)));
    }
    return withWebKit(preloads, use);
}

module.exports = { ENGINES, QUIET_CHROMIUM, withEngine, withChromium };
