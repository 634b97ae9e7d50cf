// The drawing of a quadratic's answer, worked out without a page: the view
// chosen for it, its numbers as the program writes them, and its words; and
// where each shape and text stands in it, every text whole, apart and off
// every stroke.
import assert from 'node:assert/strict';
import test from 'node:test';
import { describe, equationOf, general } from '../../../web/curve-view.js';
import './packages.mjs';

const { HEIGHT, POINT_RADIUS, WIDTH, layOutDrawing } = await import('../../../web/curve-layout.js');

// The answer as the program hands it over: its zeros worked out as it works
// them out, in doubles, and each number with its text as it writes it.
function answerOf(a, b, c) {
    const number = (value) => ({ value, text: general(value) });
    const discriminant = b * b - c * a * 4;
    let zeros = [];
    if (discriminant >= 0) {
        const root = Math.sqrt(discriminant);
        const first = (-b + root) / (2 * a);
        const second = (-b - root) / (2 * a);
        zeros = first === second ? [first] : [first, second];
    }
    return { a: number(a), b: number(b), c: number(c), zeros: zeros.map(number) };
}

const within = (value, { low, high }) => value > low && value < high;

test('numbers are written as the program writes them, six significant digits in general notation', () => {
    const cases = [
        [2, '2'],
        [-2, '-2'],
        [0.5, '0.5'],
        [1 / 3, '0.333333'],
        [123456, '123456'],
        [1234567, '1.23457e+06'],
        [999999.5, '1e+06'],
        [0.0001, '0.0001'],
        [0.00001, '1e-05'],
        [1e-9, '1e-09'],
        [-2.5e8, '-2.5e+08'],
        [1e200, '1e+200'],
        [-0, '-0'],
        [-Infinity, '-inf'],
        [NaN, 'nan'],
    ];
    for (const [value, written] of cases) {
        assert.equal(general(value), written, `${value}`);
    }
});

test('the equation is written as a person writes it', () => {
    const cases = [
        [[1, 0, -4], 'y = x² − 4'],
        [[1, 2, 1], 'y = x² + 2x + 1'],
        [[-1, 0, 4], 'y = −x² + 4'],
        [[0, 2, 1], 'y = 2x + 1'],
        [[0, 0, 5], 'y = 5'],
        [[0, 0, 0], 'y = 0'],
        [[2, -3, -0], 'y = 2x² − 3x'],
        [[1e-9, 1, 0], 'y = 1e-09·x² + x'],
    ];
    for (const [[a, b, c], written] of cases) {
        assert.equal(equationOf(answerOf(a, b, c)), written);
    }
});

// Quadratics of every kind the program answers: two zeros, one, none,
// either way up; lines and constants; and coefficients far apart in size.
const QUADRATICS = [
    // a, b, c: the ten a student found cut, crowded or crossed first
    [1e-9, 1, 0],
    [1, 0, -1e-6],
    [1, 1e5, 1],
    [1, -2.0001, 1],
    [1, 1, -1],
    [1, -1000, 1],
    [2, -3, 1],
    [1, 0, -1],
    [1, 0, 0],
    [0, 0, 5],
    // two zeros, one, none, either way up
    [1, 0, -4],
    [-1, 0, 4],
    [1, -3, 2],
    [-2, 3, 5],
    [1, 2, 1],
    [-1, 2, -1],
    [4, -4, 1],
    [1, 0, 4],
    [-1, 0, -4],
    [3, 1, 7],
    // lines and constants
    [0, 2, 1],
    [0, -3, 6],
    [0, 0, -2],
    [0, 0, 0],
    // far apart in size, and far from the y-axis
    [1e9, 1, 0],
    [1e-9, 0, 1],
    [1e-9, 1e9, 1],
    [1, 1e6, 0],
    [1e9, 1e9, 1e9],
    [1, -2e6, 1e12 - 1],
    [1e-6, -1, 1e-6],
    [123456, -987654, 12345],
    [1, -2.0000001, 1],
    [0.001, 0.002, -1000],
];

test('the view holds every zero the program wrote, the vertex and the x-axis, well inside it', () => {
    for (const [a, b, c] of QUADRATICS.filter(([first]) => first !== 0)) {
        const answer = answerOf(a, b, c);
        const { drawn, view, marked, vertex } = describe(answer);
        const name = `(${a}, ${b}, ${c})`;
        assert.ok(drawn, name);
        assert.deepEqual(
            marked.map((zero) => zero.value),
            answer.zeros.map((zero) => zero.value),
            `${name}: not the program's zeros`,
        );
        const width = view.x.high - view.x.low;
        const height = view.y.high - view.y.low;
        const inset = (range, size) => ({ low: range.low + size / 20, high: range.high - size / 20 });
        for (const x of [...marked.map((zero) => zero.value), vertex.x]) {
            assert.ok(within(x, inset(view.x, width)), `${name}: x = ${x} not well inside ${JSON.stringify(view.x)}`);
        }
        for (const y of [0, vertex.y]) {
            assert.ok(within(y, inset(view.y, height)), `${name}: y = ${y} not well inside ${JSON.stringify(view.y)}`);
        }
        // What matters is no speck in the view.
        const xs = [...marked.map((zero) => zero.value), vertex.x];
        const span = Math.max(...xs) - Math.min(...xs);
        assert.ok(span === 0 || span >= width / 4, `${name}: the zeros and the vertex take ${span} of ${width}`);
    }
});

