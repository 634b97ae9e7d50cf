// The terminal on the page: an 80x24 xterm.js, drawn as text in the page so
// that it can be selected and read aloud, and fitted to the window
// (fit.js). A line end also returns the cursor to the row's start, as a
// terminal's output processing does. Only screen-output.js writes to it.
//
// Output never moves the view: a student reading back through the history
// stays there while an answer or the falling stars arrive below, as in a
// terminal. What is typed brings the view back (line-discipline.js), and so
// do a composition as it begins (keyboard.js) and Start again (page.js).
//
// The page's scripts are plain scripts, which the single file can hold
// inline, and so share one global scope: each keeps its own names inside a
// function of its own, and says with `exported` what it offers the scripts
// after it and with `global` what it uses of those before it, which the
// lint holds them to (eslint.config.cjs).
'use strict';

/* exported terminal, rowHeight */
/* global Terminal, COLUMNS, ROWS, FONT_FAMILY, fitFontSize */

const terminal = new Terminal({
    cols: COLUMNS,
    rows: ROWS,
    convertEol: true,
    // A show of the falling stars is about 6,250 rows: the history keeps
    // everything since the show before last.
    scrollback: 10000,
    fontFamily: FONT_FAMILY,
    fontSize: 16,
});
terminal.open(document.getElementById('screen'));

// The height of a row as drawn; 16 px before the first row is drawn.
function rowHeight() {
    const aRow = document.querySelector('#screen .xterm-rows > div');
    return aRow ? aRow.getBoundingClientRect().height : 16;
}

// Fitted to the window now, and whenever it changes.
(() => {
    const cellsDrawn = document.querySelector('#screen .xterm-screen');
    function cellsAt(size) {
        terminal.options.fontSize = size;
        const { width, height } = cellsDrawn.getBoundingClientRect();
        return { width, height, rowHeight: rowHeight() };
    }
    const fitToWindow = () => {
        terminal.options.fontSize = fitFontSize(cellsAt);
    };
    window.addEventListener('resize', fitToWindow);
    fitToWindow();
})();
