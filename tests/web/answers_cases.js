// The page's cases: the program's answers kept beside the terminal. Each
// kind of screen the program holds, kept as the rows it held, with the line
// it replies to where it is "Invalid input!", newest first, through the
// menu and the other exercises until Start again, heard once, printed and
// legible in forced colours; a quadratic's drawing with its answer, its
// points at the program's zeros where the axes' own ticks put them, its
// every text whole, apart and clear of the curve, the axes and the points;
// and where the answers stand at the windows people have, the terminal
// never moved by one.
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

// The answers kept, newest first: each one's text, and its drawing's words
// and whether it has one.
function keptOnPage(page) {
    return page.evaluate(() => ({
        shown: !document.getElementById('answers').hidden,
        answers: Array.from(document.querySelectorAll('#answers-list > li'), (answer) => ({
            text: answer.querySelector('pre').textContent,
            words: answer.querySelector('figcaption')?.textContent ?? null,
            drawn: answer.querySelector('svg') !== null,
        })),
    }));
}

// Typed at the menu, each with what is on the screen once it is answered.
const exponent = async (page) => {
    await typeLine(page, '1');
    await waitFor(page, 'the base', (rows) => rows[0] === 'Enter an integer for the base:');
    await typeLine(page, '2');
    await waitFor(page, 'the power', (rows) => rows.includes('Enter an integer for the power:'));
    await typeLine(page, '10');
};
const quadratic = (coefficients, answer) => (page) => answerAQuadratic(page, coefficients, answer);

const KINDS = [
    // name, the steps at the menu, the rows kept, the words of its drawing,
    // or null for none
    ['2^10', exponent, ['2^10 equals 1024'], null],
    ['5!', answerAFactorial, ['5! equals 120'], null],
    [
        'two zeros',
        quadratic(['1', '0', '-4'], "So the zero's are (2,0) and (-2,0)"),
        ['You entered 1x^2 + 0x + -4 ...', '', "So the zero's are (2,0) and (-2,0)"],
        'y = x² − 4 crosses the x-axis at −2 and 2.',
    ],
    [
        'a single zero',
        quadratic(['1', '2', '1'], 'So the zero is (-1,0)'),
        ['You entered 1x^2 + 2x + 1 ...', '', 'So the zero is (-1,0)'],
        'y = x² + 2x + 1 touches the x-axis at −1.',
    ],
    [
        '"No powers of i\'s!"',
        quadratic(['1', '0', '4'], "No powers of i's!"),
        ["No powers of i's!"],
        'y = x² + 4 lies wholly above the x-axis and never meets it.',
    ],
    [
        '"Invalid input!" for a menu choice',
        async (page) => {
            await typeLine(page, '9');
            await waitFor(page, 'the message', (rows) => rows[0] === 'Invalid input!');
        },
        ['Select an option:> 9', 'Invalid input!'],
        null,
    ],
    [
        '"Invalid input!" for a factorial of -2',
        async (page) => {
            await typeLine(page, '2');
            await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
            await typeLine(page, '-2');
            await waitFor(page, 'the message', (rows) => rows[1] === 'Invalid input!');
            await waitFor(
                page,
                'the question again',
                (rows) => rows[0] === 'Enter a positive integer:' && rows[1] === '',
            );
            await typeLine(page, '3');
        },
        ['Enter a positive integer: -2', 'Invalid input!'],
        null,
    ],
];

// The text of a kept answer, as the page holds it.
const joined = (rows) => rows.join('\n');

