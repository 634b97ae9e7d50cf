// What a screen reader is given: the program's own text, a row at a time as
// the terminal finishes each row, in a live log of the page's own. The
// terminal's rows stay hidden from assistive technology, since its own
// screen-reader mode would read out every character printed, the falling
// stars' half a million included.
//
//   - A row is finished by a line end, by the wrap at 80 columns (the menu
//     writes no line ends), by a clear or other cursor movement, and by the
//     student's Enter. A prompt is said as soon as the program waits for an
//     answer, so that the question is heard before the answer is typed.
//   - What the student types is not in the log: the screen reader already
//     says it as it is typed.
//   - Runs of underscores and dashes and the box's bars are drawing, not
//     text: the menu's title is heard as "MENU", its rules not at all.
//   - Rows of falling stars are said once for the whole show.
//   - The log keeps its last LOG_CHARACTERS_KEPT characters, a few screens,
//     for reading back; older rows are dropped, silently.
//
'use strict';

/* exported spoken */
/* global COLUMNS */

const spoken = (() => {
    const LOG_CHARACTERS_KEPT = 2000;
    const ESCAPE = '\x1b';

    const spokenLog = document.getElementById('spoken');
    const decoder = new TextDecoder();

    let row = '';
    let rowSaid = 0;
    let column = 0;
    let inEscape = false;
    let starsSaid = false;

    function speakable(text) {
        return text
            .replace(/_{2,}|-{2,}/g, ' ')
            .replace(/^\s*\||\|\s*$/g, '')
            .replace(/\s+/g, ' ')
            .trim();
    }

    function say(text) {
        if (text === '') {
            return;
        }
        const stars = /^\*+$/.test(text);
        if (stars && starsSaid) {
            return;
        }
        starsSaid = stars;
        const line = document.createElement('p');
        line.textContent = text;
        spokenLog.append(line);
        while (spokenLog.textContent.length > LOG_CHARACTERS_KEPT && spokenLog.firstChild !== line) {
            spokenLog.firstChild.remove();
        }
    }

    function sayRowSoFar() {
        say(speakable(row.slice(rowSaid)));
        rowSaid = row.length;
    }

    function finishRow() {
        sayRowSoFar();
        row = '';
        rowSaid = 0;
        column = 0;
    }

    // The program's output, as the terminal receives it.
    function hearOutput(bytes) {
        for (const c of decoder.decode(bytes, { stream: true })) {
            if (inEscape) {
                // A control sequence ends at its final byte, a letter.
                if (/[A-Za-z]/.test(c)) {
                    inEscape = false;
                    finishRow();
                }
            } else if (c === ESCAPE) {
                inEscape = true;
            } else if (c === '\n') {
                finishRow();
            } else if (c >= ' ') {
                if (column === COLUMNS) {
                    finishRow();
                }
                row += c;
                column += 1;
            }
        }
    }

    return {
        hearOutput,
        // The program waits for an answer: its prompt is complete.
        promptShown: sayRowSoFar,
        typedLineEnded: finishRow,
        say,
    };
})();
