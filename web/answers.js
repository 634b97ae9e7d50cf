// The program's answers, kept beside the terminal: every screen that the
// program held with a pause, an exponent's, a factorial's or a quadratic's
// answer, "No powers of i's!", or "Invalid input!" with the line it
// answers, each as the rows it held, newest first, through the clears, the
// menu and the other exercises until Start again. A quadratic's drawing
// (curve.js) stands with its own answer. The program's pauses are short on
// today's processors; here an answer stays to be read.
//
// The program itself says which screens it holds, and which of them reply
// to the line typed (the worker's `held`), as it hands over a quadratic's
// numbers: nothing here reads its text to guess. The rows are read from the
// terminal once it has taken it in, in the screen's turn (screen-output.js):
// an answer's from the top of its screen; a reply's from the row where the
// line it replies to began, without the menu above it, and without the
// empty rows of the screen that the menu's clear took away.
//
// The answers are a region of their own, with a heading, for screen
// readers to find; it is not a live one, since the spoken log has said
// each answer already. Where they stand below the terminal, out of view, a
// line in the heading says so.

// The terminal's rows from `first` up to, not including, `end`, as the eye
// sees them, with no blanks at a row's end and no empty rows at their end.
function rowsBetween(terminal, first, end) {
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let row = first; row < end; row++) {
        rows.push((buffer.getLine(row)?.translateToString(true) ?? '').trimEnd());
    }
    while (rows.length > 0 && rows[rows.length - 1] === '') {
        rows.pop();
    }
    return rows;
}

// The rows held: the screen's, from `screenStart`, or a reply's, from
// `lineStart`, the row where its line began, if there is one.
function heldRows(terminal, screenStart, lineStart, reply) {
    const buffer = terminal.buffer.active;
    const end = buffer.baseY + buffer.cursorY + 1;
    const lineRow = lineStart && !lineStart.isDisposed ? lineStart.line : null;
    if (!reply || lineRow === null) {
        return rowsBetween(terminal, screenStart, end);
    }
    if (lineRow >= screenStart) {
        return rowsBetween(terminal, lineRow, end);
    }
    return [...rowsBetween(terminal, lineRow, screenStart), ...rowsBetween(terminal, screenStart, end)];
}

// Made with the terminal and its writer, whose screens it keeps.
export function createAnswers({ terminal, screenOutput }) {
    const region = document.getElementById('answers');
    const list = document.getElementById('answers-list');
    const whereBelow = document.getElementById('answers-below');
    let lineStart = null;

    function clear() {
        list.replaceChildren();
        region.hidden = true;
        whereBelow.hidden = true;
        lineStart?.dispose();
        lineStart = null;
    }

    return {
        // The program waits for a line, its prompt drawn: the line begins
        // here.
        lineBegins() {
            lineStart?.dispose();
            lineStart = terminal.registerMarker(0) ?? null;
        },

        // The program holds the screen it has drawn: it is kept, first,
        // with the drawing of its quadratic, if it is one. `reply` is
        // whether it replies to the line typed.
        screenHeld(drawing, reply) {
            const answer = document.createElement('li');
            const text = document.createElement('pre');
            text.textContent = heldRows(terminal, screenOutput.screenStartRow(), lineStart, reply).join('\n');
            answer.append(text);
            if (drawing) {
                answer.append(drawing);
            }
            list.prepend(answer);
            list.scrollTop = 0;
            region.hidden = false;
            whereBelow.hidden = false;
        },

        // Start again.
        clear,
        dispose: clear,
    };
}
