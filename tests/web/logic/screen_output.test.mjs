// The screens' timing: the terminal's one writer driven by a terminal, a
// clock, frames and timers of the test's own, a millisecond at a time. Each
// screen the program held is shown as long as it held it, from the frame
// that showed it, however late the terminal takes a write in or a frame
// comes; a new screen waits for the one before it to be shown; what is to
// be done in a screen's turn is done there; the stars are gathered a frame
// at a time; and the markers of the screens are let go with the history.
import assert from 'node:assert/strict';
import test from 'node:test';
import { createScreenOutput, WRITE_AT_MOST } from '../../../web/screen-output.js';
import { createOutputReader } from '../../../web/output-reader.js';

const FRAME_MS = 16;
const CLEAR = '\x1b[24;1H\n\x1b[H\x1b[J';

// A page in miniature. `takeInLag` is how long the terminal takes to take a
// write in, and `msPerCharacter` how long it then parses each character,
// one write after another, as xterm.js does; `slowFrames` maps the moment
// a frame would come to the moment it does. Everything that happens is
// logged in order, with its moment: ['taken', text], ['frame'], ['then',
// name].
function aPage({ takeInLag = 0, msPerCharacter = 0, slowFrames = {} } = {}) {
    let time = 0;
    const log = [];
    const incoming = [];
    let frames = [];
    let nextFrameAt = FRAME_MS;
    let timers = [];
    const markers = [];
    const terminal = {
        rows: 24,
        buffer: { active: { cursorY: 0, baseY: 0, viewportY: 0 } },
        write(text, taken) {
            const after = Math.max(time + takeInLag, incoming.at(-1)?.at ?? 0);
            incoming.push({ text, taken, at: after + text.length * msPerCharacter });
        },
        registerMarker() {
            const disposing = [];
            const marker = {
                line: markers.length,
                isDisposed: false,
                onDispose: (then) => disposing.push(then),
                dispose() {
                    marker.isDisposed = true;
                    disposing.forEach((then) => then());
                },
            };
            markers.push(marker);
            return marker;
        },
    };
    const output = createScreenOutput({
        terminal,
        now: () => time,
        nextFrame: (then) => frames.push(then),
        after: (then, ms) => {
            const timer = { then, at: time + ms };
            timers.push(timer);
            return timer;
        },
        cancel: (timer) => {
            timers = timers.filter((kept) => kept !== timer);
        },
    });
    const reader = createOutputReader();

    function step() {
        time += 1;
        while (incoming.length > 0 && incoming[0].at <= time) {
            const { text, taken } = incoming.shift();
            if (text !== '') {
                log.push({ at: time, what: 'taken', text });
            }
            taken?.();
        }
        if (time >= nextFrameAt) {
            const now = frames;
            frames = [];
            log.push({ at: time, what: 'frame' });
            now.forEach((frame) => frame());
            const comes = nextFrameAt + FRAME_MS;
            nextFrameAt = slowFrames[comes] ?? comes;
        }
        for (const timer of timers.filter((one) => one.at <= time)) {
            timers = timers.filter((kept) => kept !== timer);
            timer.then();
        }
    }

    return {
        output,
        log,
        markers,
        // The program's post of `text`, made at `posted` on its clock.
        post: (text, posted) => output.show(reader.read(new TextEncoder().encode(text)), posted),
        until(end) {
            while (time < end) {
                step();
            }
        },
        // When `text` was taken in, and the first frame after, which
        // showed it.
        taken: (text) => log.find((entry) => entry.what === 'taken' && entry.text.includes(text))?.at ?? null,
        shown(text) {
            const taken = log.findIndex((entry) => entry.what === 'taken' && entry.text.includes(text));
            return log.slice(taken).find((entry) => entry.what === 'frame')?.at ?? null;
        },
    };
}

// Each screen the program holds, shown as long as it held it: `held` ms on
// the worker's clock, between the post of its text and that of the clear
// after its pause, both posted as the program made them.
const HOLDS = [
    // name, the page, the screen's text, how long it was held
    ['an answer, at once', {}, '5! equals 120\n\n', 700],
    ['"Invalid input!", at once', {}, 'Invalid input!\x07\n', 40],
    ['a write taken 300 ms late', { takeInLag: 300 }, '5! equals 120\n\n', 700],
    ['a hold begun in a frame 250 ms late', { slowFrames: { 32: 282 } }, '2^10 equals 1024\n\n', 300],
    ['a single zero, held long', {}, 'So the zero is (-1,0)\n', 1200],
];

