// The line being typed for the program, edited as a console's own line
// input edits it for a console program: characters go in at the cursor,
// Backspace takes back the one before it and Delete the one under it, Left,
// Right, Home and End move it, Up and Down bring back the lines sent before,
// as the Windows console does; the line erase empties it and the word erase
// takes the word before the cursor; Enter sends the line. The end of input
// on an empty line ends the program's input; after other characters it
// sends them without a line end. The interrupt ends the program wherever it
// is.
//
// It knows nothing of the page: each action gives back what it asks for,
// the echo to draw and what goes to the program, and the page (page.js)
// carries that on. The echo moves the cursor left by a backspace and right
// by writing again what it passes over; what follows the cursor is written
// again after each change, and the cursor put back.

import { ACTION } from './actions.js';

// Everything but the controls: a line holds no place for them.
const printable = (character) => character >= ' ' && character !== '\x7f';

export function createLineEditor() {
    // The line typed so far, a character (a code point) an element, and the
    // cursor's place in it.
    let line = [];
    let cursor = 0;
    // The lines sent, oldest first, for Up and Down to bring back, and the
    // one brought back: `history.length` for the line being typed.
    const history = [];
    let recalled = 0;
    // What the action being taken draws.
    let echo = '';

    function emptied() {
        line = [];
        cursor = 0;
        recalled = history.length;
    }

    function moveLeft(count) {
        cursor -= count;
        echo += '\b'.repeat(count);
    }

    function moveRight(count) {
        echo += line.slice(cursor, cursor + count).join('');
        cursor += count;
    }

    function insertAtCursor(characters) {
        line.splice(cursor, 0, ...characters);
        const after = line.slice(cursor + characters.length);
        echo += characters.join('') + after.join('') + '\b'.repeat(after.length);
        cursor += characters.length;
    }

    // Takes back the `count` characters before the cursor.
    function takeBack(count) {
        if (count === 0) {
            return;
        }
        line.splice(cursor - count, count);
        cursor -= count;
        const after = line.slice(cursor);
        if (after.length === 0) {
            echo += '\b \b'.repeat(count);
        } else {
            echo += '\b'.repeat(count) + after.join('') + ' '.repeat(count) + '\b'.repeat(after.length + count);
        }
    }

    function deleteAtCursor() {
        if (cursor === line.length) {
            return;
        }
        line.splice(cursor, 1);
        const after = line.slice(cursor);
        echo += after.join('') + ' ' + '\b'.repeat(after.length + 1);
    }

    function eraseLine() {
        moveRight(line.length - cursor);
        takeBack(line.length);
    }

    // The word before the cursor and the blanks after it, as a terminal's
    // word erase takes them.
    function wordBeforeCursor() {
        let at = cursor;
        while (at > 0 && /\s/u.test(line[at - 1])) {
            at -= 1;
        }
        while (at > 0 && !/\s/u.test(line[at - 1])) {
            at -= 1;
        }
        return cursor - at;
    }

    function recall(step) {
        const to = Math.min(Math.max(recalled + step, 0), history.length);
        if (to !== recalled) {
            eraseLine();
            insertAtCursor([...(to < history.length ? history[to] : '')]);
            recalled = to;
        }
    }

    function sendLine() {
        const text = line.join('');
        if (text !== '' && text !== history[history.length - 1]) {
            history.push(text);
        }
        emptied();
        return `${text}\n`;
    }

    // Takes one action, and gives back what it draws (`echo`) and asks of
    // the program: a text to `send`, the `endInput`, or the `interrupt`.
    function take(action) {
        echo = '';
        let send = null;
        let endInput = false;
        let interrupt = false;
        switch (action.type) {
            case ACTION.INSERT:
                insertAtCursor([...action.text].filter(printable));
                break;
            case ACTION.LEFT:
                moveLeft(Math.min(1, cursor));
                break;
            case ACTION.RIGHT:
                moveRight(Math.min(1, line.length - cursor));
                break;
            case ACTION.HOME:
                moveLeft(cursor);
                break;
            case ACTION.END:
                moveRight(line.length - cursor);
                break;
            case ACTION.DELETE:
                deleteAtCursor();
                break;
            case ACTION.BACKSPACE:
                takeBack(Math.min(1, cursor));
                break;
            case ACTION.WORD_ERASE:
                takeBack(wordBeforeCursor());
                break;
            case ACTION.LINE_ERASE:
                eraseLine();
                break;
            case ACTION.UP:
                recall(-1);
                break;
            case ACTION.DOWN:
                recall(1);
                break;
            case ACTION.ENTER:
                moveRight(line.length - cursor);
                echo += '\n';
                send = sendLine();
                break;
            case ACTION.END_OF_INPUT:
                if (line.length === 0) {
                    endInput = true;
                } else {
                    send = line.join('');
                    emptied();
                }
                break;
            case ACTION.INTERRUPT:
                moveRight(line.length - cursor);
                echo += '^C\n';
                emptied();
                interrupt = true;
                break;
            default:
                break;
        }
        return { echo, send, endInput, interrupt };
    }

    return {
        take,
        // The line typed so far, and where in it the cursor is, counted as a
        // text field counts.
        typed: () => line.join(''),
        caret: () => line.slice(0, cursor).join('').length,
        // A new run starts from an empty line; the lines sent stay.
        empty: emptied,
    };
}
