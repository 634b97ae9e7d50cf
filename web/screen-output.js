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
//   - and until it has been shown as long as the program held it. The
//     program's pauses run in its worker, whatever the page is doing, so a
//     page that draws late would otherwise take the screen after a pause
//     away as soon as it drew the one before it.
//
// The rule, in terms of clocks: each of the program's writes carries the
// moment its worker posted it, on the worker's clock. A screen is held by
// the program from the first write posted to it, or from the first posted
// after the program last waited for the student, until the post that
// clears it. The clear is drawn no sooner than that long after the page
// drew the first of those writes: a clear posted 700 ms after "5! equals
// 120" is drawn at least 700 ms after the page drew the answer, however
// late it drew it. The bell that ends the pause belongs to the answer's
// screen, but the program held the answer before it, so the answer's time
// runs from the answer. A screen that waited for the student, a prompt or
// the menu, holds nothing once the student has answered: the clear after
// Enter is drawn as soon as it arrives.
//
'use strict';

/* exported screenOutput */
/* global terminal */

const screenOutput = (() => {
    const ESC = 0x1b;
    const encoder = new TextEncoder();

    // The screens not yet drawn in full, oldest first: the first is being
    // drawn, the last is the one written to. Each is its pieces not yet
    // drawn, each with the moment its worker posted it (null for an echo)
    // and whether the program's hold of the screen starts there; for a new
    // run's screen, the bytes that begin it, worked out when it is drawn;
    // whether the program has waited for the student since the hold
    // began; and the hold as drawn: its first write's moment on the
    // worker's clock and on the page's.
    const newScreen = (begin = null) => ({ pieces: [], begin, waited: false, held: false, hold: null });
    let screens = [newScreen()];
    let frameAsked = false;
    // A new screen waits for the one before it.
    let waitingForScreen = false;
    let waitTimer = null;
    // Counts the times everything was drawn at once: a wait begun before
    // one has nothing left to wait for, and its callback must do nothing.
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

    // The piece among those about to be drawn that starts the screen's
    // hold, the last such, or null.
    function holdStart(pieces) {
        for (let at = pieces.length - 1; at >= 0; at--) {
            if (pieces[at].startsHold) {
                return pieces[at];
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
            screen.pieces.unshift({ bytes: encoder.encode(screen.begin()), posted: null, startsHold: false });
            screen.begin = null;
        }
        const start = holdStart(screen.pieces);
        terminal.write(joined(screen.pieces), () =>
            requestAnimationFrame(() => {
                if (start !== null) {
                    screen.hold = { posted: start.posted, drawnAt: performance.now() };
                }
                drawn();
            }),
        );
        screen.pieces = [];
    }

    // How long the next screen must still wait for the one before it to
    // have been shown as long as the program held it.
    function stillToShow(shown, next) {
        const cleared = next.pieces.length > 0 ? next.pieces[0].posted : null;
        if (shown.hold === null || shown.waited || cleared === null) {
            return 0;
        }
        return Math.max(0, shown.hold.drawnAt + (cleared - shown.hold.posted) - performance.now());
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
                waitTimer = setTimeout(
                    () => {
                        waitTimer = null;
                        screens.shift();
                        waitingForScreen = false;
                        drawGathered();
                    },
                    stillToShow(screens[0], screens[1]),
                );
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

    // A piece the program wrote to the screen: it starts the screen's hold
    // if it is the program's first there, or its first since it waited.
    function addProgramPiece(screen, bytes, posted) {
        screen.pieces.push({ bytes, posted, startsHold: !screen.held || screen.waited });
        screen.held = true;
        screen.waited = false;
    }

    // What the program wrote, posted by its worker at `posted` on the
    // worker's clock.
    function show(bytes, posted) {
        const clearAt = bytes.indexOf(ESC);
        if (clearAt < 0) {
            addProgramPiece(screens[screens.length - 1], bytes, posted);
        } else {
            if (clearAt > 0) {
                addProgramPiece(screens[screens.length - 1], bytes.subarray(0, clearAt), posted);
            }
            const cleared = newScreen();
            addProgramPiece(cleared, bytes.subarray(clearAt), posted);
            screens.push(cleared);
        }
        askForFrame();
    }

    // The program waits for the student: what it wrote so far is no longer
    // held by it.
    function programWaits() {
        screens[screens.length - 1].waited = true;
    }

    // What the line discipline echoes: drawn in its turn, and no part of
    // the program's time.
    function echo(text) {
        screens[screens.length - 1].pieces.push({ bytes: encoder.encode(text), posted: null, startsHold: false });
        askForFrame();
    }

    // A terminal keeps its history when a program is started in it again:
    // the screen the last run left is moved up into the history, as the
    // program's own clear moves a screen, and the new run begins at the top
    // left. The rows it used are counted when the move is drawn, once the
    // terminal has taken in all that the last run wrote.
    function newRun() {
        screens.push(
            newScreen(() => {
                const rowsUsed = terminal.buffer.active.cursorY + 1;
                return `\x1b[${terminal.rows};1H${'\n'.repeat(rowsUsed)}\x1b[H\x1b[J`;
            }),
        );
        askForFrame();
    }

    // Everything gathered, drawn at once: the program's first writes, made
    // while the page loaded, and its last, at its end, which nothing may
    // hold back. `drawn` is called once it has been drawn.
    function drawNow(drawn = () => {}) {
        drawnAtOnce += 1;
        clearTimeout(waitTimer);
        waitTimer = null;
        waitingForScreen = false;
        screens.forEach((screen, at) => writeGathered(screen, at === screens.length - 1 ? drawn : undefined));
        screens = [newScreen()];
    }

    return { show, programWaits, echo, newRun, drawNow };
})();
