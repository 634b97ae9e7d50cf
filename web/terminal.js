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

// What the program writes is gathered and drawn with the next frame. The
// program's clear is its only escape sequence, and each clear is one write:
// a write's first escape byte begins a new screen. That screen waits until
// the one before it has been taken in by xterm.js and drawn, and a frame
// painted with it. An engine that falls behind would otherwise take
// "Invalid input!" and the clear that follows its pause in one frame, and
// never show the message at all.
const screenOutput = (() => {
    const ESC = 0x1b;
    // The pieces of each screen not yet drawn: the first is drawn next, the
    // last is the one the program writes to.
    let screens = [[]];
    let frameAsked = false;
    // The screen before the first has not yet been drawn.
    let waitingForScreen = false;
    let held = false;

    function joined(pieces) {
        let size = 0;
        for (const piece of pieces) {
            size += piece.length;
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const piece of pieces) {
            bytes.set(piece, at);
            at += piece.length;
        }
        return bytes;
    }

    // xterm.js asks for the frame that draws a write as it takes the write
    // in, before it calls back: the frame asked for in the callback comes
    // after that one.
    function drawGathered() {
        frameAsked = false;
        if (held || waitingForScreen) {
            return;
        }
        if (screens.length > 1) {
            waitingForScreen = true;
            terminal.write(joined(screens.shift()), () => requestAnimationFrame(() => {
                waitingForScreen = false;
                drawGathered();
            }));
        } else if (screens[0].length > 0) {
            terminal.write(joined(screens[0]));
            screens[0] = [];
        }
    }

    function askForFrame() {
        if (!frameAsked) {
            frameAsked = true;
            requestAnimationFrame(drawGathered);
        }
    }

    // Bytes to draw with the next frame, or once the screen before them is.
    function show(bytes) {
        const clearAt = bytes.indexOf(ESC);
        if (clearAt < 0) {
            screens[screens.length - 1].push(bytes);
        } else {
            if (clearAt > 0) {
                screens[screens.length - 1].push(bytes.subarray(0, clearAt));
            }
            screens.push([bytes.subarray(clearAt)]);
        }
        askForFrame();
    }

    const encoder = new TextEncoder();
    function showText(text) {
        show(encoder.encode(text));
    }

    // Everything gathered, drawn at once.
    function drawNow() {
        if (!held) {
            terminal.write(joined(screens.flat()));
            screens = [[]];
        }
    }

    // Nothing gathered is drawn until `release`.
    function hold() {
        held = true;
    }

    function release() {
        held = false;
        askForFrame();
    }

    return { show, showText, drawNow, hold, release };
})();

// The height of a row as drawn, scaled with the terminal; 16 px before the
// first row is drawn.
function rowHeight() {
    const aRow = document.querySelector('#screen .xterm-rows > div');
    return aRow ? aRow.getBoundingClientRect().height : 16;
}
