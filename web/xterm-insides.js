// What the page must know of xterm.js that its API does not tell: where its
// rows are drawn and how tall one is, and the box its cells fill. All of it
// is read here, from the elements xterm.js makes inside its own
// (`terminal.element`), and nowhere else; a later xterm.js that names them
// otherwise is mended here alone.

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
