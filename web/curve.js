// The drawing of the last quadratic answered, beside the terminal: the curve
// y = ax² + bx + c on its axes, the program's zeros marked on the x-axis
// and labelled as it wrote them, and the vertex, with the words of
// curve-view.js as its caption. It is drawn when the answer's text is, and
// stays through the clears, the menu and the other exercises until the next
// quadratic's answer; Start again takes it away. It is SVG, in the page's
// own colours, which forced colours and the print replace (terminal.css).
//
// Each drawing is also kept, with a marker on its screen's row in the
// terminal's history, for the print, which shows it beside its screen.

const SVG = 'http://www.w3.org/2000/svg';
// The drawing's own units, which the page scales to the room it has.
export const WIDTH = 480;
export const HEIGHT = 360;
// Room at the edges for the labels of an axis drawn along them.
const EDGE = 12;
const TICK = 5;
const LABEL_ROOM = 22;
const ZERO_RADIUS = 5;
const LABEL_SHIFT = 8;
// The curve as a path of this many straight pieces; beyond the view it is
// cut at a few views' height, so that no number in the path is enormous.
const PIECES = 240;
const BEYOND = 4;

const NOTHING_YET = 'The curve of your last quadratic is drawn here: menu item 3.';

let terminal = null;
let figure = null;
let kept = [];

export function activate(activated) {
    terminal = activated;
    figure = document.getElementById('curve');
    show(null, NOTHING_YET);
}

function element(name, attributes, text) {
    const made = document.createElementNS(SVG, name);
    for (const [attribute, value] of Object.entries(attributes)) {
        made.setAttribute(attribute, String(value));
    }
    if (text !== undefined) {
        made.textContent = text;
    }
    return made;
}

// Where x and y stand in the drawing's units.
function scaleOf(view) {
    const x = (value) => EDGE + ((value - view.x.low) / (view.x.high - view.x.low)) * (WIDTH - 2 * EDGE);
    const y = (value) => HEIGHT - EDGE - ((value - view.y.low) / (view.y.high - view.y.low)) * (HEIGHT - 2 * EDGE);
    return { x, y };
}

function axes(svg, { view, xTicks, yTicks, marked }, scale) {
    const axisY = scale.y(0);
    const axisX = view.yAxis === 'shown' ? scale.x(0) : view.yAxis === 'left' ? EDGE : WIDTH - EDGE;
    svg.append(element('line', { class: 'axis x', x1: 0, y1: axisY, x2: WIDTH, y2: axisY }));
    if (view.yAxis === 'shown') {
        svg.append(element('line', { class: 'axis y', x1: axisX, y1: 0, x2: axisX, y2: HEIGHT }));
    }
    // The labels stand below the x-axis and left of the y-axis, unless an
    // edge is too close; the zeros' labels take the place of the ticks'.
    const below = axisY + LABEL_ROOM < HEIGHT;
    const left = axisX - 2 * LABEL_ROOM > 0;
    for (const tick of xTicks) {
        const at = scale.x(tick.value);
        svg.append(
            element('line', {
                class: 'tick x',
                x1: at,
                y1: axisY - TICK,
                x2: at,
                y2: axisY + TICK,
                'data-value': tick.value,
            }),
        );
        const crowded = marked.some((zero) => Math.abs(scale.x(zero.value) - at) < 2 * LABEL_ROOM);
        if (tick.value !== 0 && !crowded) {
            svg.append(
                element(
                    'text',
                    {
                        class: 'tick-label x',
                        x: at,
                        y: below ? axisY + LABEL_ROOM - 4 : axisY - 8,
                        'data-value': tick.value,
                    },
                    tick.text,
                ),
            );
        }
    }
    for (const tick of yTicks) {
        const at = scale.y(tick.value);
        svg.append(
            element('line', {
                class: 'tick y',
                x1: axisX - TICK,
                y1: at,
                x2: axisX + TICK,
                y2: at,
                'data-value': tick.value,
            }),
        );
        if (tick.value !== 0) {
            svg.append(
                element(
                    'text',
                    {
                        class: `tick-label y ${left ? 'left' : 'right'}`,
                        x: left ? axisX - 8 : axisX + 8,
                        y: at + 4,
                        'data-value': tick.value,
                    },
                    tick.text,
                ),
            );
        }
    }
}

function curvePath({ view, at }, scale) {
    const height = view.y.high - view.y.low;
    const low = view.y.low - BEYOND * height;
    const high = view.y.high + BEYOND * height;
    const points = [];
    for (let piece = 0; piece <= PIECES; piece++) {
        const x = view.x.low + ((view.x.high - view.x.low) * piece) / PIECES;
        const y = Math.min(high, Math.max(low, at(x)));
        points.push(`${scale.x(x).toFixed(2)} ${scale.y(y).toFixed(2)}`);
    }
    return element('path', { class: 'curve', d: `M ${points.join(' L ')}` });
}

function marks(svg, { numbers, marked, vertex, touches }, scale) {
    if (vertex) {
        svg.append(
            element('circle', { class: 'vertex', cx: scale.x(vertex.x), cy: scale.y(vertex.y), r: ZERO_RADIUS }),
        );
    }
    // A zero's label stands where the curve is not: beside two zeros, above
    // the axis between them where the curve runs below it, or below it
    // where it runs above; beneath or above a double root, away from the
    // curve that touches the axis there.
    const above = touches ? numbers.a < 0 : numbers.a > 0;
    for (const zero of marked) {
        const x = scale.x(zero.value);
        const side = touches ? 'middle' : zero.value < vertex.x ? 'start' : 'end';
        svg.append(element('circle', { class: 'zero', cx: x, cy: scale.y(0), r: ZERO_RADIUS, 'data-x': zero.value }));
        svg.append(
            element(
                'text',
                {
                    class: `zero-label ${side}`,
                    x: x + { start: LABEL_SHIFT, middle: 0, end: -LABEL_SHIFT }[side],
                    y: above ? scale.y(0) - 10 : scale.y(0) + LABEL_ROOM - 2,
                },
                `(${zero.text},0)`,
            ),
        );
    }
}

function drawing(described) {
    const svg = element('svg', { class: 'curve-drawing', viewBox: `0 0 ${WIDTH} ${HEIGHT}`, 'aria-hidden': 'true' });
    const scale = scaleOf(described.view);
    axes(svg, described, scale);
    svg.append(curvePath(described, scale));
    marks(svg, described, scale);
    return svg;
}

function show(svg, words) {
    const caption = document.createElement('figcaption');
    caption.textContent = words;
    figure.replaceChildren(...(svg ? [svg] : []), caption);
}

// The answer drawn, as curve-view.js describes it, in place of the last
// one; the cursor's row is its screen's, for the print.
export function draw(described) {
    show(described.drawn ? drawing(described) : null, described.words);
    const marker = terminal.registerMarker(0);
    if (marker) {
        const copy = figure.cloneNode(true);
        copy.removeAttribute('id');
        kept.push({ marker, figure: copy });
    }
}

export function clear() {
    show(null, NOTHING_YET);
}

// Each drawing still in the history, with the row of its screen there.
export function drawingsInTheHistory() {
    kept = kept.filter(({ marker }) => !marker.isDisposed);
    return kept.map(({ marker, figure: drawn }) => ({ row: marker.line, figure: drawn }));
}
