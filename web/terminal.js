// The terminal on the page: an 80x24 xterm.js, drawn as text in the page so
// that it can be selected and read aloud, and what the program writes drawn
// on it at most once a frame. A line end also returns the cursor to the
// row's start, as a terminal's output processing does.
//
// Output never moves the view: a student reading back through the history
// stays there while an answer or the falling stars arrive below, as in a
// terminal. Only what is typed brings the view back (line-discipline.js).
//
// The page's scripts are plain scripts, which the single file can hold
// inline, and so share one global scope: each keeps its own names inside a
// function of its own and offers the others only what it names here, as
// this one offers `terminal`, `screenOutput` and `rowHeight`.
'use strict';

const COLUMNS = 80;
const ROWS = 24;
// A show of the falling stars is about 6,250 rows: the history keeps
// everything since the show before last.
const HISTORY_ROWS = 10000;

const terminal = new Terminal({
    cols: COLUMNS,
    rows: ROWS,
    convertEol: true,
    scrollback: HISTORY_ROWS,
    fontFamily: 'monospace',
    fontSize: 16,
});
terminal.open(document.getElementById('screen'));

const screenOutput = (() => {
    let gathered = [];
    let frameAsked = false;
    let held = false;

    function drawGathered() {
        frameAsked = false;
        if (held || gathered.length === 0) {
            return;
        }
        const pieces = gathered;
        gathered = [];
        let size = 0;
        for (const piece of pieces) {
            size += piece.length;
        }
        const joined = new Uint8Array(size);
        let at = 0;
        for (const piece of pieces) {
            joined.set(piece, at);
            at += piece.length;
        }
        terminal.write(joined);
    }

    // Bytes to draw with the next frame.
    function show(bytes) {
        gathered.push(bytes);
        if (!frameAsked) {
            frameAsked = true;
            requestAnimationFrame(drawGathered);
        }
    }

    const encoder = new TextEncoder();
    function showText(text) {
        show(encoder.encode(text));
    }

    // Nothing gathered is drawn until `release`, which draws it at once.
    function hold() {
        held = true;
    }

    function release() {
        held = false;
        drawGathered();
    }

    return { show, showText, drawNow: drawGathered, hold, release };
})();

// The height of a row as drawn, scaled with the terminal; 16 px before the
// first row is drawn.
function rowHeight() {
    const aRow = document.querySelector('#screen .xterm-rows > div');
    return aRow ? aRow.getBoundingClientRect().height : 16;
}
