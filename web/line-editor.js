// The line being typed for the program, edited as the Windows console's
// own line input edits it for a console program: characters go in at the
// cursor, or over it once Insert has turned overwriting on; Backspace
// takes back the one before it and Delete the one under it; Left, Right,
// Home and End move it, Ctrl+Left and Ctrl+Right a word at a time; Up and
// Down bring back the lines sent before; Escape and the line erase empty
// it and the word erase takes the word before the cursor; Enter sends the
// line. The end of input on an empty line ends the program's input; after
// other characters it sends them without a line end. The interrupt ends
// the program wherever it is.
//
// As on that console, the line is edited only while the program reads:
// what is typed meanwhile, during an answer's pause or the falling stars,
// waits unechoed, and is taken, key by key, once the program reads again
// (`reads`), after its prompt, up to the line it sends. So the screen
// shows of the line exactly what the program will get.
//
// The page keeps an editor of its own rather than a line-editing library
// for xterm.js (xterm-readline, for one): those follow a Unix shell's
// readline, where Ctrl-D deletes under the cursor and Ctrl-C only cancels
// the line, read keys back from the terminal's bytes, and write to the
// terminal themselves, beside the page's one writer that holds each screen
// as long as the program held it; and none keeps type-ahead unechoed until
// the program reads.
//
// It knows nothing of the page: each action gives back what it asks for,
// the echo to draw and what goes to the program, and the page (page.js)
// carries that on. The echo places the cursor by rows and columns, counted
// from where the prompt ended, so that a line edits the same whether it
// fits its row or wraps past column 80 once or many times.

import { ACTION } from './actions.js';
import { COLUMNS } from './theme.js';

const ESC = '\x1b';
// Everything but the controls: a line holds no place for them.
const printable = (character) => character >= ' ' && character !== '\x7f';
const blank = (character) => /\s/u.test(character);

// The editor's state, one object that the functions below take as `e`:
//   - the line typed so far, a character (a code point) an element, the
//     cursor's place in it, and whether Insert has turned overwriting on;
//   - the lines sent, oldest first, for Up and Down to bring back, and the
//     one brought back: `history.length` for the line being typed;
//   - whether the program reads, and what was typed while it did not;
//   - on the screen: the column the prompt ended at, 0 to COLUMNS (at
//     COLUMNS the row is full, and the line begins on the next), how many
//     of the line's cells the screen shows, where the terminal's cursor
//     stands among them, and whether it waits at the end of a full row, as
//     a terminal's does until the next character wraps it to the next row;
//   - what the action being taken draws, its echo.
const newEditor = () => ({
    line: [],
    cursor: 0,
    overwrite: false,
    history: [],
    recalled: 0,
    reading: false,
    typedAhead: [],
    start: 0,
    shown: 0,
    at: 0,
    atRowEnd: false,
    echo: '',
});

// ---- The line on the screen

function rowOf(e, index, waiting) {
    const place = e.start + index;
    return waiting ? place / COLUMNS - 1 : Math.floor(place / COLUMNS);
}

// The cursor moved to the line's `index`: up by rows, or down by line
// ends, which scroll the screen where the line runs past its bottom, then
// to the column.
function moveTo(e, index) {
    const row = rowOf(e, index, false);
    const from = rowOf(e, e.at, e.atRowEnd);
    if (row === from && index === e.at && !e.atRowEnd) {
        return;
    }
    if (row < from) {
        e.echo += `${ESC}[${from - row}A`;
    } else if (row > from) {
        e.echo += '\n'.repeat(row - from);
    }
    e.echo += `${ESC}[${((e.start + index) % COLUMNS) + 1}G`;
    e.at = index;
    e.atRowEnd = false;
}

function write(e, characters) {
    if (characters.length === 0) {
        return;
    }
    e.echo += characters.join('');
    e.at += characters.length;
    e.atRowEnd = (e.start + e.at) % COLUMNS === 0;
}

// The line drawn again from `index` on, what it no longer holds blanked,
// and the cursor put back.
function drawFrom(e, index) {
    moveTo(e, index);
    write(e, [...e.line.slice(index), ...' '.repeat(Math.max(0, e.shown - e.line.length))]);
    e.shown = e.line.length;
    moveTo(e, e.cursor);
}

// ---- The edits

function emptied(e) {
    e.line = [];
    e.cursor = 0;
    e.overwrite = false;
    e.recalled = e.history.length;
}

function insertAtCursor(e, characters) {
    if (characters.length === 0) {
        return;
    }
    e.line.splice(e.cursor, e.overwrite ? characters.length : 0, ...characters);
    e.cursor += characters.length;
    drawFrom(e, e.cursor - characters.length);
}

// Takes back the `count` characters before the cursor.
function takeBack(e, count) {
    if (count > 0) {
        e.line.splice(e.cursor - count, count);
        e.cursor -= count;
        drawFrom(e, e.cursor);
    }
}

function deleteAtCursor(e) {
    if (e.cursor < e.line.length) {
        e.line.splice(e.cursor, 1);
        drawFrom(e, e.cursor);
    }
}

function eraseLine(e) {
    e.line = [];
    e.cursor = 0;
    drawFrom(e, 0);
}