for (const [name, steps, rows, words] of KINDS) {
    test(
        `${name}: kept as the program held it, through the menu and a factorial, first until the next, heard once, gone at Start again`,
        async (page) => {
            await waitForMenu(page);
            assert.deepEqual(await keptOnPage(page), { shown: false, answers: [] });
            await page.evaluate(() => {
                window.announced = [];
            });
            await steps(page);
            await waitForMenu(page);
            let kept = await keptOnPage(page);
            // The factorial's question asked again leaves its own answer.
            const own = kept.answers.findIndex((answer) => answer.text === joined(rows));
            assert.ok(kept.shown, 'no answers shown');
            assert.ok(own >= 0, `not kept as held: ${JSON.stringify(kept.answers)}`);
            assert.equal(kept.answers.length, own + 1, `kept from another screen: ${JSON.stringify(kept.answers)}`);
            const answer = kept.answers[own];
            if (words === null) {
                assert.equal(answer.drawn || answer.words !== null, false, 'a drawing kept with it');
            } else {
                assert.ok(answer.words?.startsWith(words), `the drawing's words: ${answer.words}`);
            }

            // Heard once: the log says the answer, and the answers beside
            // it do not say it again.
            const said = (await page.evaluate(() => window.announced)).map((one) => one.text);
            const last = rows[rows.length - 1];
            assert.equal(said.filter((text) => text.includes(last)).length, 1, `heard: ${JSON.stringify(said)}`);

            // Kept through the menu and another answer, which comes first.
            const next = name === '2^10' ? [exponent, '2^10 equals 1024'] : [answerAFactorial, '5! equals 120'];
            await next[0](page);
            await waitForMenu(page);
            kept = await keptOnPage(page);
            assert.equal(kept.answers[0].text, next[1], 'the next answer is not first');
            assert.deepEqual(kept.answers[own + 1], answer, 'the answer changed');

            await ctrlD(page);
            await page.waitForSelector('#ended:not([hidden])');
            await forgetTheRecords(page);
            await page.click('#again');
            await waitForMenu(page);
            assert.deepEqual(await keptOnPage(page), { shown: false, answers: [] }, 'Start again left the answers');
        },
        name === 'two zeros' || name === '"Invalid input!" for a menu choice' ? {} : { where: 'served' },
    );
}

test(
    'every kind of answer printed with the session, and legible in forced colours',
    async (page) => {
        const session = await page.createCDPSession();
        await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
        await waitForMenu(page);
        for (const [, steps] of KINDS) {
            await steps(page);
            await waitForMenu(page);
        }
        const colours = await page.evaluate(() => {
            const probe = document.createElement('span');
            probe.style.cssText = 'color: CanvasText; background-color: Canvas';
            document.body.append(probe);
            const system = { text: getComputedStyle(probe).color, canvas: getComputedStyle(probe).backgroundColor };
            probe.remove();
            return {
                system,
                answers: Array.from(document.querySelectorAll('#answers-list > li'), (answer) => ({
                    text: getComputedStyle(answer.querySelector('pre')).color,
                    background: getComputedStyle(answer).backgroundColor,
                })),
            };
        });
        assert.ok(colours.answers.length >= KINDS.length, `${colours.answers.length} answers kept`);
        for (const answer of colours.answers) {
            assert.equal(answer.text, colours.system.text, 'an answer not in the text colour');
            assert.ok(
                answer.background === colours.system.canvas || answer.background.endsWith(', 0)'),
                `an answer on ${answer.background}`,
            );
        }
        await session.send('Emulation.setEmulatedMedia', { features: [] });
        await session.detach();

        await page.emulateMediaType('print');
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        const printed = await page.evaluate(() => {
            const shown = (element) => element.getBoundingClientRect().height > 0;
            const printedSession = document.getElementById('printed');
            return {
                sessionFirst: Boolean(printedSession.compareDocumentPosition(document.getElementById('answers')) & 4),
                answers: Array.from(document.querySelectorAll('#answers-list > li'), (answer) => ({
                    text: answer.querySelector('pre').textContent,
                    shown: shown(answer.querySelector('pre')),
                    colour: getComputedStyle(answer.querySelector('pre')).color,
                    numbers: Array.from(
                        answer.querySelectorAll('svg text'),
                        (text) => text.getBoundingClientRect().height,
                    ),
                })),
                terminal: shown(document.getElementById('screen')),
            };
        });
        assert.ok(printed.sessionFirst, 'the answers printed before the session');
        assert.equal(printed.terminal, false, 'the terminal itself printed');
        const texts = printed.answers.map((answer) => answer.text);
        for (const [name, , rows] of KINDS) {
            assert.ok(texts.includes(joined(rows)), `${name} not printed: ${JSON.stringify(texts)}`);
        }
        for (const answer of printed.answers) {
            assert.ok(answer.shown, `"${answer.text}" not printed`);
            assert.equal(answer.colour, 'rgb(0, 0, 0)');
            // 9 pt is 12 CSS px; a text's box is a little taller than its size.
            assert.ok(
                answer.numbers.every((height) => height >= 12),
                `numbers of ${answer.numbers} px`,
            );
        }
    },
    { engines: ['Chromium'], where: 'served' },
);