for (const [name, options, text, held] of HOLDS) {
    test(`a held screen shown as long as the program held it: ${name}`, () => {
        const page = aPage(options);
        page.post(text, 1000);
        page.until(held);
        page.post(`\x07${CLEAR}MENU`, 1000 + held);
        page.until(held + 2000);
        const shown = page.shown(text);
        const cleared = page.taken('MENU');
        assert.ok(shown !== null && cleared !== null, JSON.stringify(page.log));
        assert.ok(cleared - shown >= held, `${name}: shown ${cleared - shown} ms of ${held}`);
        const lag = options.takeInLag ?? 0;
        assert.ok(cleared - shown <= held + lag + 2 * FRAME_MS, `${name}: shown ${cleared - shown} ms, held ${held}`);
    });
}

test('two screens in one post: the second is drawn only after a frame has shown the first', () => {
    const page = aPage();
    page.post(`Invalid input!\x07\n${CLEAR}Enter a positive integer: `, 1000);
    page.until(500);
    const first = page.log.findIndex((entry) => entry.text?.includes('Invalid input!'));
    const second = page.log.findIndex((entry) => entry.text?.includes('Enter a positive integer'));
    assert.ok(first >= 0 && second > first, JSON.stringify(page.log));
    assert.ok(
        page.log.slice(first, second).some((entry) => entry.what === 'frame'),
        `drawn in one frame: ${JSON.stringify(page.log)}`,
    );
});

// The menu drawn in its own frame, or at once with everything else the
// program wrote while the page loaded, as the page takes it over.
const WAITED_ON = [
    ['drawn in its frame', () => {}],
    ['drawn at once as the page takes the program over', (page) => page.output.drawNow()],
];

for (const [name, drawn] of WAITED_ON) {
    test(`a screen that waited for the student holds nothing once answered: the next is drawn in the same frame: ${name}`, () => {
        const page = aPage();
        page.post('Enter a positive integer: ', 1000);
        page.output.programWaits();
        drawn(page);
        page.until(2000);
        page.output.echo('5\n');
        page.post(`${CLEAR}5! equals 120`, 1010);
        page.until(2100);
        const at = (text) => page.log.findIndex((entry) => entry.text?.includes(text));
        assert.ok(at('5\n') >= 0 && at('5! equals') > at('5\n'), JSON.stringify(page.log));
        assert.ok(
            !page.log.slice(at('5\n'), at('5! equals')).some((entry) => entry.what === 'frame'),
            `a frame between the echo and the answer: ${JSON.stringify(page.log)}`,
        );
    });
}

// An answer posted with the clear before it, which the terminal takes in a
// frame after the clear: the hold counts from the frame that shows the
// whole post, the answer with it.
test('an answer is held from the frame that shows it, though its clear was drawn a frame before it', () => {
    const page = aPage({ msPerCharacter: 1 });
    const held = 300;
    page.post(`${CLEAR}5! equals 120\n\n`, 1000);
    page.post(`\x07${CLEAR}MENU`, 1000 + held);
    page.until(2000);
    const at = (text) => page.log.findIndex((entry) => entry.text?.includes(text));
    assert.ok(
        page.log.slice(at(CLEAR), at('5! equals')).some((entry) => entry.what === 'frame'),
        `the clear and the answer drawn in one frame: ${JSON.stringify(page.log)}`,
    );
    const shown = page.shown('5! equals 120');
    // The menu's clear takes the answer away once taken in.
    const cleared = page.log.findLast((entry) => entry.what === 'taken' && entry.text === CLEAR).at;
    assert.ok(cleared - shown >= held, `shown ${cleared - shown} ms of ${held}`);
});

