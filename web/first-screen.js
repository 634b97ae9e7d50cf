// The program's first screen, its menu, shown as soon as the program has
// written it, before xterm.js has loaded: on a slow machine, opening the
// page for the first time, xterm.js takes longer to load and start than the
// program takes to write its menu. The screen is plain text in the
// terminal's place, in the terminal's font and colours, at the size the fit
// gives its own cells; the terminal, drawn over it later, lays its cells
// out in its own way, within a fraction of a cell of these. Then it is
// taken away (page.js).
//
// It is drawn once the program waits at its prompt, and only while no
// terminal has taken the program over. It is hidden from screen readers,
// which hear the menu once the terminal has it (spoken.js), and it takes no
// keys: they are kept until the terminal is there (input.js).

import { COLUMNS, ROWS } from './theme.js';
import { fitToWindow } from './fit.js';
import { watchKept } from './program.js';

let box = null;

// The rows of the last screen the program has written: its text as the
// output reader gives it, a row a line. Null if it would not fit.
export function rowsOfScreen(messages) {
    let rows = [''];
    for (const { pieces = [] } of messages) {
        for (const piece of pieces) {
            if (piece.type === 'clear') {
                rows = [''];
            } else if (piece.type === 'wrap' || piece.type === 'line end') {
                rows.push('');
            } else if (piece.type === 'text') {
                rows[rows.length - 1] += piece.text;
            }
        }
    }
    return rows.length <= ROWS ? rows : null;
}

// The screen's box, made and fitted as soon as the page is read, while the
// program starts, and hidden until the program's words fill it: its size
// is its cells', whatever they hold. Fitting it takes a few layouts, 5 to
// 9 ms in Firefox, which would otherwise stand between the program's menu
// and the frame that shows it.
function makeTheBox(screen) {
    const made = document.createElement('div');
    made.id = 'first-screen';
    made.setAttribute('aria-hidden', 'true');
    made.style.visibility = 'hidden';
    // Its cells are a character's width by a row's height.
    made.style.width = `${COLUMNS}ch`;
    made.style.height = `${ROWS}lh`;
    screen.classList.add('first-screen-shown');
    screen.append(made);
    const cellsAt = (size) => {
        made.style.fontSize = `${size}px`;
        const { width, height } = made.getBoundingClientRect();
        return { width, height, rowHeight: height / ROWS };
    };
    const size = fitToWindow(cellsAt);
    const { width, height } = cellsAt(size);
    // The terminal's place keeps the screen's size while the terminal is
    // made under it, at first at another.
    screen.style.width = `${width}px`;
    screen.style.height = `${height}px`;
    return made;
}

function fillTheBox(rows) {
    for (const text of rows) {
        const row = document.createElement('div');
        row.textContent = text;
        box.append(row);
    }
    box.style.visibility = '';
}

// Watches the program's first messages for a screen to show in `screen`.
export function showFirstScreen(screen) {
    box = makeTheBox(screen);
    let shown = false;
    watchKept((kept) => {
        if (!shown && kept.some((message) => message.waiting)) {
            const rows = rowsOfScreen(kept);
            if (rows !== null) {
                shown = true;
                fillTheBox(rows);
            }
        }
    });
}

// The terminal has drawn the program's screens, which it took over before
// (the program's `listen` ends the watch): this one goes.
export function takenOver(screen) {
    if (box) {
        box.remove();
        screen.classList.remove('first-screen-shown');
        screen.style.width = '';
        screen.style.height = '';
    }
}