// ---- The drawing ------------------------------------------------------------------

// The newest drawing as laid out on the page: its words, each zero's point
// and label, the axes' scale from the x-axis's ticks, and every text's box
// with the boxes of what it must stand clear of, in the page's pixels.
function drawnOnPage(page) {
    return page.evaluate(() => {
        const figure = document.querySelector('#answers-list > li:first-child figure');
        if (!figure) {
            return null;
        }
        const box = (element) => element.getBoundingClientRect().toJSON();
        const centre = (element) => {
            const { left, top, width, height } = element.getBoundingClientRect();
            return { x: left + width / 2, y: top + height / 2 };
        };
        const svg = figure.querySelector('svg.curve-drawing');
        const ticks = (axis) =>
            Array.from(figure.querySelectorAll(`.tick.${axis}`), (tick) => ({
                value: Number(tick.dataset.value),
                ...centre(tick),
            }));
        return {
            words: figure.querySelector('figcaption').textContent,
            drawn: svg !== null,
            ticks: svg ? ticks('x') : [],
            yTicks: svg ? ticks('y') : [],
            axisY: svg ? centre(figure.querySelector('.axis.x')).y : null,
            zeros: Array.from(figure.querySelectorAll('.zero'), centre),
            vertex: svg && figure.querySelector('.vertex') ? centre(figure.querySelector('.vertex')) : null,
            labels: Array.from(figure.querySelectorAll('.zero-label'), (label) => label.textContent),
            drawing: svg ? box(svg) : null,
            // The plot's own box: an svg's client box is that of what it
            // holds, cut or not.
            plot: svg
                ? (() => {
                      const plot = svg.querySelector('svg.plot');
                      const matrix = svg.getScreenCTM();
                      const [x, y, width, height] = ['x', 'y', 'width', 'height'].map((name) =>
                          Number(plot.getAttribute(name)),
                      );
                      return {
                          left: x * matrix.a + matrix.e,
                          top: y * matrix.d + matrix.f,
                          right: (x + width) * matrix.a + matrix.e,
                          bottom: (y + height) * matrix.d + matrix.f,
                      };
                  })()
                : null,
            texts: Array.from(figure.querySelectorAll('svg text'), (text) => ({
                kind: text.getAttribute('class'),
                text: text.textContent,
                value: text.dataset.value === undefined ? null : Number(text.dataset.value),
                box: box(text),
                size: parseFloat(getComputedStyle(text).fontSize) * svg.getScreenCTM().a,
            })),
            // The curve's height on the page at each tick on the x-axis.
            curveAt: svg
                ? Array.from(figure.querySelectorAll('.tick.x'), (tick) => {
                      const path = svg.querySelector('.curve');
                      const x = Number(tick.getAttribute('x1'));
                      const length = path.getTotalLength();
                      let low = 0;
                      let high = length;
                      for (let step = 0; step < 40; step++) {
                          const middle = (low + high) / 2;
                          if (path.getPointAtLength(middle).x < x) {
                              low = middle;
                          } else {
                              high = middle;
                          }
                      }
                      const point = path.getPointAtLength(low);
                      const matrix = svg.getScreenCTM();
                      return { value: Number(tick.dataset.value), y: point.y * matrix.d + matrix.f };
                  })
                : [],
            hidden: svg?.getAttribute('aria-hidden') === 'true',
        };
    });
}

