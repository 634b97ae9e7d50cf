// What the drawing of a quadratic's answer shows, worked out without a page:
// the view, a range of x and of y that holds the program's zeros and the
// vertex, and the words, the equation and what the curve does, that a
// screen reader says and the caption shows. curve-layout.js lays it out and
// curve.js draws it.
//
// The answer is the worker's { a, b, c, zeros }, each number { value, text }:
// the double the program computed and its text as the program wrote it.
// Every point marked on the x-axis is one of those zeros, at its value and
// labelled with its text; the page never works out a zero of its own, so a
// zero that is infinite or not a number is said in words and not marked.

const MINUS = '\u2212';
// The x-axis is always in view; the y-axis only where taking it in leaves
// the zeros and the vertex at least a quarter of the view's width.
const Y_AXIS_TAKEN_WITHIN = 4;

// The program writes a number with at most six significant digits.
const DIGITS = 6;

// A number as the program writes one, in general notation: for the page's
// own number, the vertex.
export function general(value) {
    if (Number.isNaN(value)) {
        return 'nan';
    }
    if (!Number.isFinite(value)) {
        return value > 0 ? 'inf' : '-inf';
    }
    if (value === 0) {
        return Object.is(value, -0) ? '-0' : '0';
    }
    const [mantissa, power] = value.toExponential(DIGITS - 1).split('e');
    const exponent = Number(power);
    if (exponent < -4 || exponent >= DIGITS) {
        return `${trimZeros(mantissa)}e${exponent < 0 ? '-' : '+'}${String(Math.abs(exponent)).padStart(2, '0')}`;
    }
    return trimZeros(value.toFixed(DIGITS - 1 - exponent));
}

function trimZeros(text) {
    return text.includes('.') ? text.replace(/\.?0+$/u, '') : text;
}

// A written number with a minus sign in place of the hyphen before it.
const spoken = (text) => text.replace(/^-/u, MINUS);

// ---- The equation -----------------------------------------------------------

// y = ax² + bx + c from the coefficients' texts, as a person writes it: no
// term of 0, no 1 before an x, and each sign between the terms.
export function equationOf({ a, b, c }) {
    const terms = [
        [a.text, 'x\u00b2'],
        [b.text, 'x'],
        [c.text, ''],
    ].filter(([text]) => text !== '0' && text !== '-0');
    if (terms.length === 0) {
        return 'y = 0';
    }
    return terms.reduce((written, [text, power], at) => {
        const negative = text.startsWith('-');
        const size = negative ? text.slice(1) : text;
        let term = size;
        if (power !== '') {
            term = size === '1' ? power : /[a-z]/u.test(size) ? `${size}\u00b7${power}` : `${size}${power}`;
        }
        if (at === 0) {
            return `${written}${negative ? MINUS : ''}${term}`;
        }
        return `${written} ${negative ? MINUS : '+'} ${term}`;
    }, 'y = ');
}

// ---- The view ---------------------------------------------------------------

// y at x, from the vertex (h, k) where there is one, which keeps the digits
// that matter near it.
function curveAt({ a, b, c }, vertex) {
    if (vertex) {
        return (x) => a * (x - vertex.x) ** 2 + vertex.y;
    }
    return (x) => b * x + c;
}

// The x range, from the x's that must be seen and the width of the curve's
// bend about its vertex where they are all one point.
function xRange(xs, bend) {
    const low = Math.min(...xs);
    const high = Math.max(...xs);
    const span = high - low;
    if (span > 0) {
        return { low: low - span / 2, high: high + span / 2 };
    }
    const half = 2 * (bend || Math.abs(low) || 1);
    return { low: low - half, high: low + half };
}

// The range of x and y to show, and what of the axes lies off it.
function viewOf(numbers, marked, vertex) {
    const xs = [...marked, ...(vertex ? [vertex.x] : [])];
    // The bend: how far from the vertex the curve has risen by as much
    // again as the vertex stands from the axis, or failing that by 1.
    const bend = vertex ? Math.sqrt(Math.abs(vertex.y / numbers.a)) || Math.sqrt(1 / Math.abs(numbers.a)) : 0;
    let x = xs.length > 0 ? xRange(xs, bend) : lineRange(numbers);
    let yAxis = 'shown';
    if (x.low > 0 || x.high < 0) {
        const taken = { low: Math.min(x.low, 0), high: Math.max(x.high, 0) };
        if (taken.high - taken.low <= Y_AXIS_TAKEN_WITHIN * (x.high - x.low)) {
            x = taken;
        } else {
            yAxis = x.low > 0 ? 'left' : 'right';
        }
    }
    const at = curveAt(numbers, vertex);
    const ys = [0, at(x.low), at(x.high), ...(vertex ? [vertex.y] : [])];
    let low = Math.min(...ys);
    let high = Math.max(...ys);
    if (high === low) {
        low -= 1;
        high += 1;
    }
    const margin = (high - low) / 10;
    return { x, y: { low: low - margin, high: high + margin }, yAxis };
}