test('the words say what the curve does at the x-axis, in the zeros as the program wrote them', () => {
    const cases = [
        [[1, 0, -4], 'y = x² − 4 crosses the x-axis at −2 and 2. Its vertex is at (0, −4).'],
        [[1, 2, 1], 'y = x² + 2x + 1 touches the x-axis at −1. Its vertex is at (−1, 0).'],
        [[1, 0, 4], 'y = x² + 4 lies wholly above the x-axis and never meets it. Its vertex is at (0, 4).'],
        [[-1, 0, -4], 'y = −x² − 4 lies wholly below the x-axis and never meets it. Its vertex is at (0, −4).'],
        [
            [0, 2, 1],
            'y = 2x + 1 is a line, not a parabola. The zeros nan and −inf are marked nowhere: they are no numbers' +
                ' on the axis, the formula having divided by 2a = 0.',
        ],
        [
            [0, 0, 5],
            'y = 5 is a constant, not a parabola. The zeros nan and nan are marked nowhere: they are no numbers' +
                ' on the axis, the formula having divided by 2a = 0.',
        ],
        [[1e-9, 1, 0], 'y = 1e-09·x² + x crosses the x-axis at −1e+09 and 0. Its vertex is at (−5e+08, −2.5e+08).'],
        [
            [1, -2e6, 1e12 - 1],
            'y = x² − 2e+06·x + 1e+12 crosses the x-axis at 999999 and 1e+06. Its vertex is at (1e+06, −1).' +
                ' The y-axis, at x = 0, lies off the drawing to the left.',
        ],
        // 2a is not 0, but the second zero is beyond the largest double,
        // and so is the vertex.
        [[1e-320, 1, 0], 'y = 9.99989e-321·x² + x is not drawn: its vertex or its zeros lie too far out to draw.'],
    ];
    for (const [[a, b, c], words] of cases) {
        assert.equal(describe(answerOf(a, b, c)).words, words);
    }
});

test('coefficients that overflow are not drawn, and the words say why', () => {
    for (const [a, b, c] of [
        [1e200, 1e200, 1e200],
        [1, 1e200, 1],
        [Infinity, 1, 1],
    ]) {
        const described = describe(answerOf(a, b, c));
        assert.equal(described.drawn, false, `(${a}, ${b}, ${c})`);
        assert.match(described.words, /is not drawn: b² − 4ac is beyond the largest number the program holds\.$/u);
    }
});

// ---- The drawing laid out ------------------------------------------------------

const overlap = (one, other) =>
    one.left < other.right && other.left < one.right && one.top < other.bottom && other.top < one.bottom;

// The part of the segment from p to q inside the box, by Liang and
// Barsky's clip, or null.
function clipped([x1, y1], [x2, y2], box) {
    let low = 0;
    let high = 1;
    const dx = x2 - x1;
    const dy = y2 - y1;
    for (const [p, q] of [
        [-dx, x1 - box.left],
        [dx, box.right - x1],
        [-dy, y1 - box.top],
        [dy, box.bottom - y1],
    ]) {
        if (p === 0) {
            if (q < 0) {
                return null;
            }
        } else if (p < 0) {
            low = Math.max(low, q / p);
        } else {
            high = Math.min(high, q / p);
        }
    }
    return low <= high
        ? [
              [x1 + low * dx, y1 + low * dy],
              [x1 + high * dx, y1 + high * dy],
          ]
        : null;
}
const crosses = (p, q, box) => clipped(p, q, box) !== null;

// The curve's pieces within the plot, where the page shows them.
function curveInPlot({ curve, plot }) {
    const pieces = [];
    for (let at = 1; at < curve.length; at++) {
        const inside = clipped(curve[at - 1], curve[at], plot);
        if (inside) {
            pieces.push(inside);
        }
    }
    return pieces;
}

const ringBox = ({ x, y }) => ({
    left: x - POINT_RADIUS - 1,
    right: x + POINT_RADIUS + 1,
    top: y - POINT_RADIUS - 1,
    bottom: y + POINT_RADIUS + 1,
});

