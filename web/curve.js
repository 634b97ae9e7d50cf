// A quadratic's answer drawn: the curve y = ax² + bx + c on its axes, the
// program's zeros marked on the x-axis and labelled as it wrote them, and
// the vertex, as curve-layout.js lays them out, with the words of
// curve-view.js as its caption. It is SVG, in the page's own colours, which
// forced colours and the print replace (terminal.css). The drawing itself
// is hidden from screen readers, which hear its words, once, from the
// spoken log (page.js), and can read them again in the caption.

import { describe } from './curve-view.js';
import { FONT_UNITS, HEIGHT, POINT_RADIUS, WIDTH, layOutDrawing } from './curve-layout.js';

const SVG = 'http://www.w3.org/2000/svg';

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

const line = ({ kind, x1, y1, x2, y2 }, extra = {}) => element('line', { class: kind, x1, y1, x2, y2, ...extra });

// The curve and the axes through 0 are cut at the plot's edges: a nested
// svg clips what it holds to its own box, here the plot's, in the
// drawing's units.
function plotted(laidOut) {
    const { plot } = laidOut;
    const width = plot.right - plot.left;
    const height = plot.bottom - plot.top;
    const inside = element('svg', {
        class: 'plot',
        x: plot.left,
        y: plot.top,
        width,
        height,
        viewBox: `${plot.left} ${plot.top} ${width} ${height}`,
    });
    inside.append(...laidOut.axes.map((axis) => line(axis)));
    const points = laidOut.curve.map(([x, y]) => `${x.toFixed(2)} ${y.toFixed(2)}`);
    inside.append(element('path', { class: 'curve', d: `M ${points.join(' L ')}` }));
    if (laidOut.vertex) {
        inside.append(
            element('circle', { class: 'vertex', cx: laidOut.vertex.x, cy: laidOut.vertex.y, r: POINT_RADIUS }),
        );
    }
    for (const zero of laidOut.zeros) {
        inside.append(
            element('circle', { class: 'zero', cx: zero.x, cy: zero.y, r: POINT_RADIUS, 'data-x': zero.value }),
        );
    }
    return inside;
}

function drawing(described) {
    const laidOut = layOutDrawing(described);
    const svg = element('svg', {
        class: 'curve-drawing',
        viewBox: `0 0 ${WIDTH} ${HEIGHT}`,
        'font-size': FONT_UNITS,
        'aria-hidden': 'true',
    });
    svg.append(plotted(laidOut));
    svg.append(...laidOut.ticks.map((tick) => line(tick, { 'data-value': tick.value })));
    for (const { kind, text, x, y, anchor, value } of laidOut.texts) {
        const attributes = { class: kind, x, y, 'text-anchor': anchor };
        if (value !== undefined) {
            attributes['data-value'] = value;
        }
        svg.append(element('text', attributes, text));
    }
    return svg;
}

// The figure of the program's answer `parabola`, as the worker posts it,
// and the words a screen reader is told.
export function drawParabola(parabola) {
    const described = describe(parabola);
    const figure = document.createElement('figure');
    figure.className = 'answer-drawing';
    const caption = document.createElement('figcaption');
    caption.textContent = described.words;
    figure.append(...(described.drawn ? [drawing(described)] : []), caption);
    return { figure, words: described.words };
}
