// What the page must know of xterm.js that its API does not tell: where its
// rows are drawn and how tall one is, and the box its cells fill; and how
// its scroll bar, cursor and selection are drawn. All of it is read and
// styled here, from and on the elements xterm.js makes inside its own
// (`terminal.element`), and nowhere else, the style sheet included; a
// later xterm.js that names them otherwise is mended here alone.

// What the page's style sheet cannot say without naming xterm.js's
// elements, inside the page's own #screen, in its custom properties
// (theme.js):
//   - xterm.js draws its history's scroll bar over the last column: it
//     stands in the frame's right edge instead, beside column 80;
//   - in forced colours the browser paints every cell its own background,
//     the cursor's and the selection's too: the cursor keeps the colours of
//     the text it stands on, swapped, and a selection is painted over the
//     text, whose cells the browser now paints opaque, in the system's own
//     colour of a selection, let through so that the text stays legible.
const INSIDES_STYLE = `
#screen .xterm-scrollable-element > .scrollbar.vertical {
    width: var(--screen-padding) !important;
    right: calc(-1 * var(--screen-padding)) !important;
}
#screen .xterm-scrollable-element > .scrollbar.vertical > .slider {
    width: 100% !important;
    left: 0 !important;
}
@media (forced-colors: active) {
    #screen .xterm-cursor {
        forced-color-adjust: none;
    }
    #screen .xterm-cursor.xterm-cursor-block {
        background-color: CanvasText !important;
        color: Canvas !important;
    }
    #screen .xterm-cursor.xterm-cursor-outline {
        outline: 1px solid CanvasText;
    }
    #screen .xterm-selection {
        z-index: 10;
    }
    #screen .xterm-selection div {
        forced-color-adjust: none;
        background-color: Highlight !important;
        opacity: 0.6;
    }
}`;

// The style above, given to the page once, beside its own style sheets.
export function styleTheInsides(page) {
    const sheet = new page.defaultView.CSSStyleSheet();
    sheet.replaceSync(INSIDES_STYLE);
    page.adoptedStyleSheets = [...page.adoptedStyleSheets, sheet];
}

// The page's own names for what xterm.js draws in: `data-screen-part` is
// "rows" on the rows in view, "cells" on the box the cells fill. The
// page's tests find them by these names, and the input box as the API's
// `terminal.textarea`.
export function nameTheInsides(terminal) {
    terminal.element.querySelector('.xterm-rows').dataset.screenPart = 'rows';
    terminal.element.querySelector('.xterm-screen').dataset.screenPart = 'cells';
}

// The height of a row as drawn; `fallback` before the first row is drawn.
export function rowHeight(terminal, fallback) {
    const aRow = terminal.element?.querySelector('.xterm-rows > div');
    return aRow ? aRow.getBoundingClientRect().height : fallback;
}

// The box of the rows in view.
export function rowsBox(terminal) {
    return terminal.element.querySelector('.xterm-rows').getBoundingClientRect();
}

// The box the cells fill, its padding left out.
export function cellsBox(terminal) {
    return terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
}
