// The page's figures in headless Chromium: each pause step of the program's
// WebAssembly in the browser, the first pause included; the time from
// opening the page to its first menu, served and from the single file; and
// the single file's size.
//   node web_bench.js BUILD_WEB_FOLDER NPM_FOLDER
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const [pageFolder, npmFolder] = process.argv.slice(2).map((folder) => path.resolve(folder));
const puppeteer = require(path.join(npmFolder, 'node_modules', 'puppeteer-core'));
const OPENINGS = 5;

// The page's folder, and a page of its own that runs the pause benchmark.
function serve(folder) {
    const server = http.createServer((request, response) => {
        const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname);
        if (name === 'pauses.html') {
            response.writeHead(200, { 'Content-Type': 'text/html' });
            response.end('<!DOCTYPE html><script src="pause_web_bench.js"></script>');
            return;
        }
        const file = name === 'pause_web_bench.js' ? path.join(folder, 'web', 'bench', name) : path.join(folder, name);
        if (!fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        const type = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
        response.writeHead(200, { 'Content-Type': type[path.extname(name)] || 'text/css' });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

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

async function main() {
    const server = await serve(pageFolder);
    const base = `http://127.0.0.1:${server.address().port}`;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-practice-bench-'));
    const browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        userDataDir: profile,
        args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    try {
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
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    const size = fs.statSync(path.join(pageFolder, 'algebra-practice.html')).size;
    console.log(`the single file: ${(size / 1000).toFixed(0)} KB`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
