// The page's cases: the quadratic's answer drawn beside the terminal. The
// points at the program's zeros, where the axes' own ticks put them; the
// words, said once; the drawing kept through the clears and the other
// exercises until Start again; where it stands at the windows people have,
// in forced colours and in the print.
'use strict';

const assert = require('node:assert/strict');
const {
    waitFor,
    waitForMenu,
    typeLine,
    answerAFactorial,
    answerAQuadratic,
    answerTheCoefficients,
} = require('./terminal_page.js');
const { caseTable, ctrlD, forgetTheRecords, UPRIGHT } = require('./page_steps.js');
const { checkerFaults } = require('./accessibility_checker.js');

const { cases, test } = caseTable();

const NOTHING_YET = 'The curve of your last quadratic is drawn here: menu item 3.';

// Runs in the page: each change of the drawing's words, with the rows the
// terminal showed in the frame that drew it.
function recordTheDrawings() {
    window.drawings = [];
    const figure = document.getElementById('curve');
    new MutationObserver(() => {
        const words = figure.querySelector('figcaption')?.textContent;
        const at = performance.now();
        requestAnimationFrame(() => window.drawings.push({ at, words, rows: window.rowsNow() }));
    }).observe(figure, { childList: true, subtree: true });
}

// The drawing as laid out: its words, each zero's point and label, and the
// axes' scale from the x-axis's ticks, in the page's pixels.
function drawnOnPage(page) {
    return page.evaluate(() => {
        const figure = document.getElementById('curve');
        const centre = (element) => {
            const box = element.getBoundingClientRect();
            return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
        };
        const ticks = Array.from(figure.querySelectorAll('.tick.x'), (tick) => ({
            value: Number(tick.dataset.value),
            x: centre(tick).x,
        }));
        const axis = figure.querySelector('.axis.x');
        return {
            words: figure.querySelector('figcaption').textContent,
            drawn: figure.querySelector('svg') !== null,
            ticks,
            axisY: axis ? centre(axis).y : null,
            zeros: Array.from(figure.querySelectorAll('.zero'), centre),
            labels: Array.from(figure.querySelectorAll('.zero-label'), (label) => label.textContent),
        };
    });
}

// The points the program wrote in its answer's row, "(x,0)" each.
const writtenPoints = (answer) => Array.from(answer.matchAll(/\(([^,()]+),0\)/gu), (point) => point[1]);

const ANSWERS = [
    // typed, the answer's row, how the words begin
    [['1', '0', '-4'], "So the zero's are (2,0) and (-2,0)", 'y = x² − 4 crosses the x-axis at −2 and 2.'],
    [['1', '2', '1'], 'So the zero is (-1,0)', 'y = x² + 2x + 1 touches the x-axis at −1.'],
    [['1', '0', '4'], "No powers of i's!", 'y = x² + 4 lies wholly above the x-axis and never meets it.'],
    [['0', '2', '1'], "So the zero's are (nan,0) and (-inf,0)", 'y = 2x + 1 is a line, not a parabola.'],
    [
        ['1e-9', '1', '0'],
        "So the zero's are (0,0) and (-1e+09,0)",
        'y = 1e-09·x² + x crosses the x-axis at −1e+09 and 0.',
    ],
];

