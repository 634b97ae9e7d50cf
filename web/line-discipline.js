// The terminal's line discipline, as a terminal's own does it for a console
// program: typed characters are echoed, Backspace takes one back, Ctrl-U
// the whole line and Ctrl-W its last word; Enter sends the line. Ctrl-D on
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
// Offers: `lineDiscipline`, `CTRL_C`, `CTRL_D`, `CTRL_U`, `CTRL_W`. Uses:
// `terminal` (terminal.js), `screenOutput` (screen-output.js), `spoken`
// (spoken.js).
'use strict';

const CTRL_C = '\x03';
const CTRL_D = '\x04';
const CTRL_U = '\x15';
const CTRL_W = '\x17';

const lineDiscipline = (() => {
    // The line typed so far, a character (a code point) an element.
    let line = [];
    // Where typed lines go while a program runs: { send(text), endInput(),
    // interrupt() }.
    let program = null;
    const lineSentListeners = [];

    function lineSent() {
        line = [];
        for (const listener of lineSentListeners) {
            listener();
        }
    }

    // Takes back the last `count` characters typed, on screen too.
    function takeBack(count) {
        if (count > 0) {
            line.length -= count;
            screenOutput.echo('\b \b'.repeat(count));
        }
    }

    // The last word and the blanks after it, as a terminal's word erase
    // takes them.
    function lastWordLength() {
        let at = line.length;
        while (at > 0 && /\s/.test(line[at - 1])) {
            at -= 1;
        }
        while (at > 0 && !/\s/.test(line[at - 1])) {
            at -= 1;
        }
        return line.length - at;
    }

    function typeKey(key) {
        if (key === '\r' || key === '\n') {
            screenOutput.echo('\n');
            spoken.typedLineEnded();
            program.send(`${line.join('')}\n`);
            lineSent();
        } else if (key === '\x7f' || key === '\b') {
            takeBack(Math.min(1, line.length));
        } else if (key === CTRL_U) {
            takeBack(line.length);
        } else if (key === CTRL_W) {
            takeBack(lastWordLength());
        } else if (key === CTRL_D) {
            if (line.length === 0) {
                program.endInput();
            } else {
                program.send(line.join(''));
                lineSent();
            }
        } else if (key === CTRL_C) {
            screenOutput.echo('^C\n');
            const interrupted = program;
            lineSent();
            interrupted.interrupt();
        } else if (key >= ' ') {
            line.push(key);
            screenOutput.echo(key);
        }
    }

    // Text typed, pasted or put in by an on-screen keyboard, for the
    // program. What follows an interrupt in the same text goes nowhere.
    function type(text) {
        if (program) {
            terminal.scrollToBottom();
            for (const key of text) {
                if (!program) {
                    break;
                }
                typeKey(key);
            }
        }
    }

    // A new program takes what is typed from an empty line on; null, when
    // it has ended, takes nothing.
    function typeFor(receiver) {
        program = receiver;
        lineSent();
    }

    return {
        type,
        typeFor,
        // The line typed so far.
        typed: () => line.join(''),
        onLineSent: (listener) => lineSentListeners.push(listener),
    };
})();