// The start of the word before the cursor, past the blanks after it, as a
// terminal's word erase and Ctrl+Left find it; and the start of the next
// word, as Ctrl+Right finds it.
function wordStartBefore({ line, cursor }) {
    let index = cursor;
    while (index > 0 && blank(line[index - 1])) {
        index -= 1;
    }
    while (index > 0 && !blank(line[index - 1])) {
        index -= 1;
    }
    return index;
}
function nextWordStart({ line, cursor }) {
    let index = cursor;
    while (index < line.length && !blank(line[index])) {
        index += 1;
    }
    while (index < line.length && blank(line[index])) {
        index += 1;
    }
    return index;
}

function moveCursor(e, index) {
    e.cursor = index;
    moveTo(e, e.cursor);
}

function recall(e, step) {
    const to = Math.min(Math.max(e.recalled + step, 0), e.history.length);
    if (to !== e.recalled) {
        e.line = [...(to < e.history.length ? e.history[to] : '')];
        e.cursor = e.line.length;
        drawFrom(e, 0);
        e.recalled = to;
    }
}

// Enter: the line's end, and the row after it (a line that fills its last
// row has the cursor there already), and the line sent with its line end.
function sendLine(e) {
    moveTo(e, e.line.length);
    if ((e.start + e.line.length) % COLUMNS !== 0 || e.start + e.line.length === 0) {
        e.echo += '\n';
    }
    const text = e.line.join('');
    if (text !== '' && text !== e.history[e.history.length - 1]) {
        e.history.push(text);
    }
    emptied(e);
    e.reading = false;
    return { send: `${text}\n`, endInput: false };
}

// The end of input: on an empty line, the end of the program's input;
// after other characters, they are sent without a line end.
function endOfInput(e) {
    e.reading = false;
    if (e.line.length === 0) {
        return { send: null, endInput: true };
    }
    const send = e.line.join('');
    emptied(e);
    return { send, endInput: false };
}

// One action taken while the program reads: what it draws, in `e.echo`,
// and what it asks of the program.
function edit(e, action) {
    switch (action.type) {
        case ACTION.INSERT:
            insertAtCursor(e, [...action.text].filter(printable));
            break;
        case ACTION.LEFT:
            moveCursor(e, Math.max(0, e.cursor - 1));
            break;
        case ACTION.RIGHT:
            moveCursor(e, Math.min(e.line.length, e.cursor + 1));
            break;
        case ACTION.WORD_LEFT:
            moveCursor(e, wordStartBefore(e));
            break;
        case ACTION.WORD_RIGHT:
            moveCursor(e, nextWordStart(e));
            break;
        case ACTION.HOME:
            moveCursor(e, 0);
            break;
        case ACTION.END:
            moveCursor(e, e.line.length);
            break;
        case ACTION.DELETE:
            deleteAtCursor(e);
            break;
        case ACTION.BACKSPACE:
            takeBack(e, Math.min(1, e.cursor));
            break;
        case ACTION.WORD_ERASE:
            takeBack(e, e.cursor - wordStartBefore(e));
            break;
        case ACTION.LINE_ERASE:
            eraseLine(e);
            break;
        case ACTION.INSERT_MODE:
            e.overwrite = !e.overwrite;
            break;
        case ACTION.UP:
            recall(e, -1);
            break;
        case ACTION.DOWN:
            recall(e, 1);
            break;
        case ACTION.ENTER:
            return sendLine(e);
        case ACTION.END_OF_INPUT:
            return endOfInput(e);
        default:
            break;
    }
    return { send: null, endInput: false };
}

// The interrupt, taken at once, whether the program reads or not: the
// line ends where it is, and what waited goes with it.
function interrupt(e) {
    if (e.reading) {
        moveTo(e, e.line.length);
    }
    e.echo += '^C\n';
    emptied(e);
    e.reading = false;
    e.typedAhead.length = 0;
}

export function createLineEditor() {
    const e = newEditor();
    return {
        // Takes one action, and gives back what it draws (`echo`) and asks
        // of the program: a text to `send`, the `endInput`, or the
        // `interrupt`. While the program does not read, an action waits,
        // and nothing is drawn; the interrupt alone is taken at once.
        take(action) {
            e.echo = '';
            if (action.type === ACTION.INTERRUPT) {
                interrupt(e);
                return { echo: e.echo, send: null, endInput: false, interrupt: true };
            }
            if (!e.reading) {
                e.typedAhead.push(action);
                return { echo: e.echo, send: null, endInput: false, interrupt: false };
            }
            const { send, endInput } = edit(e, action);
            return { echo: e.echo, send, endInput, interrupt: false };
        },

        // The program reads, after a prompt that ended at `column`: what
        // was typed ahead is taken, up to the first line it sends.
        reads(column) {
            Object.assign(e, { echo: '', reading: true, start: column, shown: 0, at: 0 });
            e.atRowEnd = column > 0 && column % COLUMNS === 0;
            let asked = { send: null, endInput: false };
            while (e.reading && e.typedAhead.length > 0) {
                asked = edit(e, e.typedAhead.shift());
            }
            return { echo: e.echo, ...asked, interrupt: false };
        },

        // The line typed so far, and where in it the cursor is, counted as
        // a text field counts.
        typed: () => e.line.join(''),
        caret: () => e.line.slice(0, e.cursor).join('').length,
        overwriting: () => e.overwrite,
        // A new run starts with nothing typed ahead and no line; the lines
        // sent stay.
        newRun() {
            e.typedAhead.length = 0;
            e.reading = false;
            emptied(e);
        },
    };
}