// The stars, written in several posts while the program held their screen,
// gathered by a page that draws late and taken in by the terminal as slowly
// as WebKitGTK takes them: their screen has been shown since their first
// post, and the menu follows their last at once.
test('a screen slow to draw is held from the frame that showed its first post, not its last', () => {
    const page = aPage({ msPerCharacter: 0.0003 });
    const stars = Array.from({ length: 999 }, () => `*${' '.repeat(499)}`).join('');
    const held = 100;
    const posts = 4;
    const part = stars.length / posts;
    for (let post = 0; post < posts; post++) {
        page.post(`${post === 0 ? CLEAR : ''}${stars.slice(post * part, (post + 1) * part)}`, 1000 + post * 25);
    }
    page.post(`\x07${CLEAR}MENU`, 1000 + held);
    page.until(2000);
    // The last of the stars' writes ends with the bell.
    const lastStars = page.log.findLastIndex((entry) => entry.what === 'taken' && entry.text.endsWith('\x07'));
    const starsShown = page.log.slice(lastStars).find((entry) => entry.what === 'frame').at;
    const cleared = page.taken('MENU');
    assert.ok(cleared - page.shown(CLEAR) >= held, `shown ${cleared - page.shown(CLEAR)} ms of ${held}`);
    assert.ok(cleared - starsShown <= 2 * FRAME_MS, `the menu came ${cleared - starsShown} ms after the last stars`);
});

test("what is done in a screen's turn is done after its text is taken in and before the next screen", () => {
    const page = aPage({ takeInLag: 200 });
    page.post("So the zero's are (2,0) and (-2,0)\n", 1000);
    page.output.whenDrawn(() => page.log.push({ what: 'then', name: 'the drawing' }));
    page.post(`\x07${CLEAR}MENU`, 1300);
    page.until(2000);
    const at = (found) => page.log.findIndex(found);
    const answer = at((entry) => entry.text?.includes('(2,0)'));
    const drawing = at((entry) => entry.name === 'the drawing');
    const cleared = at((entry) => entry.text?.includes(CLEAR));
    assert.ok(answer >= 0 && answer < drawing && drawing < cleared, JSON.stringify(page.log));
});

test('the stars, posted a few at a time, are drawn a frame at a time, all of them, in order', () => {
    const page = aPage();
    const rows = Array.from({ length: 400 }, (_, row) => `${' '.repeat(row % 80)}*`.padEnd(80));
    rows.forEach((row, at) => {
        page.post(row, 1000 + at);
        page.until(at + 1);
    });
    page.until(1000);
    const writes = page.log.filter((entry) => entry.what === 'taken');
    const frames = page.log.filter((entry) => entry.what === 'frame').length;
    assert.equal(writes.map((entry) => entry.text).join(''), rows.join(''));
    assert.ok(writes.length <= frames, `${writes.length} writes in ${frames} frames`);
});

test('the stars posted all at once go to the terminal a few thousand characters a write, the clear after them all', () => {
    const page = aPage();
    const stars = Array.from({ length: 999 }, () => `*${' '.repeat(499)}`).join('');
    page.post(stars, 1000);
    page.post(`\x07${CLEAR}MENU`, 1001);
    page.until(1000);
    const writes = page.log.filter((entry) => entry.what === 'taken').map((entry) => entry.text);
    const cleared = writes.findIndex((text) => text.includes(CLEAR));
    assert.equal(writes.slice(0, cleared).join(''), `${stars}\x07`);
    assert.ok(cleared > 1, `the stars went in ${cleared} writes`);
    assert.ok(
        writes.every((text) => text.length <= WRITE_AT_MOST),
        `a write of ${Math.max(...writes.map((text) => text.length))} characters`,
    );
    const starsShown = page.shown(writes[cleared - 1]);
    assert.ok(starsShown !== null && starsShown <= page.taken('MENU'), JSON.stringify(page.log.slice(-6)));
});

test("the screens' markers are let go as the history lets their rows go", () => {
    const page = aPage();
    for (let screen = 0; screen < 30; screen++) {
        page.post(`${CLEAR}screen ${screen}`, 1000 + screen);
        page.until(40 * (screen + 1));
    }
    assert.equal(page.output.screenStartRows().length, 30);
    page.markers.slice(0, 20).forEach((marker) => marker.dispose());
    assert.deepEqual(page.output.screenStartRows(), [20, 21, 22, 23, 24, 25, 26, 27, 28, 29]);
    assert.equal(page.output.screenStartRow(), 29);
});
