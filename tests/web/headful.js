// Chromium and Firefox headed, each in a window 1280x800 of its own on an
// Xvfb display, where xdotool presses real keys into them as a student's
// keyboard does: keys that puppeteer types never reach a browser's own
// shortcuts.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { QUIET_CHROMIUM } = require('./browsers.js');

// Each engine's launch, with xdotool's name for its window.
const HEADFUL = {
    Chromium: {
        options: {
            executablePath: '/usr/bin/chromium',
            args: [
                ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
                '--window-position=0,0',
                '--window-size=1280,800',
                ...QUIET_CHROMIUM,
            ],
        },
        windowClass: 'chromium',
    },
    Firefox: {
        options: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', args: ['--width=1280', '--height=800'] },
        windowClass: 'firefox',
    },
};

// Runs `use(browser, page, keys)` with the engine's window open on the
// display, launched with `more` options besides its own, and focused:
// `keys.press(...names)` presses keys in xdotool's names, one after the
// other, and `keys.click(x, y)` clicks at a point of the page, in its own
// pixels.
async function withHeadful(engine, npmFolder, display, use, more = {}) {
    const puppeteer = require(path.join(npmFolder, 'node_modules', 'puppeteer-core'));
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-practice-headful-'));
    const env = { ...process.env, DISPLAY: display };
    const { options, windowClass } = HEADFUL[engine];
    const browser = await puppeteer.launch({
        headless: false,
        defaultViewport: null,
        userDataDir: profile,
        env,
        ...options,
        ...more,
    });
    const xdotool = (...args) => execFileSync('xdotool', args, { env, encoding: 'utf8' });
    try {
        const [page] = await browser.pages();
        const window = xdotool('search', '--sync', '--onlyvisible', '--class', windowClass).trim().split('\n')[0];
        const keys = {
            window,
            press: (...names) => xdotool('windowfocus', '--sync', window, 'key', '--clearmodifiers', ...names),
            async click(x, y) {
                const origin = await page.evaluate(() => ({
                    left: window.screenX + (window.outerWidth - window.innerWidth) / 2,
                    top: window.screenY + window.outerHeight - window.innerHeight,
                    scale: window.devicePixelRatio,
                }));
                xdotool(
                    'mousemove',
                    '--sync',
                    String(Math.round(origin.left + x * origin.scale)),
                    String(Math.round(origin.top + y * origin.scale)),
                    'click',
                    '1',
                );
            },
        };
        xdotool('windowfocus', '--sync', window);
        return await use(browser, page, keys);
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

module.exports = { withHeadful };
