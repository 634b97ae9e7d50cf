// Where everything in a quadratic's drawing stands, in the drawing's own
// units, worked out without a page so that every box can be checked in
// Node.js: the plot, the curve y = ax² + bx + c in it, the axes through 0,
// the program's zeros and the vertex; the ticks at round numbers along the
// plot's bottom and left edges, with their numbers outside it; and the
// zeros' labels, as the program wrote them, in a band above it, each over
// its point. No number stands inside the plot, so none can be crossed by the
// curve, an axis, a point or the vertex's ring, and the curve is cut at the
// plot's edges (curve.js). Each text's box is reckoned from the monospace
// font it is drawn in, whose every character has the same width.
//
// The ticks, the round ends they give the view and their numbers are
// d3-scale's, a linear scale's `nice`, `ticks` and `tickFormat`: as many
// ticks as leave their numbers apart, three at the fewest.

import { scaleLinear } from './d3-scale.js';

// The drawing's own units, which the page scales to the room it has, and
// its text's size in them: 12 CSS px or more where the drawing is shown
// narrowest, in the answers' narrowest room (fit.js) less their padding
// (terminal.css).
export const WIDTH = 360;
export const HEIGHT = 270;
export const FONT_UNITS = 17;
// A character's width: monospace fonts take 0.6 of their size, and this
// leaves room for one a little wider, or for a minus sign taken from
// another font. Its box above and below the baseline, as the engines give
// a text's box: its font's line, taller than its glyphs.
const ADVANCE = 0.64 * FONT_UNITS;
const ASCENT = 1.2 * FONT_UNITS;
const DESCENT = 0.4 * FONT_UNITS;
const LINE = ASCENT + DESCENT;
// Between a text and whatever stands next to it.
const GAP = 4;
const TICK = 6;
export const POINT_RADIUS = 5;
// Tick counts tried, the most first, until the numbers stand apart.
const TICK_COUNTS = [7, 6, 5, 4, 3, 2];
const FEWEST_NUMBERS = 3;
// The curve as a path of this many straight pieces; beyond the plot it is
// cut at a few plots' height, so that no number in the path is enormous.
const PIECES = 240;
const BEYOND = 4;

const widthOf = (written) => [...written].length * ADVANCE;

// A text and its box: `x` is its left, middle or right as `anchor` says,
// `y` its baseline.
function text(kind, written, x, y, anchor) {
    const width = widthOf(written);
    const left = { start: x, middle: x - width / 2, end: x - width }[anchor];
    return {
        kind,
        text: written,
        x,
        y,
        anchor,
        box: { left, right: left + width, top: y - ASCENT, bottom: y + DESCENT },
    };
}

// The numbers at the ticks, their insignificant zeros left out: in d3's
// fixed form, as a student writes them, unless they would be long and its
// exponent form is shorter. 0 is 0 in either.
const LONGEST_FIXED = 7;
function numbersOf(scale, count, ticks) {
    const [fixed, exponent] = ['~f', '~e'].map((specifier) => {
        const format = scale.tickFormat(count, specifier);
        return ticks.map((value) => (value === 0 ? '0' : format(value)));
    });
    const longest = (texts) => Math.max(...texts.map((one) => [...one].length));
    return longest(fixed) <= LONGEST_FIXED || longest(fixed) <= longest(exponent) ? fixed : exponent;
}

// The nice domain, ticks and numbers for the first count whose numbers
// `fit`, or the last tried.
function ticksFor(low, high, fit) {
    let chosen = null;
    for (const count of TICK_COUNTS) {
        const scale = scaleLinear().domain([low, high]).nice(count);
        const values = scale.ticks(count);
        if (values.length < FEWEST_NUMBERS) {
            continue;
        }
        chosen = { domain: scale.domain(), values, texts: numbersOf(scale, count, values) };
        if (fit(chosen)) {
            break;
        }
    }
    return chosen;
}

// The zeros' labels: one row, or two where two labels would touch.
function zeroLabels(marked, xAt) {
    const labels = marked
        .map((zero) => ({ zero, written: `(${zero.text},0)` }))
        .sort((one, other) => one.zero.value - other.zero.value)
        .map(({ zero, written }) => {
            const half = widthOf(written) / 2;
            const centre = Math.min(WIDTH - GAP - half, Math.max(GAP + half, xAt(zero.value)));
            return { written, centre, half };
        });
    const touch =
        labels.length === 2 && labels[0].centre + labels[0].half + ADVANCE > labels[1].centre - labels[1].half;
    return { labels, rows: labels.length === 0 ? 0 : touch ? 2 : 1 };
}

function linear(domain, from, to) {
    return (value) => from + ((value - domain[0]) / (domain[1] - domain[0])) * (to - from);
}

// The numbers below the plot: their tops clear of the lowest number on the
// y-axis, centred on the plot's bottom edge.
const X_NUMBERS_DROP = Math.max(TICK + GAP, LINE / 2 + GAP);
const PLOT_BOTTOM = HEIGHT - GAP - DESCENT - X_NUMBERS_DROP - ASCENT;