for (const [typed, answer, words] of ANSWERS) {
    test(
        `(${typed.join(', ')}) drawn: its points at the program's zeros, its words said once, kept until Start again`,
        async (page, { npmFolder }) => {
            await page.evaluate(recordTheDrawings);
            await waitForMenu(page);
            assert.equal((await drawnOnPage(page)).words, NOTHING_YET);
            await page.evaluate(() => {
                window.announced = [];
            });
            await answerAQuadratic(page, typed, answer);
            await waitForMenu(page);

            // Drawn once, in a frame that showed its answer. Not always
            // before the bell that ends the answer's pause: a page that draws
            // late takes the answer, its drawing and the bell in one frame.
            const drawings = (await page.evaluate(() => window.drawings)).filter(
                (drawing) => drawing.words !== NOTHING_YET,
            );
            assert.equal(drawings.length, 1, `drawn ${drawings.length} times`);
            assert.ok(drawings[0].words.startsWith(words), `the words: ${drawings[0].words}`);
            assert.ok(drawings[0].rows.includes(answer), `drawn over another screen:\n${drawings[0].rows.join('\n')}`);

            // Each point the program wrote that is a number, marked where
            // the axes' ticks put it, and labelled as it was written.
            const drawn = await drawnOnPage(page);
            assert.equal(drawn.words, drawings[0].words, 'the drawing was gone when the menu came back');
            const points = writtenPoints(answer).filter((text) => Number.isFinite(Number(text)));
            assert.deepEqual(drawn.labels.toSorted(), points.map((text) => `(${text},0)`).toSorted());
            assert.equal(drawn.zeros.length, points.length, 'a point marked that the program did not write');
            if (points.length > 0) {
                const [first, last] = [drawn.ticks[0], drawn.ticks[drawn.ticks.length - 1]];
                const xOf = (value) =>
                    first.x + ((value - first.value) * (last.x - first.x)) / (last.value - first.value);
                for (const text of points) {
                    const expected = xOf(Number(text));
                    assert.ok(
                        drawn.zeros.some(
                            (zero) => Math.abs(zero.x - expected) <= 1 && Math.abs(zero.y - drawn.axisY) <= 1,
                        ),
                        `no point at ${text}, ${expected.toFixed(1)} px: ${JSON.stringify(drawn.zeros)}`,
                    );
                }
            }

            if (typed.join() === '1,0,-4') {
                assert.deepEqual(await checkerFaults(page, npmFolder), [], 'the accessibility checker');
            }

            // The words, said once, after the answer they describe.
            const said = (await page.evaluate(() => window.announced)).map((announced) => announced.text);
            assert.equal(said.filter((text) => text === drawn.words).length, 1, `said: ${JSON.stringify(said)}`);
            assert.ok(
                said.indexOf(drawn.words) > said.indexOf(answer),
                `said before the answer: ${JSON.stringify(said)}`,
            );

            // Kept through the menu, a factorial and its clears.
            await answerAFactorial(page);
            await waitForMenu(page);
            assert.deepEqual(await drawnOnPage(page), drawn, 'the drawing changed with a factorial');
            await ctrlD(page);
            await page.waitForSelector('#ended:not([hidden])');
            await forgetTheRecords(page);
            await page.click('#again');
            await waitForMenu(page);
            const again = await drawnOnPage(page);
            assert.equal(again.words, NOTHING_YET);
            assert.equal(again.drawn, false, 'Start again left the drawing');
        },
        typed[0] === '1' && typed[2] === '-4' ? {} : { where: 'served' },
    );
}

test(
    'a second quadratic takes the place of the first',
    async (page) => {
        await waitForMenu(page);
        await answerAQuadratic(page, ['1', '0', '-4'], "So the zero's are (2,0) and (-2,0)");
        await waitForMenu(page);
        await answerAQuadratic(page, ['1', '2', '1'], 'So the zero is (-1,0)');
        await waitForMenu(page);
        const drawn = await drawnOnPage(page);
        assert.deepEqual(drawn.labels, ['(-1,0)']);
        assert.equal(await page.evaluate(() => document.querySelectorAll('#curve svg').length), 1);
    },
    { where: 'served' },
);

// The terminal's box, the drawing's, and how far the page reaches.
function layout(page) {
    return page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        return {
            terminal: box('screen'),
            curve: box('curve'),
            row: document.querySelector('.xterm-rows > div').getBoundingClientRect().height,
            pageWidth: document.documentElement.scrollWidth,
            pageHeight: document.documentElement.scrollHeight,
            windowWidth: window.innerWidth,
            windowHeight: window.innerHeight,
        };
    });
}

for (const [size, viewport, engines] of [
    ['1280x800', { width: 1280, height: 800 }, undefined],
    ['1366x768', { width: 1366, height: 768 }, ['Chromium']],
    ['1920x1080', { width: 1920, height: 1080 }, ['Chromium']],
]) {
    test(
        `at ${size} the drawing stands beside the terminal, in view, and neither a line typed nor the drawing moves the terminal`,
        async (page) => {
            await waitForMenu(page);
            const before = await layout(page);
            // A line as long as the row, taken back to the one 3 that
            // chooses the exercise.
            const typed = '3'.repeat(61);
            await page.keyboard.type(typed);
            await waitFor(page, 'the line typed', (rows) => rows[10].endsWith(typed));
            assert.deepEqual((await layout(page)).terminal, before.terminal, 'a line typed moved the terminal');
            for (let left = typed.length; left > 1; left--) {
                await page.keyboard.press('Backspace');
            }
            await page.keyboard.press('Enter');
            await answerTheCoefficients(page, ['1', '0', '4'], "No powers of i's!");
            await waitForMenu(page);
            const after = await layout(page);
            assert.ok(await page.evaluate(() => document.querySelector('#curve svg') !== null), 'nothing drawn');
            assert.deepEqual(after.terminal, before.terminal, 'the drawing moved the terminal');
            assert.ok(after.row >= 14, `rows of ${after.row} px`);
            assert.ok(after.curve.left >= after.terminal.right, 'the drawing is not beside the terminal');
            assert.ok(after.curve.right <= after.windowWidth, `the drawing ends at ${after.curve.right} px`);
            assert.ok(after.curve.bottom <= after.windowHeight, `the drawing ends at ${after.curve.bottom} px down`);
            assert.ok(
                after.pageWidth <= after.windowWidth && after.pageHeight <= after.windowHeight,
                'the page scrolls',
            );
            // A click on it takes no focus from the terminal: what is typed
            // next is answered.
            await page.click('#curve');
            await typeLine(page, '2');
            await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
        },
        { viewport, engines },
    );
}

