// The fit's font size, for cells laid out as a browser lays a monospace
// font's out, rounded to the screen's pixels, at the windows people have
// and at a browser's zooms.
import assert from 'node:assert/strict';
import test from 'node:test';
import { answersWidthFor, fitFontSize, followZoom, layOut, LEGIBLE_ROW_PX } from '../../../web/fit.js';
import { ANSWERS_GAP_PX } from '../../../web/theme.js';

// A monospace font's cells at `size` px, at a pixel ratio: 0.6 of the size
// wide and 1.17 of it tall, a row rounded up to the screen's pixels.
const cellsFor = (ratio) => (size) => {
    const rowHeight = Math.ceil(size * 1.17 * ratio) / ratio;
    return { width: Math.round(size * 0.6 * ratio * 80) / ratio, height: rowHeight * 24, rowHeight };
};

const WINDOWS = [
    // name, the room left for the cells, pixel ratio
    ['1280x800', { width: 1264, height: 712 }, 1],
    ['1366x768 at 125 %', { width: 1077, height: 546 }, 1.25],
    ['1920x1080', { width: 1904, height: 992 }, 1],
    ['1024x600', { width: 1008, height: 512 }, 1],
];

test('the cells fill the room as far as they keep their shape, and never pass it', () => {
    for (const [name, room, ratio] of WINDOWS) {
        const cellsAt = cellsFor(ratio);
        const cells = cellsAt(fitFontSize(cellsAt, room));
        assert.ok(cells.width <= room.width && cells.height <= room.height, `${name}: ${JSON.stringify(cells)}`);
        const filled = Math.max(cells.width / room.width, cells.height / room.height);
        assert.ok(filled > 0.97, `${name}: only ${(filled * 100).toFixed(1)} % of the room filled`);
    }
});

test('a phone held either way keeps its rows legible, past its room', () => {
    const cases = [
        // name, the room left for the cells, how it passes the room
        ['upright', { width: 344, height: 560 }, 'width'],
        ['on its side, 844x390', { width: 828, height: 262 }, 'height'],
        ['on its side, 640x360', { width: 624, height: 232 }, 'height'],
    ];
    for (const [name, room, passed] of cases) {
        const cellsAt = cellsFor(3);
        const cells = cellsAt(fitFontSize(cellsAt, room));
        assert.ok(cells.rowHeight >= LEGIBLE_ROW_PX, `${name}: rows of ${cells.rowHeight} px`);
        assert.ok(cells.rowHeight < LEGIBLE_ROW_PX + 1, `${name}: rows of ${cells.rowHeight} px, larger than needed`);
        assert.ok(cells[passed] > room[passed], `${name}: ${JSON.stringify(cells)}`);
    }
});

test('the answers stand beside the terminal at the usual windows, with legible rows, and below elsewhere', () => {
    const PADDING = 16;
    const cases = [
        // name, the window's width, the room left for the cells, upright, pixel ratio, beside
        ['1280x800', 1280, { width: 1264, height: 712 }, false, 1, true],
        ['1366x768', 1366, { width: 1350, height: 680 }, false, 1, true],
        ['1920x1080', 1920, { width: 1904, height: 992 }, false, 1, true],
        ['1024x600', 1024, { width: 1008, height: 512 }, false, 1, true],
        ['800x600', 800, { width: 784, height: 512 }, false, 1, false],
        ['a phone held upright', 360, { width: 344, height: 560 }, true, 3, false],
        ['a phone on its side, 844x390', 844, { width: 828, height: 262 }, false, 3, false],
        ['a phone on its side, 640x360', 640, { width: 624, height: 232 }, false, 3, false],
    ];
    for (const [name, windowWidth, room, upright, ratio, beside] of cases) {
        const cellsAt = cellsFor(ratio);
        const answersWidth = answersWidthFor(windowWidth);
        const { size, answersBeside } = layOut(cellsAt, room, upright, answersWidth);
        assert.equal(answersBeside, beside, name);
        const cells = cellsAt(size);
        assert.ok(cells.rowHeight >= 14, `${name}: rows of ${cells.rowHeight} px`);
        if (beside) {
            const used = cells.width + PADDING + ANSWERS_GAP_PX + answersWidth;
            assert.ok(used <= windowWidth, `${name}: the terminal and the answers take ${used} px`);
        } else {
            assert.equal(size, fitFontSize(cellsAt, room), `${name}: the terminal is not fitted to the room`);
        }
    }
});

const AT_100 = {
    devicePixelRatio: 1,
    screenWidth: 1920,
    outerWidth: 1280,
    outerHeight: 850,
    innerWidth: 1280,
    innerHeight: 750,
    fineMouse: true,
};

test("the browser's zoom, as Chromium and Firefox show it, and what is no zoom", () => {
    const cases = [
        ['Chromium at 200 %', { ...AT_100, innerWidth: 640, innerHeight: 375 }, 2],
        ['Chromium at 100 %, its borders', { ...AT_100, outerWidth: 1290 }, 1],
        ['a panel beside the page', { ...AT_100, innerWidth: 1030 }, 1],
        ['Firefox at 150 %', { ...AT_100, devicePixelRatio: 1.5, screenWidth: 1280 }, 1.5],
        ['a phone', { ...AT_100, fineMouse: false, innerWidth: 640, innerHeight: 375 }, 1],
    ];
    for (const [name, view, zoom] of cases) {
        assert.equal(followZoom(AT_100)(view), zoom, name);
    }
    const moved = followZoom(AT_100);
    assert.equal(moved({ ...AT_100, devicePixelRatio: 2 }), 1, 'a window moved to a screen of twice the pixels');
});
