// The terminal's one writer: everything drawn on it comes through here, in
// order. It is made with the terminal and the page's clock, frames and
// timers, which Node.js's tests give it as their own
// (tests/web/logic/screen_output.test.mjs). That is what the program writes, as the output reader's pieces,
// what the line editor echoes, and at Start again the move of the last
// run's screen into the history; and, in its turn, what is drawn beside it.
//
// What arrives is gathered and drawn with the next frame. Each of the
// program's clears begins a new screen, and a new screen waits for the one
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
// The rule, in terms of clocks: each post of the program's output carries
// the moment its worker posted it, on the worker's clock. A screen is held
// by the program from the first post written to it, or from the first
// posted after the program last waited for the student, until the post
// that clears it. The clear is drawn no sooner than that long after the
// page drew the first of those posts: a clear posted 700 ms after "5!
// equals 120" is drawn at least 700 ms after the page drew the answer,
// however late it drew it (`stillToShow`). The bell that ends the pause
// belongs to the answer's screen, but the program held the answer before
// it, so the answer's time runs from the answer. A screen that waited for
// the student, a prompt or the menu, holds nothing once the student has
// answered: the clear after Enter is drawn as soon as it arrives.

import { textOf } from './output-reader.js';

// How long, from `now`, a screen must still be shown before its clear is
// drawn: `hold` is the moment its hold began on the worker's clock
// (`posted`) and when the page drew it (`drawnAt`), or null; `cleared`, the
// moment the clear was posted, or null for a clear of the page's own.
export function stillToShow(hold, waited, cleared, now) {
    if (hold === null || waited || cleared === null) {
        return 0;
    }
    return Math.max(0, hold.drawnAt + (cleared - hold.posted) - now);
}

// A screen not yet drawn in full: its pieces not yet drawn, each with the
// moment its worker posted it (null for an echo) and whether the program's
// hold of the screen starts there; for a new run's screen, the text that
// begins it, worked out when it is drawn; whether its first piece is a
// clear not yet drawn; whether the program has waited for the student
// since the hold began; and the hold as drawn.
const newScreen = (begin = null) => ({
    pieces: [],
    begin,
    cleared: begin !== null,
    waited: false,
    held: false,
    hold: null,
});

// The piece among those about to be drawn that starts the screen's hold,
// the last such, or null.
function holdStart(pieces) {
    for (let at = pieces.length - 1; at >= 0; at--) {
        if (pieces[at].startsHold) {
            return pieces[at];
        }
    }
    return null;
}

// A piece the program wrote to the screen: it starts the screen's hold if
// it is the program's first there, or its first since it waited.
function addProgramPiece(screen, text, posted) {
    screen.pieces.push({ text, posted, startsHold: !screen.held || screen.waited });
    screen.held = true;
    screen.waited = false;
}

// Where each screen began, in the terminal's history, for the print and
// the answers: a clear written, and its screen's first row marked once
// xterm.js has taken it in, the cursor at the top left, with a marker
// xterm.js keeps on the row as the history moves, and drops with it, when
// it is dropped here too; then `taken`.
function writeTheClear(out, text, taken = () => {}) {
    out.terminal.write(text, () => {
        const marker = out.terminal.registerMarker(0);
        if (marker) {
            marker.onDispose(() => {
                out.screenStarts = out.screenStarts.filter((kept) => kept !== marker);
            });
            out.screenStarts.push(marker);
        }
        taken();
    });
}

// Zoomed in far, the terminal is larger than the window, and the page
// scrolls: what was drawn brings the prompt and the line typed into view,
// as long as the terminal shows its latest rows. xterm.js keeps its input
// box at the cursor.
function keepTheCursorInView(terminal) {
    const buffer = terminal.buffer.active;
    if (buffer.viewportY === buffer.baseY) {
        terminal.textarea?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }
}

// A long text, the stars above all, goes to xterm.js as writes of at most
// this many characters: it takes writes in for a frame's time and then
// draws what it has, and goes on after, so that the screen is drawn as it
// comes, at the engine's own speed, as a terminal draws what comes faster
// than it can show.
export const WRITE_AT_MOST = 65536;