test(
    'a phone held upright: the drawing below the terminal, no wider than the window',
    async (page) => {
        await waitForMenu(page);
        const before = await layout(page);
        await answerAQuadratic(page, ['1', '0', '-4'], "So the zero's are (2,0) and (-2,0)");
        await waitForMenu(page);
        const after = await layout(page);
        assert.deepEqual(after.terminal, before.terminal, 'the drawing moved the terminal');
        assert.ok(after.curve.top >= after.terminal.bottom, 'the drawing is not below the terminal');
        assert.ok(after.curve.right <= after.windowWidth + 0.5, `the drawing ends at ${after.curve.right} px`);
        assert.ok(after.pageWidth <= after.windowWidth, `the page is ${after.pageWidth} px wide`);
    },
    { viewport: UPRIGHT, engines: ['Chromium'], where: 'served' },
);

// The colours a style gives, as the engine computes them.
function coloursOf(page) {
    return page.evaluate(() => {
        const probe = (style) => {
            const element = document.createElement('span');
            element.style.cssText = style;
            document.body.append(element);
            const computed = getComputedStyle(element);
            const colours = { color: computed.color, background: computed.backgroundColor };
            element.remove();
            return colours;
        };
        const style = (selector) => getComputedStyle(document.querySelector(selector));
        return {
            curve: style('#curve .curve').stroke,
            zero: style('#curve .zero').fill,
            background: style('#curve svg').backgroundColor,
            canvasText: probe('color: CanvasText').color,
            highlight: probe('color: Highlight').color,
            canvas: probe('background-color: Canvas').background,
        };
    });
}

test(
    "in forced colours the drawing takes the system's colours",
    async (page) => {
        const session = await page.createCDPSession();
        await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
        await waitForMenu(page);
        await answerAQuadratic(page, ['1', '0', '-4'], "So the zero's are (2,0) and (-2,0)");
        await waitForMenu(page);
        const colours = await coloursOf(page);
        assert.equal(colours.curve, colours.canvasText, 'the curve');
        assert.equal(colours.zero, colours.highlight, 'the zeros');
        assert.equal(colours.background, colours.canvas, 'the background');
        await session.detach();
    },
    { engines: ['Chromium'], where: 'served' },
);

test(
    'printed, the drawing stands beside its screen, black on white',
    async (page) => {
        const answer = "So the zero's are (2,0) and (-2,0)";
        await waitForMenu(page);
        await answerAQuadratic(page, ['1', '0', '-4'], answer);
        await waitForMenu(page);
        await answerAFactorial(page);
        await waitForMenu(page);
        await page.emulateMediaType('print');
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        const printed = await page.evaluate(() =>
            Array.from(document.querySelectorAll('#printed .printed-screen'), (screen) => {
                const text = screen.querySelector('pre');
                const figure = screen.querySelector('figure');
                const curve = figure?.querySelector('.curve');
                return {
                    text: text.textContent,
                    beside: figure ? figure.getBoundingClientRect().left >= text.getBoundingClientRect().right : null,
                    stroke: curve ? getComputedStyle(curve).stroke : null,
                    background: figure ? getComputedStyle(figure.querySelector('svg')).backgroundColor : null,
                };
            }),
        );
        const withDrawing = printed.filter((screen) => screen.beside !== null);
        assert.equal(withDrawing.length, 1, `drawings printed beside ${withDrawing.length} screens`);
        assert.ok(withDrawing[0].text.includes(answer), `printed beside another screen:\n${withDrawing[0].text}`);
        assert.ok(withDrawing[0].beside, 'printed below its screen');
        assert.equal(withDrawing[0].stroke, 'rgb(0, 0, 0)');
        assert.equal(withDrawing[0].background, 'rgb(255, 255, 255)');
    },
    { engines: ['Chromium'], where: 'served' },
);

module.exports = cases;