// The points the program wrote in its answer's row, "(x,0)" each.
const writtenPoints = (answer) => Array.from(answer.matchAll(/\(([^,()]+),0\)/gu), (point) => point[1]);

const overlap = (one, other) =>
    one.left < other.right - 0.5 &&
    other.left < one.right - 0.5 &&
    one.top < other.bottom - 0.5 &&
    other.top < one.bottom - 0.5;

const DRAWN = [
    // typed, the answer's row, how the words begin, a, b, c
    [['1', '0', '-4'], "So the zero's are (2,0) and (-2,0)", 'y = x² − 4 crosses the x-axis at −2 and 2.'],
    [['1', '2', '1'], 'So the zero is (-1,0)', 'y = x² + 2x + 1 touches the x-axis at −1.'],
    [['-1', '0', '4'], "So the zero's are (-2,0) and (2,0)", 'y = −x² + 4 crosses the x-axis at −2 and 2.'],
    [['0', '2', '1'], "So the zero's are (nan,0) and (-inf,0)", 'y = 2x + 1 is a line, not a parabola.'],
    [
        ['1e-9', '1', '0'],
        "So the zero's are (0,0) and (-1e+09,0)",
        'y = 1e-09·x² + x crosses the x-axis at −1e+09 and 0.',
    ],
    [['1', '0', '-1e-6'], "So the zero's are (0.001,0) and (-0.001,0)", 'y = x² − 1e-06 crosses'],
    [['1', '1e5', '1'], "So the zero's are (-1e-05,0) and (-100000,0)", 'y = x² + 100000x + 1 crosses'],
    [['1', '-2.0001', '1'], "So the zero's are (1.01005,0) and (0.99005,0)", 'y = x² − 2.0001x + 1 crosses'],
    [['1', '1', '-1'], "So the zero's are (0.618034,0) and (-1.61803,0)", 'y = x² + x − 1 crosses'],
    [['1', '-1000', '1'], "So the zero's are (999.999,0) and (0.001,0)", 'y = x² − 1000x + 1 crosses'],
    [['2', '-3', '1'], "So the zero's are (1,0) and (0.5,0)", 'y = 2x² − 3x + 1 crosses'],
    [['1', '0', '0'], 'So the zero is (0,0)', 'y = x² touches the x-axis at 0.'],
    [['0', '0', '5'], "So the zero's are (nan,0) and (nan,0)", 'y = 5 is a constant, not a parabola.'],
];

