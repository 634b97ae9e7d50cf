// The terminal on the page: an 80x24 xterm.js, drawn as text in the page so
// that it can be selected, in the shape and colours of theme.js, and
// fitted to the window (fit.js) now and whenever it changes. Its rows are
// hidden from screen readers, which hear the program's text from the
// spoken log instead (spoken.js).
// A line end also returns the cursor to the row's start, as a terminal's
// output processing does. Only screen-output.js writes to it.
//
// Output never moves the view: a student reading back through the history
// stays there while an answer or the falling stars arrive below, as in a
// terminal. What is typed brings the view back (page.js).
//
// The page's tests are told, by the event `algebra-practice-terminal`, the
// moment the terminal is made, and given it.

import { Terminal } from './xterm.js';
import { BACKGROUND, COLUMNS, FONT_FAMILY, FONT_PX, FOREGROUND, ROWS } from './theme.js';
import { fitToWindow } from './fit.js';
import { cellsBox, nameTheInsides, rowHeight, styleTheInsides } from './xterm-insides.js';

export function makeTerminal(screen) {
    const terminal = new Terminal({
        cols: COLUMNS,
        rows: ROWS,
        convertEol: true,
        // A show of the falling stars is about 6,250 rows: the history keeps
        // everything since the show before last.
        scrollback: 10000,
        fontFamily: FONT_FAMILY,
        fontSize: FONT_PX,
        theme: { foreground: FOREGROUND, background: BACKGROUND, cursor: FOREGROUND },
    });
    document.dispatchEvent(new CustomEvent('algebra-practice-terminal', { detail: terminal }));
    terminal.open(screen);
    styleTheInsides(screen.ownerDocument);
    nameTheInsides(terminal);

    function cellsAt(size) {
        terminal.options.fontSize = size;
        const { width, height } = cellsBox(terminal);
        return { width, height, rowHeight: rowHeight(terminal, size) };
    }
    const fit = () => {
        terminal.options.fontSize = fitToWindow(cellsAt);
    };
    window.addEventListener('resize', fit);
    fit();
    return terminal;
}
