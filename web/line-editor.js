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

export function createLineEditor() {
    // The line typed so far, a character (a code point) an element, and the
    // cursor's place in it.
    let line = [];
    let cursor = 0;
    let overwrite = false;
    // The lines sent, oldest first, for Up and Down to bring back, and the
    // one brought back: `history.length` for the line being typed.
    const history = [];
    let recalled = 0;
    // Whether the program reads, and what was typed while it did not.
    let reading = false;
    const typedAhead = [];

    // ---- The line on the screen

    // The column the prompt ended at, 0 to COLUMNS: at COLUMNS the row is
    // full, and the line begins on the next. How many of the line's cells
    // the screen shows, where the terminal's cursor stands among them, and
    // whether it waits at the end of a full row, as a terminal's does
    // until the next character wraps it to the next row.
    let start = 0;
    let shown = 0;
    let at = 0;
    let atRowEnd = false;
    // What the action being taken draws.
    let echo = '';

    const rowOf = (index, waiting) => {
        const place = start + index;
        return waiting ? place / COLUMNS - 1 : Math.floor(place / COLUMNS);
    };

    // The cursor moved to the line's `index`: up by rows, or down by line
    // ends, which scroll the screen where the line runs past its bottom,
    // then to the column.
    function moveTo(index) {
        const row = rowOf(index, false);
        const from = rowOf(at, atRowEnd);
        if (row === from && index === at && !atRowEnd) {
            return;
        }
        if (row < from) {
            echo += `${ESC}[${from - row}A`;
        } else if (row > from) {
            echo += '\n'.repeat(row - from);
        }
        echo += `${ESC}[${((start + index) % COLUMNS) + 1}G`;
        at = index;
        atRowEnd = false;
    }

    function write(characters) {
        if (characters.length === 0) {
            return;
        }
        echo += characters.join('');
        at += characters.length;
        atRowEnd = (start + at) % COLUMNS === 0;
    }

    // The line drawn again from `index` on, what it no longer holds
    // blanked, and the cursor put back.
    function drawFrom(index) {
        moveTo(index);
        write([...line.slice(index), ...' '.repeat(Math.max(0, shown - line.length))]);
        shown = line.length;
        moveTo(cursor);
    }

    // ---- The edits

    function emptied() {
        line = [];
        cursor = 0;
        overwrite = false;
        recalled = history.length;
    }

    function insertAtCursor(characters) {
        if (characters.length === 0) {
            return;
        }
        line.splice(cursor, overwrite ? characters.length : 0, ...characters);
        cursor += characters.length;
        drawFrom(cursor - characters.length);
    }

    // Takes back the `count` characters before the cursor.
    function takeBack(count) {
        if (count > 0) {
            line.splice(cursor - count, count);
            cursor -= count;
            drawFrom(cursor);
        }
    }

    function deleteAtCursor() {
        if (cursor < line.length) {
            line.splice(cursor, 1);
            drawFrom(cursor);
        }
    }

    function eraseLine() {
        line = [];
        cursor = 0;
        drawFrom(0);
    }

    // The start of the word before the cursor, past the blanks after it, as
    // a terminal's word erase and Ctrl+Left find it; and the start of the
    // next word, as Ctrl+Right finds it.
    function wordStartBefore() {
        let index = cursor;
        while (index > 0 && blank(line[index - 1])) {
            index -= 1;
        }
        while (index > 0 && !blank(line[index - 1])) {
            index -= 1;
        }
        return index;
    }
    function nextWordStart() {
        let index = cursor;
        while (index < line.length && !blank(line[index])) {
            index += 1;
        }
        while (index < line.length && blank(line[index])) {
            index += 1;
        }
        return index;
    }

    function moveCursor(index) {
        cursor = index;
        moveTo(cursor);
    }

    function recall(step) {
        const to = Math.min(Math.max(recalled + step, 0), history.length);
        if (to !== recalled) {
            line = [...(to < history.length ? history[to] : '')];
            cursor = line.length;
            drawFrom(0);
            recalled = to;
        }
    }

    // The line's end, and the row after it: a line that fills its last row
    // has the cursor there already.
    function endTheLine() {
        moveTo(line.length);
        if ((start + line.length) % COLUMNS !== 0 || start + line.length === 0) {
            echo += '\n';
        }
    }

    function sendLine() {
        const text = line.join('');
        if (text !== '' && text !== history[history.length - 1]) {
            history.push(text);
        }
        emptied();
        reading = false;
        return `${text}\n`;
    }

    // One action taken while the program reads: what it draws and asks of
    // the program.
    function edit(action) {
        let send = null;
        let endInput = false;
        switch (action.type) {
            case ACTION.INSERT:
                insertAtCursor([...action.text].filter(printable));
                break;
            case ACTION.LEFT:
                moveCursor(Math.max(0, cursor - 1));
                break;
            case ACTION.RIGHT:
                moveCursor(Math.min(line.length, cursor + 1));
                break;
            case ACTION.WORD_LEFT:
                moveCursor(wordStartBefore());
                break;
            case ACTION.WORD_RIGHT:
                moveCursor(nextWordStart());
                break;
            case ACTION.HOME:
                moveCursor(0);
                break;
            case ACTION.END:
                moveCursor(line.length);
                break;
            case ACTION.DELETE:
                deleteAtCursor();
                break;
            case ACTION.BACKSPACE:
                takeBack(Math.min(1, cursor));
                break;
            case ACTION.WORD_ERASE:
                takeBack(cursor - wordStartBefore());
                break;
            case ACTION.LINE_ERASE:
                eraseLine();
                break;
            case ACTION.INSERT_MODE:
                overwrite = !overwrite;
                break;
            case ACTION.UP:
                recall(-1);
                break;
            case ACTION.DOWN:
                recall(1);
                break;
            case ACTION.ENTER:
                endTheLine();
                send = sendLine();
                break;
            case ACTION.END_OF_INPUT:
                if (line.length === 0) {
                    endInput = true;
                } else {
                    send = line.join('');
                    emptied();
                }
                reading = false;
                break;
            default:
                break;
        }
        return { send, endInput };
    }

    // Takes one action, and gives back what it draws (`echo`) and asks of
    // the program: a text to `send`, the `endInput`, or the `interrupt`.
    // While the program does not read, an action waits, and nothing is
    // drawn; the interrupt alone is taken at once, and what waited goes
    // with it.
    function take(action) {
        echo = '';
        if (action.type === ACTION.INTERRUPT) {
            if (reading) {
                moveTo(line.length);
            }
            echo += '^C\n';
            emptied();
            reading = false;
            typedAhead.length = 0;
            return { echo, send: null, endInput: false, interrupt: true };
        }
        if (!reading) {
            typedAhead.push(action);
            return { echo, send: null, endInput: false, interrupt: false };
        }
        const { send, endInput } = edit(action);
        return { echo, send, endInput, interrupt: false };
    }

    // The program reads, after a prompt that ended at `column`: what was
    // typed ahead is taken, up to the first line it sends.
    function reads(column) {
        echo = '';
        reading = true;
        start = column;
        shown = 0;
        at = 0;
        atRowEnd = column > 0 && column % COLUMNS === 0;
        let send = null;
        let endInput = false;
        while (reading && typedAhead.length > 0) {
            ({ send, endInput } = edit(typedAhead.shift()));
        }
        return { echo, send, endInput, interrupt: false };
    }

    return {
        take,
        reads,
        // The line typed so far, and where in it the cursor is, counted as
        // a text field counts.
        typed: () => line.join(''),
        caret: () => line.slice(0, cursor).join('').length,
        overwriting: () => overwrite,
        // A new run starts with nothing typed ahead and no line; the lines
        // sent stay.
        newRun: () => {
            typedAhead.length = 0;
            reading = false;
            emptied();
        },
    };
}
