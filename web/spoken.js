// What a screen reader is given: the program's own text, a row at a time as
// the terminal finishes each row, in a live log of the page's own. The
// terminal's rows stay hidden from assistive technology, since its own
// screen-reader mode would read out every character printed, the falling
// stars' half a million included.
//
//   - A row is finished by a line end, by the wrap at 80 columns (the menu
//     writes no line ends), by a clear, and by the student's Enter. A
//     prompt is said as soon as the program waits for an answer, so that
//     the question is heard before the answer is typed.
//   - What the student types is not in the log: the screen reader already
//     says it as it is typed.
//   - Runs of underscores and dashes and the box's bars are drawing, not
//     text: the menu's title is heard as "MENU", its rules not at all.
//   - Rows of falling stars are said once for the whole show.
//   - The log keeps its last LOG_CHARACTERS_KEPT characters, a few screens,
//     for reading back; older rows are dropped, silently.

const LOG_CHARACTERS_KEPT = 2000;

function speakable(text) {
    return text
        .replace(/_{2,}|-{2,}/gu, ' ')
        .replace(/^\s*\||\|\s*$/gu, '')
        .replace(/\s+/gu, ' ')
        .trim();
}

// A row said into `log`, the live region, unless it is the stars again;
// the oldest rows let go past LOG_CHARACTERS_KEPT.
function sayTo(spoken, text) {
    if (text === '') {
        return;
    }
    const stars = /^\*+$/u.test(text);
    if (stars && spoken.starsSaid) {
        return;
    }
    spoken.starsSaid = stars;
    const line = document.createElement('p');
    line.textContent = text;
    spoken.log.append(line);
    while (spoken.log.textContent.length > LOG_CHARACTERS_KEPT && spoken.log.firstChild !== line) {
        spoken.log.firstChild.remove();
    }
}

// The log, made with its live region: the row being finished, how much of
// it has been said, and whether the stars have been.
export function createSpokenLog({ log }) {
    const spoken = { log, row: '', rowSaid: 0, starsSaid: false };

    // The program waits for an answer: its prompt is complete.
    function promptShown() {
        sayTo(spoken, speakable(spoken.row.slice(spoken.rowSaid)));
        spoken.rowSaid = spoken.row.length;
    }

    function finishRow() {
        promptShown();
        spoken.row = '';
        spoken.rowSaid = 0;
    }

    return {
        say: (text) => sayTo(spoken, text),
        promptShown,
        finishRow,
        // The program's output, as the output reader's pieces.
        hearOutput(pieces) {
            for (const piece of pieces) {
                if (piece.type === 'text') {
                    spoken.row += piece.text;
                } else if (piece.type === 'wrap' || piece.type === 'line end' || piece.type === 'clear') {
                    finishRow();
                }
            }
        },
        dispose() {
            spoken.log.replaceChildren();
        },
    };
}
