// The drawing of a quadratic's answer, worked out without a page: the view
// chosen for it, its ticks, its numbers as the program writes them, and its
// words.
import assert from 'node:assert/strict';
import test from 'node:test';
import { describe, equationOf, general, ticksOf } from '../../../web/curve-view.js';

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

test('the view holds every zero the program wrote, the vertex and the x-axis, well inside it', () => {
    const cases = [
        // a, b, c
        [1, 0, -4],
        [1, 2, 1],
        [2, 0, 0],
        [1, 0, 4],
        [-1, 0, 4],
        [-1, 0, -4],
        [1, -3, 2],
        // Far apart in size: a wide parabola, whose vertex stands far
        // below its zeros, and a narrow one.
        [1e-9, 1, 0],
        [1e9, 1, 0],
        [1e-9, 0, 1],
        [1e-9, 1e9, 1],
        [1, 1e6, 0],
        [1e9, 1e9, 1e9],
        // Zeros far from the y-axis.
        [1, -2e6, 1e12 - 1],
    ];
    for (const [a, b, c] of cases) {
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

test('ticks stand at round numbers inside the range, and their labels tell them apart', () => {
    const cases = [
        [-4, 4, ['-4', '-3', '-2', '-1', '0', '1', '2', '3', '4']],
        [-0.4, 4.4, ['0', '1', '2', '3', '4']],
        [-5.6, 13.6, ['-5', '0', '5', '10']],
        [0, 0.6, ['0', '0.1', '0.2', '0.3', '0.4', '0.5', '0.6']],
        [-1.5e9, 5e8, ['-1.5e+09', '-1e+09', '-5e+08', '0', '5e+08']],
        [
            999998,
            1000002,
            ['999998', '999998.5', '999999', '999999.5', '1000000', '1000000.5', '1000001', '1000001.5', '1000002'],
        ],
        [-3.5e-10, 1.1e-9, ['-2e-10', '0', '2e-10', '4e-10', '6e-10', '8e-10', '1e-09']],
    ];
    for (const [low, high, labels] of cases) {
        const ticks = ticksOf(low, high);
        assert.deepEqual(
            ticks.map((tick) => tick.text),
            labels,
            `${low} to ${high}`,
        );
        assert.ok(
            ticks.every((tick) => tick.value >= low - 1e-9 * (high - low) && tick.value <= high + 1e-9 * (high - low)),
            `${low} to ${high}: a tick outside`,
        );
    }
});
