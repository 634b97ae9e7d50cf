// A screen's hold, and the first screen's rows, from what the program
// writes.
import assert from 'node:assert/strict';
import test from 'node:test';
import { stillToShow } from '../../../web/screen-output.js';
import { rowsOfScreen } from '../../../web/first-screen.js';
import { createOutputReader } from '../../../web/output-reader.js';

test('a screen is shown, from when the page drew it, as long as the program held it', () => {
    // Held from 1000 ms on the worker's clock, drawn by the page at 5000.
    const hold = { posted: 1000, drawnAt: 5000 };
    const cases = [
        ['cleared 700 ms after, asked at once', hold, false, 1700, 5000, 700],
        ['asked 300 ms late', hold, false, 1700, 5300, 400],
        ['asked after the time was up', hold, false, 1700, 6000, 0],
        ['a screen that waited for the student holds nothing', hold, true, 1700, 5000, 0],
        ['a clear of the page its own', hold, false, null, 5000, 0],
        ['a screen not yet held', null, false, 1700, 5000, 0],
    ];
    for (const [name, held, waited, cleared, now, wait] of cases) {
        assert.equal(stillToShow(held, waited, cleared, now), wait, name);
    }
});

const posts = (...texts) => {
    const reader = createOutputReader();
    return texts.map((text) => ({ pieces: reader.read(new TextEncoder().encode(text)), at: 0 }));
};

test("the first screen's rows are those after the last clear, wrapped at 80 columns", () => {
    const bar = '_'.repeat(80);
    assert.deepEqual(rowsOfScreen(posts('old\x1b[24;1H\n\x1b[H\x1b[J', `\n${bar}|a|\nSelect:>`, '')), [
        '',
        bar,
        '|a|',
        'Select:>',
    ]);
    assert.deepEqual(rowsOfScreen(posts('a\x1b[1mb\x1b[0mc')), ['abc'], 'a colour is no row');
    assert.equal(rowsOfScreen(posts('\n'.repeat(24))), null, 'more rows than the terminal has');
});

test('printed, each screen is its rows without the empty ones at its end, and the stars only their last frame', async () => {
    const { printedScreens } = await import('../../../web/print.js');
    const menu = ['', 'MENU', '| 1.) To practice Exponents. |', 'Select an option:> 4'];
    const stars = Array.from({ length: 6250 }, (_, at) => (at % 3 === 0 ? '*' : '                    *'));
    const rows = [...menu, ...Array(13).fill(''), ...stars, ...menu, '', ''];
    const starsFrom = menu.length + 13;
    const screens = printedScreens(rows, [starsFrom, starsFrom + stars.length]);
    assert.deepEqual(
        screens.map((screen) => screen.rows),
        [menu, stars.slice(-24), menu],
    );
    assert.deepEqual(
        screens.map((screen) => screen.start),
        [0, starsFrom, starsFrom + stars.length],
        'where each screen starts, for its drawing',
    );
    const rowsOf = (printed) => printed.map((screen) => screen.rows);
    assert.deepEqual(rowsOf(printedScreens(['a', 'b', '', 'c'], [])), [['a', 'b', '', 'c']], 'a screen with no clear');
    assert.deepEqual(rowsOf(printedScreens(['a', ''], [1])), [['a']], 'a cleared screen left empty');
});