// `text` in writes of at most WRITE_AT_MOST characters, and `taken` called
// once xterm.js has taken in the last.
function writeInParts(out, text, taken) {
    let at = 0;
    for (; text.length - at > WRITE_AT_MOST; at += WRITE_AT_MOST) {
        out.terminal.write(text.slice(at, at + WRITE_AT_MOST));
    }
    out.terminal.write(text.slice(at), taken);
}

const textOfPieces = (pieces) => pieces.map((piece) => piece.text).join('');

// Writes what the screen has gathered. xterm.js asks for the frame that
// draws a write as it takes the write in, before it calls back: the frame
// asked for in the callback is the one that draws it, and is called after
// xterm.js has drawn it, the moment the write counts as shown from. The
// hold counts from the frame that shows the whole post it starts at, an
// answer with the clear before it, however long the rest takes to draw:
// the stars the program wrote while it held their screen have been on it
// since their first post came.
function writeGathered(out, screen, drawn = () => {}) {
    if (screen.begin) {
        screen.pieces.unshift({ text: screen.begin(), posted: null, startsHold: false });
        screen.begin = null;
    }
    const { pieces } = screen;
    const start = holdStart(pieces);
    let heldTo = pieces.indexOf(start) + 1;
    while (start !== null && heldTo < pieces.length && pieces[heldTo].posted === start.posted) {
        heldTo += 1;
    }
    const holdShown = () =>
        out.nextFrame(() => {
            screen.hold = { posted: start.posted, drawnAt: out.now() };
        });
    const thens = pieces.filter((piece) => piece.then).map((piece) => piece.then);
    let from = 0;
    if (screen.cleared) {
        writeTheClear(out, pieces[0].text, heldTo === 1 ? holdShown : undefined);
        screen.cleared = false;
        from = 1;
    }
    if (heldTo > from) {
        writeInParts(out, textOfPieces(pieces.slice(from, heldTo)), holdShown);
        from = heldTo;
    }
    writeInParts(out, textOfPieces(pieces.slice(from)), () => {
        thens.forEach((then) => then());
        out.nextFrame(() => {
            keepTheCursorInView(out.terminal);
            drawn();
        });
    });
    screen.pieces = [];
}

// The first screen drawn, and the next one drawn once it has been shown as
// long as the program held it.
function drawNextScreen(out) {
    out.waitingForScreen = true;
    const sinceDrawnAtOnce = out.drawnAtOnce;
    writeGathered(out, out.screens[0], () => {
        if (sinceDrawnAtOnce !== out.drawnAtOnce || out.disposed) {
            return;
        }
        const [shown, next] = out.screens;
        const cleared = next.pieces.length > 0 ? next.pieces[0].posted : null;
        out.waitTimer = out.after(
            () => {
                out.waitTimer = null;
                out.screens.shift();
                out.waitingForScreen = false;
                drawGathered(out);
            },
            stillToShow(shown.hold, shown.waited, cleared, out.now()),
        );
    });
}

function drawGathered(out) {
    out.frameAsked = false;
    if (out.waitingForScreen || out.disposed) {
        return;
    }
    // A screen that waited for the student, and has been answered, holds
    // nothing: the next one follows it in the same frame.
    while (out.screens.length > 1 && out.screens[0].waited) {
        writeGathered(out, out.screens.shift());
    }
    if (out.screens.length > 1) {
        drawNextScreen(out);
    } else if (out.screens[0].pieces.length > 0 || out.screens[0].begin) {
        writeGathered(out, out.screens[0]);
    }
}

function askForFrame(out) {
    if (!out.frameAsked) {
        out.frameAsked = true;
        out.nextFrame(() => drawGathered(out));
    }
}

