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

const spokenLog = () => document.getElementById('spoken');
let row = '';
let rowSaid = 0;
let starsSaid = false;

function speakable(text) {
    return text
        .replace(/_{2,}|-{2,}/gu, ' ')
        .replace(/^\s*\||\|\s*$/gu, '')
        .replace(/\s+/gu, ' ')
        .trim();
}

export function say(text) {
    if (text === '') {
        return;
    }
    const stars = /^\*+$/u.test(text);
    if (stars && starsSaid) {
        return;
    }
    starsSaid = stars;
    const log = spokenLog();
    const line = document.createElement('p');
    line.textContent = text;
    log.append(line);
    while (log.textContent.length > LOG_CHARACTERS_KEPT && log.firstChild !== line) {
        log.firstChild.remove();
    }
}

// The program waits for an answer: its prompt is complete.
export function promptShown() {
    say(speakable(row.slice(rowSaid)));
    rowSaid = row.length;
}

export function finishRow() {
    promptShown();
    row = '';
    rowSaid = 0;
}

// The program's output, as the output reader's pieces.
export function hearOutput(pieces) {
    for (const piece of pieces) {
        if (piece.type === 'text') {
            row += piece.text;
        } else if (piece.type === 'wrap' || piece.type === 'line end' || piece.type === 'clear') {
            finishRow();
        }
    }
}