// The plot, the axes' ticks and their scales, and the zeros' labels, for a
// band of `zeroRows` rows of labels above the plot: the plot's top is below
// them, and far enough below the drawing's top for half the top number on
// the y-axis; its sides leave room on the left for the y-axis's numbers,
// and on either side for half the first and the last on the x-axis.
function plotFor(view, marked, zeroRows) {
    const top = Math.max(zeroRows * (LINE + GAP) + GAP, LINE / 2 + GAP);
    const bottom = PLOT_BOTTOM;
    const y = ticksFor(view.y.low, view.y.high, ({ values }) => (bottom - top) / (values.length - 1) >= LINE + GAP);
    const yNumbersWidth = TICK + GAP + Math.max(...y.texts.map(widthOf));
    const sides = ({ texts }) => ({
        left: Math.max(yNumbersWidth + GAP, widthOf(texts[0]) / 2 + GAP),
        right: WIDTH - Math.max(widthOf(texts[texts.length - 1]) / 2 + GAP, 2 * GAP),
    });
    const x = ticksFor(view.x.low, view.x.high, (ticks) => {
        const { left, right } = sides(ticks);
        const xAt = linear(ticks.domain, left, right);
        return ticks.values.every(
            (value, index) =>
                index === 0 ||
                xAt(ticks.values[index - 1]) + widthOf(ticks.texts[index - 1]) / 2 + ADVANCE <=
                    xAt(value) - widthOf(ticks.texts[index]) / 2,
        );
    });
    const plot = { ...sides(x), top, bottom };
    const xAt = linear(x.domain, plot.left, plot.right);
    return { plot, x, y, xAt, yAt: linear(y.domain, bottom, top), zeros: zeroLabels(marked, xAt) };
}

// Each tick, on the plot's bottom and left edges, and its number beside
// it, outside the plot; and the zeros' labels in their band above it.
function ticksAndTexts({ plot, x, y, xAt, yAt, zeros }) {
    const ticks = [];
    const texts = [];
    x.values.forEach((value, index) => {
        const where = xAt(value);
        ticks.push({ kind: 'tick x', value, x1: where, y1: plot.bottom, x2: where, y2: plot.bottom + TICK });
        texts.push({
            ...text('tick-label x', x.texts[index], where, plot.bottom + X_NUMBERS_DROP + ASCENT, 'middle'),
            value,
        });
    });
    y.values.forEach((value, index) => {
        const where = yAt(value);
        ticks.push({ kind: 'tick y', value, x1: plot.left - TICK, y1: where, x2: plot.left, y2: where });
        texts.push({
            ...text('tick-label y', y.texts[index], plot.left - TICK - GAP, where + (ASCENT - DESCENT) / 2, 'end'),
            value,
        });
    });
    zeros.labels.forEach(({ written, centre }, index) => {
        const row = zeros.rows === 2 ? index : 0;
        texts.push(text('zero-label', written, centre, GAP + row * (LINE + GAP) + ASCENT, 'middle'));
    });
    return { ticks, texts };
}

// The curve as its points across the plot, cut a few plots' height beyond.
function curveIn({ x, y, xAt, yAt }, at) {
    const height = y.domain[1] - y.domain[0];
    const curve = [];
    for (let piece = 0; piece <= PIECES; piece++) {
        const along = x.domain[0] + ((x.domain[1] - x.domain[0]) * piece) / PIECES;
        const value = Math.min(y.domain[1] + BEYOND * height, Math.max(y.domain[0] - BEYOND * height, at(along)));
        curve.push([xAt(along), yAt(value)]);
    }
    return curve;
}

// Everything drawn of `described` (curve-view.js): { plot, axes, ticks,
// curve, zeros, vertex, texts }, each line { kind, x1, y1, x2, y2 }, the
// curve its points [x, y], each point { x, y }, each text { kind, text,
// x, y, anchor, box }. The zeros' labels take a row, or two where they
// would touch, which only a first try with one can tell.
export function layOutDrawing({ view, numbers, marked, vertex, at }) {
    let laidOut = plotFor(view, marked, 1);
    if (laidOut.zeros.rows > 1) {
        laidOut = plotFor(view, marked, 2);
    }
    const { plot, x, xAt, yAt } = laidOut;
    const axes = [{ kind: 'axis x', x1: plot.left, y1: yAt(0), x2: plot.right, y2: yAt(0) }];
    if (x.domain[0] <= 0 && x.domain[1] >= 0) {
        axes.push({ kind: 'axis y', x1: xAt(0), y1: plot.top, x2: xAt(0), y2: plot.bottom });
    }
    return {
        plot,
        axes,
        ...ticksAndTexts(laidOut),
        curve: curveIn(laidOut, at),
        zeros: marked.map((zero) => ({ x: xAt(zero.value), y: yAt(0), value: zero.value })),
        vertex: vertex && numbers.a !== 0 ? { x: xAt(vertex.x), y: yAt(vertex.y) } : null,
    };
}
