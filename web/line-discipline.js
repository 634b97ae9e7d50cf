// The terminal's line discipline, as a terminal's own does it for a console
// program: typed characters are echoed, Backspace takes one back, Ctrl-U
// the whole line and the word erase (keys.js) its last word; Enter sends
// the line. Ctrl-D on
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
/* global CTRL_C, CTRL_D, CTRL_U, WORD_ERASE, terminal, screenOutput, spoken */

const lineDiscipline = (() => {
    // The line typed so far, a character (a code point) an element.
    let line = [];
    // Where typed lines go while a program runs: { send(text), endInput(),
    // interrupt() }.
    let receiver = null;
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
            receiver.send(`${line.join('')}\n`);
            lineSent();
        } else if (key === '\x7f' || key === '\b') {
            takeBack(Math.min(1, line.length));
        } else if (key === CTRL_U) {
            takeBack(line.length);
        } else if (key === WORD_ERASE) {
            takeBack(lastWordLength());
        } else if (key === CTRL_D) {
            if (line.length === 0) {
                receiver.endInput();
            } else {
                receiver.send(line.join(''));
                lineSent();
            }
        } else if (key === CTRL_C) {
            screenOutput.echo('^C\n');
            const interrupted = receiver;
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
        if (receiver) {
            terminal.scrollToBottom();
            for (const key of text) {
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
        // The line typed so far.
        typed: () => line.join(''),
        onLineSent: (listener) => lineSentListeners.push(listener),
    };
})();
