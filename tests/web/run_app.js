// The served page as an app, in Debian's Chromium with a fresh profile of
// its own: what Chromium needs to install it, its service worker keeping it
// for use with no network, and an update to a new release, which must take
// over whole at the next opening and never run beside the old one. And the
// page opened from a disk: the single file with no service worker tried,
// index.html with its message.
//   node run_app.js PAGE_FOLDER NPM_FOLDER SOURCE_WEB_FOLDER
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { checkerFaults } = require('./accessibility_checker.js');
const { withEngine } = require('./browsers.js');
const {
    WAIT_MS,
    serve,
    stopServing,
    recordTheRows,
    rowsOnPage,
    waitFor,
    answerAFactorial,
} = require('./terminal_page.js');

const [pageFolder, npmFolder, webSources] = process.argv.slice(2).map((folder) => path.resolve(folder));

// ---- Two releases -----------------------------------------------------------

// The second differs in the page's script and in the program's: each marks
// the page it runs in, the page's script on the document, the program's by
// writing "[B]" to the terminal as it starts.
async function secondRelease(first) {
    const second = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-practice-release-b-'));
    fs.cpSync(first, second, { recursive: true });
    fs.appendFileSync(path.join(second, 'page.js'), "\ndocument.documentElement.dataset.release = 'B';\n");
    // The program's script stands inside index.html.
    const index = path.join(second, 'index.html');
    const programStarts = /<script type="text\/plain" id="program"[^>]*>\n/u;
    const html = fs.readFileSync(index, 'utf8');
    assert.match(html, programStarts, "index.html holds no program's script");
    fs.writeFileSync(
        index,
        html.replace(programStarts, (start) => `${start}postMessage({ output: new TextEncoder().encode('[B]') });\n`),
    );
    const kept = [
        ...fs.readFileSync(path.join(first, 'service-worker.js'), 'utf8').matchAll(/\['([^']+)', 'sha256-/g),
    ].map((found) => found[1]);
    const { writeServiceWorker } = await import(
        pathToFileURL(path.join(webSources, 'service-worker-release.mjs')).href
    );
    writeServiceWorker(second, path.join(webSources, 'service-worker.js'), kept);
    return second;
}

// ---- The page ---------------------------------------------------------------

// Before the page's own scripts: every service worker the page tried to
// register, and whether the page had loaded by then.
function watchRegistrations() {
    window.registrations = [];
    if (navigator.serviceWorker) {
        const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
        navigator.serviceWorker.register = (...args) => {
            window.registrations.push(`${args[0]}, ${document.readyState}`);
            return register(...args);
        };
    }
}

async function open(browser, url) {
    const page = await browser.newPage();
    await page.goto(url);
    return page;
}

// The second release's marker stands before the menu and moves it along
// its rows, so here the menu is known by its prompt alone.
const atTheMenu = (rows) => rows.some((row) => row.includes('Select an option:>'));

async function factorialOfFive(page) {
    await waitFor(page, 'the menu', atTheMenu);
    await answerAFactorial(page);
}

// Which release the page's script and the program each are, which must be
// one and the same, once the program waits at its menu.
async function releaseRunning(page) {
    await waitFor(page, 'the menu', atTheMenu);
    const script = await page.evaluate(() => document.documentElement.dataset.release || 'A');
    const program = (await rowsOnPage(page)).some((row) => row.includes('[B]')) ? 'B' : 'A';
    assert.equal(program, script, `the page runs release ${script}'s script with release ${program}'s program`);
    return script;
}

async function checkClean(page) {
    assert.deepEqual(page.errors, [], 'the page reported errors');
    assert.deepEqual(await page.evaluate(() => window.violations), [], 'the content security policy was violated');
}

// ---- The cases --------------------------------------------------------------

const cases = [];
function test(name, run) {
    cases.push({ name, run });
}

