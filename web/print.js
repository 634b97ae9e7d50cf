// The page printed: the whole session, dark text on white, a screen at a
// time as the terminal's history holds them, each kept whole on its page
// where it fits one, and then the answers, with their drawings
// (terminal.css). xterm.js draws only the rows in view, so as the page is
// printed their text is put in plain blocks of their own, which only the
// print shows. A screen's empty rows at its end, the rest of a cleared
// screen, are left out; of the falling stars, thousands of rows, only the
// last frame.

import { ROWS } from './theme.js';

const STARS = /^[ *]*$/u;

// The screens of `rows`, the history's rows as text, that begin at the
// rows `starts`, as printed: each { start, rows }.
export function printedScreens(rows, starts) {
    const bounds = [0, ...starts.filter((start) => start > 0 && start < rows.length), rows.length];
    const screens = [];
    for (let at = 0; at + 1 < bounds.length; at++) {
        let screen = rows.slice(bounds[at], bounds[at + 1]);
        while (screen.length > 0 && screen[screen.length - 1] === '') {
            screen.pop();
        }
        if (screen.length > ROWS && screen.every((row) => STARS.test(row))) {
            screen = screen.slice(-ROWS);
        }
        if (screen.length > 0) {
            screens.push({ start: bounds[at], rows: screen });
        }
    }
    return screens;
}

// Made with the terminal and its writer, which knows where each screen
// began.
export function createPrint({ terminal, screenOutput }) {
    let printed = null;

    function historyRows() {
        const buffer = terminal.buffer.active;
        const rows = [];
        for (let row = 0; row < buffer.length; row++) {
            rows.push(buffer.getLine(row).translateToString().replace(/\s+$/u, ''));
        }
        return rows;
    }

    function beforePrint() {
        printed = document.createElement('div');
        printed.id = 'printed';
        const rows = historyRows();
        const screens = printedScreens(rows, screenOutput.screenStartRows());
        for (const screen of screens) {
            const block = document.createElement('div');
            block.className = 'printed-screen';
            const text = document.createElement('pre');
            text.textContent = `${screen.rows.join('\n')}\n`;
            block.append(text);
            printed.append(block);
        }
        document.getElementById('work').before(printed);
    }
    function afterPrint() {
        printed?.remove();
        printed = null;
    }
    window.addEventListener('beforeprint', beforePrint);
    window.addEventListener('afterprint', afterPrint);
    return {
        dispose() {
            window.removeEventListener('beforeprint', beforePrint);
            window.removeEventListener('afterprint', afterPrint);
            afterPrint();
        },
    };
}