// A line or a constant: about where it meets the x-axis, with the y-axis.
function lineRange({ b, c }) {
    const crossing = b !== 0 ? -c / b : 0;
    const half = Math.max(Math.abs(crossing), 1) * 2;
    return { low: Math.min(crossing, 0) - half / 2, high: Math.max(crossing, 0) + half / 2 };
}

// ---- The answer, all of it --------------------------------------------------

// Everything the drawing shows of `answer`: { drawn, words }, and
// where it is drawn { view, numbers, marked, vertex, at }: the
// coefficients' values, the zeros to mark, and `at`, the curve's y at x.
export function describe(answer) {
    const equation = equationOf(answer);
    const numbers = { a: answer.a.value, b: answer.b.value, c: answer.c.value };
    const { a, b, c } = numbers;
    if (![a, b, c, b * b, c * a * 4].every(Number.isFinite)) {
        return {
            drawn: false,
            words: `${equation} is not drawn: b\u00b2 \u2212 4ac is beyond the largest number the program holds.`,
        };
    }
    const vertex = a !== 0 ? { x: -b / (2 * a), y: c - (b * b) / (4 * a) } : null;
    const marked = answer.zeros.filter((zero) => Number.isFinite(zero.value));
    const unmarked = answer.zeros.filter((zero) => !Number.isFinite(zero.value));
    const view = viewOf(
        numbers,
        marked.map((zero) => zero.value),
        vertex,
    );
    const spans = [
        view.x.low,
        view.x.high,
        view.x.high - view.x.low,
        view.y.low,
        view.y.high,
        view.y.high - view.y.low,
    ];
    if (!spans.every(Number.isFinite)) {
        return {
            drawn: false,
            words: `${equation} is not drawn: its vertex or its zeros lie too far out to draw.`,
        };
    }
    const words = [meetingOf(equation, numbers, answer.zeros, marked, unmarked)];
    if (vertex) {
        // The vertex is the page's own reckoning: no minus sign before a 0.
        words.push(`Its vertex is at (${spoken(general(vertex.x + 0))}, ${spoken(general(vertex.y + 0))}).`);
    }
    if (view.yAxis !== 'shown') {
        words.push(`The y-axis, at x = 0, lies off the drawing to the ${view.yAxis}.`);
    }
    return {
        drawn: true,
        words: words.join(' '),
        view,
        numbers,
        marked,
        vertex,
        at: curveAt(numbers, vertex),
    };
}

// What the curve does at the x-axis, in the program's own zeros.
function meetingOf(equation, { a, b }, zeros, marked, unmarked) {
    const texts = (list) => list.map((zero) => spoken(zero.text));
    let notMarked = '';
    if (unmarked.length > 0) {
        const one = unmarked.length === 1;
        const why = a === 0 ? ', the formula having divided by 2a = 0' : '';
        notMarked =
            ` The ${one ? 'zero' : 'zeros'} ${texts(unmarked).join(' and ')} ${one ? 'is' : 'are'} marked nowhere:` +
            ` ${one ? 'it is no number' : 'they are no numbers'} on the axis${why}.`;
    }
    if (a === 0) {
        return `${equation} is ${b === 0 ? 'a constant' : 'a line'}, not a parabola.${notMarked}`;
    }
    if (zeros.length === 0) {
        return `${equation} lies wholly ${a > 0 ? 'above' : 'below'} the x-axis and never meets it.`;
    }
    if (zeros.length === 1) {
        return `${equation} touches the x-axis at ${texts(zeros)[0]}.`;
    }
    const inOrder = [...marked].sort((one, other) => one.value - other.value);
    const crossing =
        inOrder.length > 0
            ? `crosses the x-axis at ${texts(inOrder).join(' and ')}`
            : 'meets the x-axis at no point that can be marked';
    return `${equation} ${crossing}.${notMarked}`;
}