test('served: installable, its manifest as a launcher reads it, its service worker ready', async (site) => {
    const page = await open(site.browser, site.url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // Its install takes the processor from the first menu on a slow
    // machine, so it waits until the page has loaded.
    assert.deepEqual(await page.evaluate(() => window.registrations), ['service-worker.js, complete']);
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { errors, data } = await session.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Algebra Practice');
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual(
        manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`),
        ['192x192 any', '512x512 any', '512x512 maskable'],
    );
    await session.detach();
    await factorialOfFive(page);
    await checkClean(page);
    await page.close();
});

// run_page.js opens the served page offline in every engine; here it is
// the app's own step, between its install and its update: the release it
// keeps, under a school's path, in the profile it was installed in.
test('served: with the web server stopped, the page opens and answers', async (site) => {
    await site.stop();
    const page = await open(site.browser, site.url);
    await factorialOfFive(page);
    await checkClean(page);
    await page.close();
    await site.start(site.first);
});

// Waits, within WAIT_MS, until no release waits any more: the browser lets
// a waiting release take over only once it has let go of every page of the
// old one, which on a busy machine comes some time after they are closed.
// Watched from a blank page, which no release serves.
async function untilNoReleaseWaits(browser) {
    const watcher = await browser.newPage();
    const session = await watcher.createCDPSession();
    const statuses = new Map();
    const settled = new Promise((resolve) => {
        session.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
            for (const { versionId, status } of versions) {
                statuses.set(versionId, status);
            }
            const all = [...statuses.values()];
            if (all.includes('activated') && !all.some((status) => ['installed', 'activating'].includes(status))) {
                resolve(true);
            }
        });
    });
    await session.send('ServiceWorker.enable');
    const timeout = new Promise((resolve) => setTimeout(() => resolve(false), WAIT_MS));
    const took = await Promise.race([settled, timeout]);
    await watcher.close();
    assert.ok(took, `a release still waits: ${JSON.stringify([...statuses])}`);
}

test('served: a new release is fetched in the background and takes over whole at the next opening', async (site) => {
    site.current = site.second;
    // Opened once more, the page is still the first release, all of it; the
    // second is fetched meanwhile and waits.
    const page = await open(site.browser, site.url);
    assert.equal(await releaseRunning(page), 'A');
    const waiting = await page.evaluate(async (limit) => {
        const started = Date.now();
        const registration = await navigator.serviceWorker.getRegistration();
        while (!registration.waiting && Date.now() - started < limit) {
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return registration.waiting !== null;
    }, WAIT_MS);
    assert.ok(waiting, 'the new release was never fetched');
    assert.equal((await page.evaluate(() => caches.keys())).length, 2, 'the new release is not kept apart');
    // Another page opened meanwhile is still the first release.
    const another = await open(site.browser, site.url);
    assert.equal(await releaseRunning(another), 'A');
    await checkClean(another);
    await another.close();
    await answerAFactorial(page);
    assert.equal(await releaseRunning(page), 'A');
    await checkClean(page);
    await page.close();
    await untilNoReleaseWaits(site.browser);

    const next = await open(site.browser, site.url);
    assert.equal(await releaseRunning(next), 'B');
    await answerAFactorial(next);
    const releases = await next.evaluate(() => caches.keys());
    assert.equal(releases.length, 1, `releases kept: ${releases}`);
    await checkClean(next);
    await next.close();
});

test('from a disk: the single file tries no service worker; index.html says, legibly, to open it instead', async (site) => {
    const single = await open(site.browser, `file://${path.join(pageFolder, 'algebra-practice.html')}`);
    await factorialOfFive(single);
    assert.deepEqual(await single.evaluate(() => window.registrations), []);
    await checkClean(single);
    await single.close();

    const page = await open(site.browser, `file://${path.join(pageFolder, 'index.html')}`);
    const said = await page.$eval('#serve-me', (element) => (element.hidden ? '' : element.textContent));
    assert.match(said, /open\s+algebra-practice\.html instead/);
    assert.ok(
        await page.$eval('#keys-hint', (hint) => !hint.checkVisibility()),
        'a page with no terminal says how to leave it',
    );
    assert.deepEqual(await page.evaluate(() => window.registrations), []);
    // Before the checker, whose fetches of the style sheets a page from a
    // disk refuses, and logs.
    await checkClean(page);
    assert.deepEqual(await checkerFaults(page, npmFolder), [], 'the message is hard to read');
    await page.close();
});

// ---- The run ----------------------------------------------------------------

async function main() {
    const site = { first: pageFolder, second: await secondRelease(pageFolder) };
    site.current = site.first;
    site.start = async () => {
        site.server = await serve(() => site.current, {}, site.port || 0);
        site.port = site.server.address().port;
        // Under a path of its own, as a school's server would have it.
        site.url = `http://127.0.0.1:${site.port}/maths/algebra/index.html`;
    };
    site.stop = () => stopServing(site.server);
    await site.start();
    let failed = 0;
    await withEngine('Chromium', npmFolder, [recordTheRows, watchRegistrations], async (browser) => {
        site.browser = browser;
        // Each case builds on the one before: the release kept, then offline,
        // then the update.
        for (const { name, run } of cases) {
            try {
                await run(site);
                console.log(`ok: ${name}`);
            } catch (error) {
                failed += 1;
                console.log(`FAILED: ${name}\n${error.stack}`);
                break;
            }
        }
    });
    await site.stop();
    fs.rmSync(site.second, { recursive: true, force: true });
    console.log(failed === 0 ? `${cases.length} passed` : 'failed');
    process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