for (const [typed, answer, words] of DRAWN) {
    test(
        `(${typed.join(', ')}) drawn with its answer: its points at the program's zeros, the right way up, every text whole, apart and clear, 12 px or more, its words said once`,
        async (page, { npmFolder }) => {
            await waitForMenu(page);
            await page.evaluate(() => {
                window.announced = [];
            });
            await answerAQuadratic(page, typed, answer);
            await waitForMenu(page);
            const drawn = await drawnOnPage(page);
            assert.ok(drawn, 'nothing drawn');
            assert.ok(drawn.words.startsWith(words), `the words: ${drawn.words}`);
            assert.ok(drawn.hidden, 'the drawing itself is read to a screen reader');

            // Each point the program wrote that is a number, marked where
            // the axes' ticks put it, and labelled as it was written.
            const points = writtenPoints(answer).filter((text) => Number.isFinite(Number(text)));
            assert.deepEqual([...drawn.labels].sort(), points.map((text) => `(${text},0)`).sort());
            assert.equal(drawn.zeros.length, points.length, 'a point marked that the program did not write');
            const [first, last] = [drawn.ticks[0], drawn.ticks[drawn.ticks.length - 1]];
            const xOf = (value) => first.x + ((value - first.value) * (last.x - first.x)) / (last.value - first.value);
            for (const text of points) {
                const expected = xOf(Number(text));
                assert.ok(
                    drawn.zeros.some((zero) => Math.abs(zero.x - expected) <= 1 && Math.abs(zero.y - drawn.axisY) <= 1),
                    `no point at ${text}, ${expected.toFixed(1)} px: ${JSON.stringify(drawn.zeros)}`,
                );
            }
            // The curve the right way up: where it stands at each tick on
            // the x-axis, as the y-axis's ticks read it.
            const [low, high] = [drawn.yTicks[0], drawn.yTicks[drawn.yTicks.length - 1]];
            assert.ok(
                (high.y - low.y) * (high.value - low.value) < 0 && (last.x - first.x) * (last.value - first.value) > 0,
                'an axis runs the wrong way',
            );
            const yOf = (y) => low.value + ((y - low.y) * (high.value - low.value)) / (high.y - low.y);
            const [a, b, c] = typed.map(Number);
            const span = Math.abs(high.value - low.value);
            for (const { value, y } of drawn.curveAt) {
                const expected = a * value * value + b * value + c;
                if (expected > Math.min(low.value, high.value) && expected < Math.max(low.value, high.value)) {
                    assert.ok(Math.abs(yOf(y) - expected) <= span / 50, `the curve at x = ${value}: ${yOf(y)}`);
                }
            }

            // Every text whole in the drawing, apart from every other, off
            // the plot, where the curve, the axes and the points are, at its
            // own tick, and 12 px or more.
            for (const text of drawn.texts) {
                const { box } = text;
                assert.ok(
                    box.left >= drawn.drawing.left - 0.5 &&
                        box.right <= drawn.drawing.right + 0.5 &&
                        box.top >= drawn.drawing.top - 0.5 &&
                        box.bottom <= drawn.drawing.bottom + 0.5,
                    `"${text.text}" cut at the drawing's edge`,
                );
                assert.ok(!overlap(box, drawn.plot), `"${text.text}" in the plot, under its strokes`);
                assert.ok(text.size >= 12, `"${text.text}" at ${text.size.toFixed(1)} px`);
                // Beside the tick of the number it says.
                if (text.kind === 'tick-label x') {
                    const at = (box.left + box.right) / 2;
                    const nearest = drawn.ticks.reduce((one, other) =>
                        Math.abs(other.x - at) < Math.abs(one.x - at) ? other : one,
                    );
                    const said = Number(text.text.replace('\u2212', '-'));
                    assert.ok(
                        Math.abs(nearest.x - at) <= 1 &&
                            Math.abs(said - nearest.value) <= 1e-9 * Math.abs(nearest.value),
                        `"${text.text}" beside the tick of ${nearest.value}`,
                    );
                }
            }
            drawn.texts.forEach((one, at) => {
                for (const other of drawn.texts.slice(at + 1)) {
                    assert.ok(!overlap(one.box, other.box), `"${one.text}" and "${other.text}" overlap`);
                }
            });
            for (const axis of ['x', 'y']) {
                const numbers = drawn.texts.filter((text) => text.kind === `tick-label ${axis}`);
                assert.ok(numbers.length >= 3, `${numbers.length} numbers on the ${axis}-axis`);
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
            assert.ok(!said.some((text) => drawn.labels.includes(text)), 'the drawing read out number by number');
        },
        typed.join() === '1,0,-4'
            ? {}
            : { where: 'served', engines: typed.join() === '1,2,1' ? undefined : ['Chromium'] },
    );
}

test(
    'a second quadratic drawn with its own answer, first, and the first kept below it with its own',
    async (page) => {
        await waitForMenu(page);
        await answerAQuadratic(page, ['1', '0', '-4'], "So the zero's are (2,0) and (-2,0)");
        await waitForMenu(page);
        await answerAQuadratic(page, ['1', '2', '1'], 'So the zero is (-1,0)');
        await waitForMenu(page);
        const labels = await page.evaluate(() =>
            Array.from(document.querySelectorAll('#answers-list > li'), (answer) =>
                Array.from(answer.querySelectorAll('.zero-label'), (label) => label.textContent),
            ),
        );
        assert.deepEqual(
            labels.map((one) => one.sort()),
            [['(-1,0)'], ['(-2,0)', '(2,0)']],
        );
    },
    { where: 'served' },
);

// ---- Where the answers stand ------------------------------------------------------

// The terminal's box, where it stands in its box that pans sideways, the
// newest answer's, a row's height and how far the page reaches.
function layout(page) {
    return page.evaluate(() => {
        const box = (element) => element?.getBoundingClientRect().toJSON() ?? null;
        const panned = (found) => {
            const left = document.getElementById('pan').scrollLeft;
            return { ...found, x: found.x + left, left: found.left + left, right: found.right + left };
        };
        const hint = document.getElementById('answers-below');
        return {
            terminal: panned(box(document.getElementById('screen'))),
            newest: box(document.querySelector('#answers-list > li:first-child')),
            row: document.querySelector('[data-screen-part="rows"] > div').getBoundingClientRect().height,
            hint: getComputedStyle(hint).visibility === 'visible' ? hint.querySelector('a').getAttribute('href') : null,
            // The drawing's text, in CSS px.
            drawingText: (() => {
                const svg = document.querySelector('#answers-list > li:first-child svg');
                return svg
                    ? parseFloat(getComputedStyle(svg.querySelector('text')).fontSize) * svg.getScreenCTM().a
                    : null;
            })(),
            pageWidth: document.documentElement.scrollWidth,
            pageHeight: document.documentElement.scrollHeight,
            windowWidth: window.innerWidth,
            windowHeight: window.innerHeight,
        };
    });
}

const ON_ITS_SIDE_844 = { ...UPRIGHT, width: 844, height: 390 };
for (const [size, viewport, beside, engines] of [
    ['1280x800', { width: 1280, height: 800 }, true, undefined],
    ['1366x768', { width: 1366, height: 768 }, true, ['Chromium']],
    ['1920x1080', { width: 1920, height: 1080 }, true, ['Chromium']],
    ['1024x600', { width: 1024, height: 600 }, true, ['Chromium', 'Firefox']],
    // The answers at their narrowest beside the terminal.
    ['930x900', { width: 930, height: 900 }, true, ['Chromium']],
    ['800x600', { width: 800, height: 600 }, false, ['Chromium']],
    ['a phone held upright', UPRIGHT, false, ['Chromium']],
    ['a phone on its side, 844x390', ON_ITS_SIDE_844, false, ['Chromium']],
]) {
    test(
        `at ${size} the terminal's rows are legible, the newest answer ${beside ? 'beside it, in view' : 'below it, and said to be there'}, and neither a line typed nor an answer moves it`,
        async (page) => {
            await waitForMenu(page);
            const before = await layout(page);
            assert.equal(before.hint, null, 'where the answers are, before there are any');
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
            assert.deepEqual(after.terminal, before.terminal, 'the answer moved the terminal');
            assert.ok(after.row >= 14, `rows of ${after.row} px`);
            assert.ok(after.pageWidth <= after.windowWidth + 0.5, `the page is ${after.pageWidth} px wide`);
            if (beside) {
                assert.ok(after.newest.left >= after.terminal.right, 'the answer is not beside the terminal');
                assert.ok(
                    after.newest.right <= after.windowWidth && after.newest.bottom <= after.windowHeight,
                    `the answer is out of view: ${JSON.stringify(after.newest)}`,
                );
                assert.ok(after.pageHeight <= after.windowHeight, 'the page scrolls');
                assert.equal(after.hint, null, 'said to be below');
                assert.ok(after.drawingText >= 12, `the drawing's text at ${after.drawingText} px`);
                // A click on it takes no focus from the terminal: what is
                // typed next is answered.
                await page.click('#answers-list > li:first-child');
                await typeLine(page, '2');
                await waitFor(page, 'the question', (rows) => rows[0] === 'Enter a positive integer:');
            } else {
                assert.ok(after.newest.top >= after.terminal.bottom, 'the answer is not below the terminal');
                assert.equal(after.hint, '#answers', 'not said where the answers are');
            }
        },
        { viewport, engines },
    );
}

module.exports = cases;
