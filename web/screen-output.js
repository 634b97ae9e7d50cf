// The terminal's one writer: everything drawn on it comes through here, in
// order. That is what the program writes, what the line discipline echoes,
// and at Start again the move of the last run's screen into the history.
//
// What arrives is gathered and drawn with the next frame. The program's
// clear is its only escape sequence, and each clear is one write: a write's
// first escape byte begins a new screen. A new screen waits for the one
// before it:
//   - until that one has been taken in by xterm.js and drawn, and a frame
//     painted with it. An engine that falls behind would otherwise take
//     "Invalid input!" and the clear that follows its pause in one frame,
//     and never show the message at all;
//   - and until it has been shown as long as the program showed it. The
//     program's pauses run in its worker, whatever the page is doing, so a
//     page that draws late would otherwise take the screen after a pause
//     away as soon as it drew the one before it. Each of the program's
//     writes carries the moment its worker posted it, on the worker's own
//     clock: a clear posted 65 ms after "Invalid input!" is drawn no sooner
//     than 65 ms after the page drew the message.
//
'use strict';

/* exported screenOutput */
/* global terminal */

const screenOutput = (() => {
    const ESC = 0x1b;
    const encoder = new TextEncoder();

    // The screens not yet drawn in full, oldest first: the first is being
    // drawn, the last is the one written to. Each is its pieces not yet
    // drawn, and for a new run's screen the bytes that begin it, worked out
    // when it is drawn.
    let screens = [{ pieces: [], begin: null }];
    let frameAsked = false;
    // A new screen waits for the one before it.
    let waitingForScreen = false;
    let waitTimer = null;
    // The program's newest write that the page has drawn: when its worker
    // posted it, on the worker's clock, and when the page drew it, on its
    // own. Null until the run's first write is drawn.
    let lastShown = null;
    // Drawing everything at once at the end leaves nothing for a wait begun
    // before it to go on with.
    let drawnAtOnce = 0;

    function joined(pieces) {
        let size = 0;
        for (const { bytes } of pieces) {
            size += bytes.length;
        }
        const all = new Uint8Array(size);
        let at = 0;
        for (const { bytes } of pieces) {
            all.set(bytes, at);
            at += bytes.length;
        }
        return all;
    }

    // The worker's moment of the newest of the program's pieces, or null
    // where there are only echoes.
    function newestPosted(pieces) {
        for (let at = pieces.length - 1; at >= 0; at--) {
            if (pieces[at].posted !== null) {
                return pieces[at].posted;
            }
        }
        return null;
    }

    // Writes what the screen has gathered. xterm.js asks for the frame that
    // draws a write as it takes the write in, before it calls back: the
    // frame asked for in the callback is the one that draws it, and is
    // called after xterm.js has drawn it, the moment the write counts as
    // shown from.
    function writeGathered(screen, drawn = () => {}) {
        if (screen.begin) {
            screen.pieces.unshift({ bytes: encoder.encode(screen.begin()), posted: null });
            screen.begin = null;
            lastShown = null;
        }
        const posted = newestPosted(screen.pieces);
        terminal.write(joined(screen.pieces), () => requestAnimationFrame(() => {
            if (posted !== null) {
                lastShown = { posted, drawnAt: performance.now() };
            }
            drawn();
        }));
        screen.pieces = [];
    }

    // How long the next screen must still wait for the one before it to
    // have been shown as long as the program showed it.
    function stillToShow(next) {
        const posted = next.pieces.length > 0 ? next.pieces[0].posted : null;
        if (lastShown === null || posted === null) {
            return 0;
        }
        return Math.max(0, lastShown.drawnAt + (posted - lastShown.posted) - performance.now());
    }

    function drawGathered() {
        frameAsked = false;
        if (waitingForScreen) {
            return;
        }
        if (screens.length > 1) {
            waitingForScreen = true;
            const sinceDrawnAtOnce = drawnAtOnce;
            writeGathered(screens[0], () => {
                if (sinceDrawnAtOnce !== drawnAtOnce) {
                    return;
                }
                waitTimer = setTimeout(() => {
                    waitTimer = null;
                    screens.shift();
                    waitingForScreen = false;
                    drawGathered();
                }, stillToShow(screens[1]));
            });
        } else if (screens[0].pieces.length > 0 || screens[0].begin) {
            writeGathered(screens[0]);
        }
    }

    function askForFrame() {
        if (!frameAsked) {
            frameAsked = true;
            requestAnimationFrame(drawGathered);
        }
    }

    // What the program wrote, posted by its worker at `posted` on the
    // worker's clock.
    function show(bytes, posted = null) {
        const clearAt = bytes.indexOf(ESC);
        if (clearAt < 0) {
            screens[screens.length - 1].pieces.push({ bytes, posted });
        } else {
            if (clearAt > 0) {
                screens[screens.length - 1].pieces.push({ bytes: bytes.subarray(0, clearAt), posted });
            }
            screens.push({ pieces: [{ bytes: bytes.subarray(clearAt), posted }], begin: null });
        }
        askForFrame();
    }

    // What the line discipline echoes: drawn in its turn, and no part of
    // the program's time.
    function echo(text) {
        screens[screens.length - 1].pieces.push({ bytes: encoder.encode(text), posted: null });
        askForFrame();
    }

    // A terminal keeps its history when a program is started in it again:
    // the screen the last run left is moved up into the history, as the
    // program's own clear moves a screen, and the new run begins at the top
    // left. The rows it used are counted when the move is drawn, once the
    // terminal has taken in all that the last run wrote.
    function newRun() {
        screens.push({ pieces: [], begin: () => {
            const rowsUsed = terminal.buffer.active.cursorY + 1;
            return `\x1b[${terminal.rows};1H${'\n'.repeat(rowsUsed)}\x1b[H\x1b[J`;
        } });
        askForFrame();
    }

    // Everything gathered, drawn at once: the program's first writes, made
    // while the page loaded, and its last, at its end, which nothing may
    // hold back.
    function drawNow() {
        drawnAtOnce += 1;
        clearTimeout(waitTimer);
        waitTimer = null;
        waitingForScreen = false;
        for (const screen of screens) {
            writeGathered(screen);
        }
        screens = [{ pieces: [], begin: null }];
    }

    return { show, echo, newRun, drawNow };
})();
