// The terminal's line discipline, as a console's own line input does it for
// a console program: typed characters are echoed at the cursor, Backspace
// takes back the one before it and Delete the one under it, Left, Right,
// Home and End move it, Up and Down bring back the lines sent before, as
// the Windows console does; Ctrl-U erases the whole line and the word erase
// (keys.js) the word before the cursor; Enter sends the line. Ctrl-D on
// an empty line is the end of the input; after other characters it sends
// them without a line end. Ctrl-C is the interrupt, which ends the program
// wherever it is. A pasted block is typed key by key, so its lines queue up
// as typed-ahead lines do.
//
// Whatever is typed brings the view back to the bottom first, where the
// prompt and the cursor are, as a terminal does on a keystroke. xterm.js's
// own scrollOnUserInput does this only for the keys it types itself, and
// the page types every key (keyboard.js).
//
// The interrupt ends the program through the page (page.js), which has the
// line discipline take nothing more: the one call back from here to the
// page that drives it.
'use strict';

/* exported lineDiscipline */
/* global CTRL_C, CTRL_D, CTRL_U, WORD_ERASE, EDITING, terminal, screenOutput, spoken */

const lineDiscipline = (() => {
    // The line typed so far, a character (a code point) an element, and the
    // cursor's place in it.
    let line = [];
    let cursor = 0;
    // The lines sent, oldest first, for Up and Down to bring back, and the
    // one brought back: `history.length` for the line being typed.
    const history = [];
    let recalled = 0;
    // Where typed lines go while a program runs: { send(text), endInput(),
    // interrupt() }.
    let receiver = null;
    const lineSentListeners = [];

    function lineSent() {
        line = [];
        cursor = 0;
        recalled = history.length;
        for (const listener of lineSentListeners) {
            listener();
        }
    }

    // ---- The line on the screen: the cursor is moved left by a backspace
    // and right by writing again what it passes over; what follows the
    // cursor is written again after each change, and the cursor put back.

    function moveLeft(count) {
        if (count === 0) {
            return;
        }
        cursor -= count;
        screenOutput.echo('\b'.repeat(count));
    }

    function moveRight(count) {
        if (count === 0) {
            return;
        }
        screenOutput.echo(line.slice(cursor, cursor + count).join(''));
        cursor += count;
    }

    function insert(characters) {
        line.splice(cursor, 0, ...characters);
        const after = line.slice(cursor + characters.length);
        screenOutput.echo(characters.join('') + after.join('') + '\b'.repeat(after.length));
        cursor += characters.length;
    }

    // Takes back the `count` characters before the cursor, on screen too.
    function takeBack(count) {
        if (count === 0) {
            return;
        }
        line.splice(cursor - count, count);
        cursor -= count;
        const after = line.slice(cursor);
        if (after.length === 0) {
            screenOutput.echo('\b \b'.repeat(count));
        } else {
            screenOutput.echo(
                '\b'.repeat(count) + after.join('') + ' '.repeat(count) + '\b'.repeat(after.length + count),
            );
        }
    }

    // Deletes the character under the cursor, on screen too.
    function deleteAtCursor() {
        if (cursor === line.length) {
            return;
        }
        line.splice(cursor, 1);
        const after = line.slice(cursor);
        screenOutput.echo(after.join('') + ' ' + '\b'.repeat(after.length + 1));
    }

    // The whole line replaced by `text`, the cursor at its end.
    function replaceLine(text) {
        moveRight(line.length - cursor);
        takeBack(line.length);
        insert([...text]);
    }

    // The word before the cursor and the blanks after it, as a terminal's
    // word erase takes them.
    function wordBeforeCursor() {
        let at = cursor;
        while (at > 0 && /\s/.test(line[at - 1])) {
            at -= 1;
        }
        while (at > 0 && !/\s/.test(line[at - 1])) {
            at -= 1;
        }
        return cursor - at;
    }

    function recall(step) {
        const to = Math.min(Math.max(recalled + step, 0), history.length);
        if (to !== recalled) {
            recalled = to;
            replaceLine(to < history.length ? history[to] : '');
        }
    }

    function sendLine() {
        const text = line.join('');
        if (text !== '' && text !== history[history.length - 1]) {
            history.push(text);
        }
        receiver.send(`${text}\n`);
        lineSent();
    }

    // ---- The keys

    function editingKey(key) {
        if (key === EDITING.left) {
            moveLeft(Math.min(1, cursor));
        } else if (key === EDITING.right) {
            moveRight(Math.min(1, line.length - cursor));
        } else if (key === EDITING.home) {
            moveLeft(cursor);
        } else if (key === EDITING.end) {
            moveRight(line.length - cursor);
        } else if (key === EDITING.delete) {
            deleteAtCursor();
        } else if (key === EDITING.up) {
            recall(-1);
        } else if (key === EDITING.down) {
            recall(1);
        }
    }

    function typeKey(key) {
        if (key === '\r' || key === '\n') {
            moveRight(line.length - cursor);
            screenOutput.echo('\n');
            spoken.typedLineEnded();
            sendLine();
        } else if (key === '\x7f' || key === '\b') {
            takeBack(Math.min(1, cursor));
        } else if (key === CTRL_U) {
            moveRight(line.length - cursor);
            takeBack(line.length);
        } else if (key === WORD_ERASE) {
            takeBack(wordBeforeCursor());
        } else if (key === CTRL_D) {
            if (line.length === 0) {
                receiver.endInput();
            } else {
                receiver.send(line.join(''));
                lineSent();
            }
        } else if (key === CTRL_C) {
            moveRight(line.length - cursor);
            screenOutput.echo('^C\n');
            const interrupted = receiver;
            lineSent();
            interrupted.interrupt();
        } else if (key.startsWith('\x1b')) {
            editingKey(key);
        } else if (key >= ' ') {
            insert([key]);
        }
    }

    // The keys in `text`: its characters, and the editing keys' sequences
    // whole.
    function* keysIn(text) {
        const sequences = Object.values(EDITING);
        const characters = [...text];
        for (let at = 0; at < characters.length; at++) {
            const rest = characters.slice(at, at + 4).join('');
            const sequence = characters[at] === '\x1b' && sequences.find((known) => rest.startsWith(known));
            if (sequence) {
                yield sequence;
                at += sequence.length - 1;
            } else {
                yield characters[at];
            }
        }
    }

    // Text typed, pasted or put in by an on-screen keyboard, for the
    // program. What follows an interrupt in the same text goes nowhere.
    // Typing ends a selection, as in a terminal: Ctrl+C after it is the
    // interrupt, not a copy of what was selected before.
    function type(text) {
        if (receiver) {
            terminal.scrollToBottom();
            terminal.clearSelection();
            for (const key of keysIn(text)) {
                if (!receiver) {
                    break;
                }
                typeKey(key);
            }
        }
    }

    // A new program takes what is typed from an empty line on; null, when
    // it has ended, takes nothing.
    function typeFor(newReceiver) {
        receiver = newReceiver;
        lineSent();
    }

    return {
        type,
        typeFor,
        // The line typed so far, and where in it the cursor is, counted as
        // a text field counts.
        typed: () => line.join(''),
        cursorAt: () => line.slice(0, cursor).join('').length,
        onLineSent: (listener) => lineSentListeners.push(listener),
    };
})();
