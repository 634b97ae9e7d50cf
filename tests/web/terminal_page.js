// What the page's tests and benchmark share, in every engine: the page's
// folder served from 127.0.0.1, and reading and typing at the terminal on
// the page.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// Serves the folder's files by name, on the given port or any free one;
// `extra` maps further names to files. The folder may be a function that
// names the folder of the moment.
function serve(folder, extra = {}, port = 0) {
    const server = http.createServer((request, response) => {
        const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname) || 'index.html';
        const file = extra[name] || path.join(typeof folder === 'function' ? folder() : folder, name);
        if (!fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// ---- The terminal on the page -------------------------------------------------

// Its rows as the page shows them, with trailing blanks dropped.
function rowsOnPage(page) {
    return page.evaluate(() => Array.from(document.querySelectorAll('.xterm-rows > div'),
        (row) => row.textContent.replace(/\u00a0/g, ' ').replace(/\s+$/, '')));
}

// Waits, within a minute, until the rows pass the test, and gives them.
async function waitFor(page, what, test) {
    const started = Date.now();
    for (;;) {
        const rows = await rowsOnPage(page);
        if (test(rows)) {
            return rows;
        }
        if (Date.now() - started > 60000) {
            throw new Error(`${what} never came; the screen:\n${rows.join('\n')}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

async function typeLine(page, text) {
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
}

module.exports = { serve, rowsOnPage, waitFor, typeLine };
