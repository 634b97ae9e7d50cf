// The terminal's line discipline, as a terminal's own does it for a console
// program: typed characters are echoed and Backspace takes one back; Enter
// sends the line. Ctrl-D on an empty line is the end of the input; after
// other characters it sends them without a line end. A pasted block is
// typed key by key, so its lines queue up as typed-ahead lines do.
//
// Whatever is typed brings the view back to the bottom first, where the
// prompt and the cursor are, as a terminal does on a keystroke. xterm.js's
// own scrollOnUserInput does this only for the keys it types itself, and
// the page types every key (keyboard.js).
'use strict';

const CTRL_D = '\x04';

const lineDiscipline = (() => {
    let line = '';
    // Where typed lines go while a program runs: { send(text), endInput() }.
    let program = null;
    const lineSentListeners = [];

    function lineSent() {
        line = '';
        for (const listener of lineSentListeners) {
            listener();
        }
    }

    function typeKey(key) {
        if (key === '\r' || key === '\n') {
            screenOutput.showText('\n');
            spoken.typedLineEnded();
            program.send(`${line}\n`);
            lineSent();
        } else if (key === '\x7f' || key === '\b') {
            if (line.length > 0) {
                line = line.slice(0, -1);
                screenOutput.showText('\b \b');
            }
        } else if (key === CTRL_D) {
            if (line.length === 0) {
                program.endInput();
            } else {
                program.send(line);
                lineSent();
            }
        } else if (key >= ' ') {
            line += key;
            screenOutput.showText(key);
        }
    }

    // Text typed, pasted or put in by an on-screen keyboard, for the program.
    function type(text) {
        if (program) {
            terminal.scrollToBottom();
            for (const key of text) {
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

    return { type, typeFor, onLineSent: (listener) => lineSentListeners.push(listener) };
})();