// The number a tick's text says, d3's minus sign read as one.
const readNumber = (text) => Number(text.replace('\u2212', '-'));

// x and y from the first and last ticks of each axis, as a reader finds
// them.
function scalesOf({ ticks }) {
    const scale = (kind, along) => {
        const axis = ticks.filter((tick) => tick.kind === kind);
        const [first, last] = [axis[0], axis[axis.length - 1]];
        const toValue = (at) =>
            first.value + ((at - first[along]) * (last.value - first.value)) / (last[along] - first[along]);
        return toValue;
    };
    return { xOf: scale('tick x', 'x1'), yOf: scale('tick y', 'y1') };
}

for (const [a, b, c] of QUADRATICS) {
    test(`(${a}, ${b}, ${c}) laid out: every text whole, apart and off every stroke, three numbers an axis at least`, () => {
        const described = describe(answerOf(a, b, c));
        assert.ok(described.drawn);
        const laidOut = layOutDrawing(described);
        const { texts, plot } = laidOut;

        for (const { text, box } of texts) {
            assert.ok(
                box.left >= 0 && box.right <= WIDTH && box.top >= 0 && box.bottom <= HEIGHT,
                `"${text}" cut at the edge: ${JSON.stringify(box)}`,
            );
        }
        texts.forEach((one, at) => {
            for (const other of texts.slice(at + 1)) {
                assert.ok(!overlap(one.box, other.box), `"${one.text}" and "${other.text}" overlap`);
            }
        });
        const strokes = [
            ...laidOut.axes.map((line) => [line.kind, [line.x1, line.y1], [line.x2, line.y2]]),
            ...laidOut.ticks.map((line) => [line.kind, [line.x1, line.y1], [line.x2, line.y2]]),
            ...curveInPlot(laidOut).map(([p, q]) => ['the curve', p, q]),
        ];
        const points = [...laidOut.zeros, ...(laidOut.vertex ? [laidOut.vertex] : [])].map(ringBox);
        for (const { text, box } of texts) {
            for (const [kind, p, q] of strokes) {
                assert.ok(!crosses(p, q, box), `"${text}" crossed by ${kind}`);
            }
            for (const point of points) {
                assert.ok(!overlap(point, box), `"${text}" under a point or the vertex's ring`);
            }
        }

        // Each axis's numbers, at their own ticks, saying their values.
        for (const axis of ['x', 'y']) {
            const numbers = texts.filter((text) => text.kind === `tick-label ${axis}`);
            assert.ok(numbers.length >= 3, `${numbers.length} numbers on the ${axis}-axis`);
            for (const { text, box, value } of numbers) {
                const tick = laidOut.ticks.find((one) => one.kind === `tick ${axis}` && one.value === value);
                assert.ok(tick, `"${text}" at no tick`);
                const at = axis === 'x' ? (box.left + box.right) / 2 : (box.top + box.bottom) / 2;
                assert.ok(Math.abs(at - (axis === 'x' ? tick.x1 : tick.y1)) < 2, `"${text}" beside another tick`);
                const said = readNumber(text);
                assert.ok(Math.abs(said - value) <= 1e-9 * Math.abs(value) || said === value, `"${text}" at ${value}`);
            }
        }

        // The curve where the axes' ticks put it, the right way up, and the
        // program's zeros on it, on the x-axis, each labelled over its point.
        const { xOf, yOf } = scalesOf(laidOut);
        const span = yOf(plot.top) - yOf(plot.bottom);
        for (const [x, y] of laidOut.curve) {
            const expected = described.at(xOf(x));
            if (y > plot.top && y < plot.bottom) {
                assert.ok(Math.abs(yOf(y) - expected) <= span / 500, `the curve at x = ${xOf(x)}`);
            }
        }
        const labels = texts.filter((text) => text.kind === 'zero-label');
        assert.deepEqual(
            labels.map(({ text }) => text).sort(),
            described.marked.map((zero) => `(${zero.text},0)`).sort(),
        );
        for (const zero of laidOut.zeros) {
            assert.ok(Math.abs(yOf(zero.y)) <= span / 500, `the zero ${zero.value} off the x-axis`);
            assert.ok(
                Math.abs(xOf(zero.x) - zero.value) <=
                    1e-9 * Math.abs(zero.value) + (xOf(plot.right) - xOf(plot.left)) / 1e6,
            );
            const label = labels.find(
                ({ text }) => text === `(${described.marked.find((one) => one.value === zero.value).text},0)`,
            );
            assert.ok(
                label.box.left <= zero.x + 1 && label.box.right >= zero.x - 1,
                `the label of ${zero.value} not over it`,
            );
            assert.ok(label.box.bottom <= plot.top, `the label of ${zero.value} inside the plot`);
        }
    });
}