// What the program wrote, in one post made at `posted` on the worker's
// clock: each clear in it begins a screen.
function show(out, pieces, posted) {
    let text = '';
    for (const piece of pieces) {
        if (piece.type === 'clear') {
            if (text !== '') {
                addProgramPiece(out.screens[out.screens.length - 1], text, posted);
            }
            const cleared = newScreen();
            cleared.cleared = true;
            addProgramPiece(cleared, piece.sequence, posted);
            out.screens.push(cleared);
            text = '';
        } else {
            text += textOf(piece);
        }
    }
    if (text !== '') {
        addProgramPiece(out.screens[out.screens.length - 1], text, posted);
    }
    askForFrame(out);
}

// A terminal keeps its history when a program is started in it again: the
// screen the last run left is moved up into the history, as the program's
// own clear moves a screen, and the new run begins at the top left. The
// rows it used are counted when the move is drawn, once the terminal has
// taken in all that the last run wrote.
function newRun(out) {
    const { terminal } = out;
    out.screens.push(
        newScreen(() => {
            const rowsUsed = terminal.buffer.active.cursorY + 1;
            return `\x1b[${terminal.rows};1H${'\n'.repeat(rowsUsed)}\x1b[H\x1b[J`;
        }),
    );
    askForFrame(out);
}

// Everything gathered, drawn at once: the program's first writes, made
// while the page loaded, and its last, at its end, which nothing may hold
// back. `drawn` is called once it has been drawn.
function drawNow(out, drawn) {
    out.drawnAtOnce += 1;
    out.cancel(out.waitTimer);
    out.waitTimer = null;
    out.waitingForScreen = false;
    out.screens.forEach((screen, at) => writeGathered(out, screen, at === out.screens.length - 1 ? drawn : undefined));
    // A screen the program waits on, as its first menu, drawn at once,
    // still holds nothing once answered.
    const last = newScreen();
    last.waited = out.screens[out.screens.length - 1].waited;
    out.screens = [last];
}

// The writer of `terminal`, on the page's clock, frames and timers unless
// given others. What it keeps: the screens not yet drawn in full, oldest
// first, the first being drawn and the last written to; whether a frame is
// asked for; whether a new screen waits for the one before it, and its
// timer; how many times everything was drawn at once, since a wait begun
// before then has nothing left to wait for; and the screens' markers.
export function createScreenOutput({
    terminal,
    now = () => performance.now(),
    nextFrame = (then) => requestAnimationFrame(then),
    after = (then, ms) => setTimeout(then, ms),
    cancel = (timer) => clearTimeout(timer),
}) {
    const out = {
        terminal,
        now,
        nextFrame,
        after,
        cancel,
        screens: [newScreen()],
        frameAsked: false,
        waitingForScreen: false,
        waitTimer: null,
        drawnAtOnce: 0,
        disposed: false,
        screenStarts: [],
    };
    return {
        show: (pieces, posted) => show(out, pieces, posted),
        // The program waits for the student: what it wrote so far is no
        // longer held by it.
        programWaits() {
            out.screens[out.screens.length - 1].waited = true;
        },
        // What the line editor echoes: drawn in its turn, and no part of
        // the program's time.
        echo(text) {
            out.screens[out.screens.length - 1].pieces.push({ text, posted: null, startsHold: false });
            askForFrame(out);
        },
        // What is to be done with the text before it, once xterm.js has
        // taken that in: a quadratic's drawing and a held screen are kept
        // with their screen, in its turn, however late the page draws.
        whenDrawn(then) {
            out.screens[out.screens.length - 1].pieces.push({ text: '', posted: null, startsHold: false, then });
            askForFrame(out);
        },
        newRun: () => newRun(out),
        drawNow: (drawn = () => {}) => drawNow(out, drawn),
        // The rows where the screens still in the history began, and where
        // the screen drawn last began.
        screenStartRows: () => out.screenStarts.map((marker) => marker.line),
        screenStartRow: () => out.screenStarts.at(-1)?.line ?? 0,
        dispose() {
            out.disposed = true;
            out.cancel(out.waitTimer);
            out.screenStarts.forEach((marker) => marker.dispose());
            out.screenStarts = [];
        },
    };
}
