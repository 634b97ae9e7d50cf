// The program's first screen, its menu, shown as soon as the program has
// written it, before xterm.js has loaded: on a slow machine, opening the
// page for the first time, xterm.js takes longer to load and start than the
// program takes to write its menu. The screen is plain text in the
// terminal's place, laid out in cells as xterm.js will lay them out, and
// at the size the fit will give the terminal, so that the terminal drawn
// over it later covers it exactly; then it is taken away (page.js). A later
// xterm.js that lays its cells out otherwise would no longer cover it: the
// page's tests compare the two, row by row.
//
// Only a screen of plain text is drawn here, once the program waits at its
// prompt, and only while no terminal has taken the program over. It is
// hidden from screen readers, which hear the menu once the terminal has it
// (spoken.js), and it takes no keys: they are kept until the terminal is
// there (keys.js).
'use strict';

/* exported firstScreen */
/* global program, COLUMNS, ROWS, FONT_FAMILY, fitFontSize */

const firstScreen = (() => {
    // The program's clears: a screen's text follows the last of them, or
    // starts the terminal's first screen.
    const CLEARS = ['\x1b[H\x1b[J', '\x1b[H\x1b[2J'];
    // xterm.js's default colours.
    const FOREGROUND = '#fff';
    const BACKGROUND = '#000';
    // xterm.js measures a character as a row of this many.
    const MEASURED_REPEAT = 32;

    const screen = document.getElementById('screen');
    let drawn = null;

    // The rows of the screen the program has written, if it is plain text.
    function plainScreen(kept) {
        const decoder = new TextDecoder();
        let written = '';
        for (const data of kept) {
            if (data.output) {
                written += decoder.decode(data.output, { stream: true });
            }
        }
        let cleared = 0;
        for (const clear of CLEARS) {
            const at = written.lastIndexOf(clear);
            if (at >= 0) {
                cleared = Math.max(cleared, at + clear.length);
            }
        }
        const text = written.slice(cleared);
        return /^[\x20-\x7e\n]*$/.test(text) ? rowsOf(text) : null;
    }

    // The rows the text fills as a terminal fills them: a full row goes on
    // in the next, and a line end just after it ends that row, not one more.
    // Null if it would not fit.
    function rowsOf(text) {
        const rows = [''];
        for (const character of text) {
            if (character === '\n' || rows[rows.length - 1].length === COLUMNS) {
                rows.push('');
            }
            if (character !== '\n') {
                rows[rows.length - 1] += character;
            }
        }
        return rows.length <= ROWS ? rows : null;
    }

    // A character's width and height at `size`, measured as xterm.js
    // measures them, from the font's own box. An engine that gives no such
    // box has xterm.js measure otherwise, and there nothing is drawn here.
    const context = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1).getContext('2d') : null;
    const measurable = context !== null && 'fontBoundingBoxAscent' in context.measureText('W');
    function characterAt(size) {
        context.font = `${size}px ${FONT_FAMILY}`;
        const metrics = context.measureText('W');
        return { width: metrics.width, height: metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent };
    }

    // The cells at `size`, rounded to the screen's pixels as xterm.js rounds
    // them.
    function cellsAt(size) {
        const ratio = window.devicePixelRatio;
        const character = characterAt(size);
        const width = Math.round((character.width * ratio * COLUMNS) / ratio);
        const height = Math.round((Math.ceil(character.height * ratio) * ROWS) / ratio);
        return { width, height, rowHeight: height / ROWS };
    }

    // What xterm.js spaces its characters by: its cells' width, less a
    // character's width as laid out in the page.
    function letterSpacing(cells, font) {
        const measuring = document.createElement('span');
        measuring.className = 'xterm-char-measure-element';
        measuring.style.whiteSpace = 'pre';
        measuring.style.fontKerning = 'none';
        measuring.style.font = font;
        measuring.textContent = 'W'.repeat(MEASURED_REPEAT);
        screen.append(measuring);
        const width = measuring.offsetWidth / MEASURED_REPEAT;
        measuring.remove();
        return cells.width / COLUMNS - width;
    }

    function draw(rows) {
        const size = fitFontSize(cellsAt);
        const cells = cellsAt(size);
        const font = `${size}px ${FONT_FAMILY}`;
        drawn = document.createElement('div');
        drawn.id = 'first-screen';
        drawn.setAttribute('aria-hidden', 'true');
        Object.assign(drawn.style, {
            font,
            lineHeight: `${cells.rowHeight}px`,
            letterSpacing: `${letterSpacing(cells, font)}px`,
            color: FOREGROUND,
            background: BACKGROUND,
        });
        for (const text of rows) {
            const row = document.createElement('div');
            row.style.height = `${cells.rowHeight}px`;
            row.textContent = text;
            drawn.append(row);
        }
        // The terminal's place keeps the screen's size while the terminal
        // is made under it, at first at another.
        screen.classList.add('first-screen-shown');
        screen.style.width = drawn.style.width = `${cells.width}px`;
        screen.style.height = drawn.style.height = `${cells.height}px`;
        screen.append(drawn);
    }

    program.watchKept((kept) => {
        if (measurable && drawn === null && kept.some((data) => data.waiting)) {
            const rows = plainScreen(kept);
            if (rows !== null) {
                draw(rows);
            }
        }
    });

    // The terminal has drawn the program's screens, which it took over
    // before (program.listen ends the watch): this one goes.
    function takenOver() {
        if (drawn) {
            drawn.remove();
            screen.classList.remove('first-screen-shown');
            screen.style.width = '';
            screen.style.height = '';
        }
    }

    return { takenOver };
})();
