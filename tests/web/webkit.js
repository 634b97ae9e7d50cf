// WebKitGTK, Safari's engine, for the page's tests: Debian's WebKitWebDriver
// driving the tests' own shell (webkit_shell.py) on an Xvfb display of its
// own, through WebDriver's HTTP protocol. It gives pages with the few
// calls of puppeteer's that the tests use (goto, evaluate, $eval, keyboard,
// the mouse's move, buttons and wheel, click, waitForSelector, setViewport,
// close), and each
// page's `errors`: every console error the shell wrote while the page was
// open.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { WAIT_MS } = require('./terminal_page.js');

const DRIVER = '/usr/bin/WebKitWebDriver';
const SHELL = path.join(__dirname, 'webkit_shell.py');
// WebDriver's names for the keys the tests press.
const KEYS = {
    Enter: '\uE007',
    Backspace: '\uE003',
    Shift: '\uE008',
    Control: '\uE009',
    PageUp: '\uE00E',
    PageDown: '\uE00F',
    End: '\uE010',
    Home: '\uE011',
    ArrowLeft: '\uE012',
    ArrowUp: '\uE013',
    ArrowRight: '\uE014',
    ArrowDown: '\uE015',
    Delete: '\uE017',
    KeyA: 'a',
    KeyC: 'c',
    KeyD: 'd',
    KeyU: 'u',
    KeyV: 'v',
    KeyW: 'w',
};

function startDisplay() {
    return new Promise((resolve, reject) => {
        const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
            stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
        });
        server.stdio[3].once('data', (data) => resolve({ server, display: `:${String(data).trim()}` }));
        server.once('error', reject);
    });
}

// The driver's port, once it says that it listens.
function startDriver(display, consoleLines) {
    return new Promise((resolve, reject) => {
        const port = 20000 + Math.floor(Math.random() * 20000);
        const driver = spawn(DRIVER, [`--port=${port}`], {
            env: { ...process.env, DISPLAY: display },
            stdio: ['ignore', 'pipe', 'pipe'],
        });
        for (const stream of [driver.stdout, driver.stderr]) {
            readline.createInterface({ input: stream }).on('line', (line) => consoleLines(line));
        }
        driver.once('error', reject);
        const base = `http://127.0.0.1:${port}`;
        const started = Date.now();
        const ask = () =>
            fetch(`${base}/status`).then(
                () => resolve({ driver, base }),
                () => {
                    if (Date.now() - started > 10000) {
                        reject(new Error('WebKitWebDriver never answered'));
                    } else {
                        setTimeout(ask, 100);
                    }
                },
            );
        ask();
    });
}

async function command(base, method, where, body) {
    const response = await fetch(`${base}${where}`, {
        method,
        headers: { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value && value.error) {
        throw new Error(`WebDriver ${where}: ${value.error}: ${value.message}`);
    }
    return value;
}

// One WebDriver session, one window: each page opened is the next
// navigation in it.
async function withWebKit(preloads, use) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-practice-webkit-'));
    const preloadFile = path.join(folder, 'preload.js');
    fs.writeFileSync(preloadFile, preloads.map((preload) => `(${preload})();\n`).join(''));
    let openPage = null;
    const { server, display } = await startDisplay();
    const { driver, base } = await startDriver(display, (line) => {
        // The shell writes "CONSOLE <source> <level> <message>".
        if (openPage && /^CONSOLE \S+ ERROR /.test(line)) {
            openPage.errors.push(line);
        }
    });
    const args = ['--automation', `--preload=${preloadFile}`, `--data=${path.join(folder, 'data')}`];
    const { sessionId } = await command(base, 'POST', '/session', {
        capabilities: {
            alwaysMatch: {
                'webkitgtk:browserOptions': { binary: SHELL, args },
            },
        },
    });
    const session = (method, where, body) => command(base, method, `/session/${sessionId}${where}`, body);
    const keys = (actions) => session('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    const script = (source, values) =>
        session('POST', '/execute/async', {
            script: `
        const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${source}).apply(null, Array.from(arguments).slice(0, -1)))
            .then((value) => done({ value }), (error) => done({ error: String((error && error.stack) || error) }));`,
            args: values,
        }).then((result) => {
            if (result && 'error' in result) {
                throw new Error(`in the page: ${result.error}`);
            }
            return result ? result.value : undefined;
        });

    const browser = {
        name: 'WebKitGTK',
        async newPage() {
            const page = {
                errors: [],
                goto: (url) => session('POST', '/url', { url }),
                // A function is called with the arguments; a script's text is run as it stands.
                evaluate: (fn, ...values) =>
                    typeof fn === 'string'
                        ? session('POST', '/execute/sync', { script: fn, args: [] })
                        : script(String(fn), values),
                $eval: (selector, fn) => script(`(selector) => (${fn})(document.querySelector(selector))`, [selector]),
                async waitForSelector(selector, { timeout = WAIT_MS } = {}) {
                    const started = Date.now();
                    while (!(await script('(selector) => document.querySelector(selector) !== null', [selector]))) {
                        if (Date.now() - started > timeout) {
                            throw new Error(`${selector} never came`);
                        }
                        await new Promise((resolve) => setTimeout(resolve, 50));
                    }
                },
                async click(selector) {
                    const found = await session('POST', '/element', { using: 'css selector', value: selector });
                    await session('POST', `/element/${Object.values(found)[0]}/click`, {});
                },
                // The window's size: the page fills it, as a window of the shell's has no
                // frame under Xvfb.
                setViewport: ({ width, height }) => session('POST', '/window/rect', { width, height }),
                mouse: {
                    at: { x: 0, y: 0 },
                    pointer(...actions) {
                        return session('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', actions }] });
                    },
                    move(x, y) {
                        this.at = { x: Math.round(x), y: Math.round(y) };
                        return this.pointer({ type: 'pointerMove', x: this.at.x, y: this.at.y, origin: 'viewport' });
                    },
                    down() {
                        return this.pointer({ type: 'pointerDown', button: 0 });
                    },
                    up() {
                        return this.pointer({ type: 'pointerUp', button: 0 });
                    },
                    // Released after each scroll: WebKitWebDriver scrolls no page again after
                    // the first otherwise.
                    async wheel({ deltaX = 0, deltaY = 0 }) {
                        await session('POST', '/actions', {
                            actions: [
                                {
                                    type: 'wheel',
                                    id: 'wheel',
                                    actions: [{ type: 'scroll', ...this.at, deltaX, deltaY, origin: 'viewport' }],
                                },
                            ],
                        });
                        await session('DELETE', '/actions');
                    },
                },
                keyboard: {
                    type: (text) =>
                        keys(
                            [...text].flatMap((c) => [
                                { type: 'keyDown', value: c },
                                { type: 'keyUp', value: c },
                            ]),
                        ),
                    press: (key) =>
                        keys([
                            { type: 'keyDown', value: KEYS[key] || key },
                            { type: 'keyUp', value: KEYS[key] || key },
                        ]),
                    down: (key) => keys([{ type: 'keyDown', value: KEYS[key] || key }]),
                    up: (key) => keys([{ type: 'keyUp', value: KEYS[key] || key }]),
                },
                async close() {
                    await session('POST', '/url', { url: 'about:blank' });
                    openPage = null;
                },
            };
            openPage = page;
            return page;
        },
    };
    try {
        return await use(browser);
    } finally {
        await session('DELETE', '').catch(() => {});
        driver.kill();
        server.kill();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

module.exports = { withWebKit, startDisplay };
