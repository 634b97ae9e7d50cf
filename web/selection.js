// What is selected in the terminal, and what a copy of it gives: the rows
// as the eye sees them, one line a row with its trailing blanks trimmed, as
// the native program's rows are on a wide console. The menu and the
// falling stars are laid out by the 80-column wrap and write no line ends,
// so xterm.js takes their rows for one long line: it would copy the whole
// menu as one line of 739 characters, and a triple-click would select all
// of its rows. Here a triple-click selects the one row under the mouse.
// Ctrl+Shift+C and Ctrl+A, which input.js makes actions of, are carried
// out here for the page (page.js).

import { rowHeight, rowsBox } from './xterm-insides.js';

export function createSelection({ terminal }) {
    const listening = new AbortController();

    // The page's text, or the terminal's, which xterm.js selects in its own
    // way.
    function somethingSelected() {
        const selection = document.getSelection();
        return (selection !== null && !selection.isCollapsed) || terminal.hasSelection();
    }

    // The rows selected, each from the selection's start or the row's to
    // its end or the row's. The end's column is the first one past the
    // selection.
    function selectedRows() {
        const { start, end } = terminal.getSelectionPosition();
        const buffer = terminal.buffer.active;
        const rows = [];
        for (let row = start.y; row <= end.y; row++) {
            const from = row === start.y ? start.x : 0;
            const to = row === end.y ? end.x : terminal.cols;
            rows.push(buffer.getLine(row).translateToString(false, from, to).replace(/\s+$/u, ''));
        }
        return rows.join('\n');
    }

    // Put on the clipboard after xterm.js's own copy, which joins the rows,
    // in its place; a copy of the page's own text is left as it is.
    document.addEventListener(
        'copy',
        (event) => {
            if (terminal.hasSelection() && document.getSelection().isCollapsed) {
                event.clipboardData.setData('text/plain', selectedRows());
                event.preventDefault();
            }
        },
        { signal: listening.signal },
    );

    // After xterm.js has selected the line of a triple-click, the row.
    terminal.element.addEventListener(
        'click',
        (event) => {
            if (event.detail !== 3) {
                return;
            }
            const row = Math.floor((event.clientY - rowsBox(terminal).top) / rowHeight(terminal, 1));
            if (row >= 0 && row < terminal.rows) {
                terminal.select(0, terminal.buffer.active.viewportY + row, terminal.cols);
            }
        },
        { signal: listening.signal },
    );

    return {
        somethingSelected,
        copy() {
            if (somethingSelected()) {
                document.execCommand('copy');
            }
        },
        selectAll: () => terminal.selectAll(),
        dispose: () => listening.abort(),
    };
}
