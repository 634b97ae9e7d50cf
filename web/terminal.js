// The page around the program: an 80x24 terminal (xterm.js, drawn as text
// in the page so that it can be selected and read aloud) that does what a
// terminal does for a console program. The program itself runs in a Web
// Worker, so that its busy pauses never freeze the page.
//
//   - Output: the worker posts what the program writes, gathered, at most
//     once a frame. What arrives is drawn once a frame too, never later. A
//     line end also returns the cursor to the row's start, as a terminal's
//     output processing does.
//   - Input, the terminal's line discipline: typed characters are echoed
//     and Backspace takes one back; Enter sends the line. Ctrl-D on an empty
//     line is the end of the input; after other characters it sends them
//     without a line end. A pasted block is typed key by key, so its lines
//     queue up as typed-ahead lines do. Text is taken from the terminal's
//     input box however a keyboard puts it there: keys, an on-screen
//     keyboard's input events, or a composition.
//   - The bell is a short tone and a flash of the terminal's frame.
//   - When the program ends, the page says so and offers to start again; a
//     new run starts on an empty screen with the last run's screens in the
//     history above it, as a terminal keeps them.
//   - A screen reader hears the program through spoken.js; the history
//     scrolls with the mouse wheel, a vertical swipe, or Shift+PageUp and
//     Shift+PageDown, and holds every screen, since a clear moves the
//     screen's rows into it first.
'use strict';

const COLUMNS = 80;
const ROWS = 24;
const CTRL_D = '\x04';
const BELL_FLASH_MS = 150;
// The smallest rows a phone held upright may show: smaller text is not
// read, however far it could be zoomed.
const LEGIBLE_ROW_PX = 14.5;

const heading = document.querySelector('h1');
const fit = document.getElementById('fit');
const screen = document.getElementById('screen');
const ended = document.getElementById('ended');
const again = document.getElementById('again');
const terminal = new Terminal({
    cols: COLUMNS,
    rows: ROWS,
    convertEol: true,
    scrollback: 10000,
    fontFamily: 'monospace',
    fontSize: 16,
});
terminal.open(screen);

// ---- Output, gathered into one write a frame --------------------------------

let gathered = [];
let frameAsked = false;
// While Start again moves the last run's screen away, nothing new is drawn.
let drawingHeld = false;

function show(bytes) {
    gathered.push(bytes);
    if (!frameAsked) {
        frameAsked = true;
        requestAnimationFrame(drawGathered);
    }
}

function drawGathered() {
    frameAsked = false;
    if (drawingHeld || gathered.length === 0) {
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

const encoder = new TextEncoder();
function echo(text) {
    show(encoder.encode(text));
}

// ---- The bell ---------------------------------------------------------------

let audio = null;
function ring() {
    screen.classList.add('bell');
    setTimeout(() => screen.classList.remove('bell'), BELL_FLASH_MS);
    if (audio) {
        const tone = audio.createOscillator();
        const volume = audio.createGain();
        volume.gain.value = 0.1;
        tone.frequency.value = 880;
        tone.connect(volume).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.1);
    }
    document.dispatchEvent(new CustomEvent('algebra-practice-bell'));
}
terminal.onBell(ring);

// Browsers let a page make sound only after the user has pressed a key.
function allowSound() {
    if (!audio && window.AudioContext) {
        audio = new AudioContext();
    }
}
window.addEventListener('keydown', allowSound, true);
window.addEventListener('pointerdown', allowSound, true);

// ---- The program ------------------------------------------------------------

let program = null;
let line = '';

// Opened from a single file, the program's script is inside the page;
// otherwise it stands beside the page.
function programScript() {
    const inside = document.getElementById('program');
    if (!inside) {
        return 'algebra-practice.js';
    }
    return URL.createObjectURL(new Blob([inside.textContent], { type: 'text/javascript' }));
}

// A page's worker cannot start from a disk; only the single file's can.
function startable() {
    return location.protocol !== 'file:' || document.getElementById('program') !== null;
}

// A terminal keeps its history when a program is started in it again: the
// screen the last run left is moved up into the history, as the program's
// own clear moves a screen, and the new run begins at the top left. The
// rows it used are counted once the terminal has taken in all that the
// last run wrote; until the move is written, what the new run writes and
// what is typed for it wait.
function emptyScreenKeepingHistory() {
    drawingHeld = true;
    terminal.write('', () => {
        const rowsUsed = terminal.buffer.active.cursorY + 1;
        terminal.write(`\x1b[${ROWS};1H${'\n'.repeat(rowsUsed)}\x1b[H\x1b[J`);
        drawingHeld = false;
        drawGathered();
    });
}

function start() {
    if (!startable()) {
        document.getElementById('serve-me').hidden = false;
        fit.hidden = true;
        return;
    }
    lineSent();
    ended.hidden = true;
    program = new Worker(programScript());
    program.onmessage = (message) => {
        if (message.data.output) {
            spoken.hearOutput(message.data.output);
            show(message.data.output);
        } else if (message.data.waiting) {
            spoken.promptShown();
        } else if ('exited' in message.data) {
            programEnded();
        }
    };
    terminal.focus();
}

// The program's last writes are drawn at once, before the page says that it
// has ended: nothing of them is left to a frame that a new run could
// overtake.
function programEnded() {
    program.terminate();
    program = null;
    drawGathered();
    ended.hidden = false;
    spoken.say(ended.firstChild.textContent.trim());
    again.focus();
}

function send(text) {
    program.postMessage({ typed: encoder.encode(text) });
}

// ---- The line discipline ----------------------------------------------------

function typeKey(key) {
    if (key === '\r' || key === '\n') {
        echo('\n');
        spoken.typedLineEnded();
        send(line + '\n');
        lineSent();
    } else if (key === '\x7f' || key === '\b') {
        if (line.length > 0) {
            line = line.slice(0, -1);
            echo('\b \b');
        }
    } else if (key === CTRL_D) {
        if (line.length === 0) {
            program.postMessage({ inputEnded: true });
        } else {
            send(line);
            lineSent();
        }
    } else if (key >= ' ') {
        line += key;
        echo(key);
    }
}

// xterm.js types a key from its keydown and leaves the input box's input
// events alone once it has seen one; for an on-screen keyboard's keydown
// (keyCode 229, key "Unidentified") it reads the box after a zero-delay
// timer instead, and whatever the keyboard puts there later is lost. So the
// page takes typed text from the input box itself, from its input and
// composition events, whichever way a keyboard sends it, and xterm.js's
// keyboard path is kept for the keys that type nothing: Shift+PageUp and
// Shift+PageDown scroll its history, and the rest it drops or passes on.
//
// The box holds the line being typed, as an on-screen keyboard expects of
// the field it types into: its Backspace then has a character to delete,
// and so sends one.
const inputBox = terminal.textarea;
let composing = false;

function lineSent() {
    line = '';
    if (!composing) {
        inputBox.value = '';
    }
}

function typeText(text) {
    if (program) {
        for (const key of text) {
            typeKey(key);
        }
    }
}

// Listening on the terminal's own element as the events go down to the input
// box, the page has each of them before xterm.js, which never sees those
// the page takes.
function takeEvent(type, handle) {
    screen.addEventListener(type, (event) => {
        if (event.target === inputBox) {
            handle(event);
        }
    }, true);
}

function keyTypes(event) {
    return event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey;
}

takeEvent('keydown', (event) => {
    if (event.isComposing || event.keyCode === 229 || keyTypes(event)) {
        // The character arrives as an input event.
        event.stopPropagation();
        return;
    }
    const key = event.key === 'Enter' || event.keyCode === 13 ? '\r'
        : event.key === 'Backspace' || event.keyCode === 8 ? '\b'
        : event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'd' ? CTRL_D : null;
    if (key !== null) {
        event.stopPropagation();
        event.preventDefault();
        if (key === '\b') {
            inputBox.value = inputBox.value.slice(0, -1);
        }
        typeText(key);
    }
});
takeEvent('keypress', (event) => event.stopPropagation());

takeEvent('compositionstart', (event) => {
    event.stopPropagation();
    composing = true;
});
takeEvent('compositionupdate', (event) => event.stopPropagation());
takeEvent('compositionend', (event) => {
    event.stopPropagation();
    composing = false;
    typeText(event.data || '');
});

// A composition's text is typed once, when it ends; every other input is
// typed as it comes.
const LINE_BREAKS = ['insertLineBreak', 'insertParagraph'];
takeEvent('input', (event) => {
    event.stopPropagation();
    if (event.isComposing || event.inputType.includes('Composition')) {
        return;
    }
    if (LINE_BREAKS.includes(event.inputType)) {
        typeText('\r');
    } else if (event.inputType === 'deleteContentBackward') {
        typeText('\b');
    } else if (event.data) {
        typeText(event.data);
    }
});

// What still reaches xterm.js's own input: a paste, typed as keys, and the
// sequences of keys that type nothing, which a line holds no place for.
terminal.onData((data) => {
    if (!data.startsWith('\x1b')) {
        typeText(data);
    }
});

// ---- Scrolling by touch -----------------------------------------------------

// xterm.js scrolls its history with the wheel and the keys, but not with a
// finger. A vertical swipe on the terminal scrolls it here, a row for each
// row's height the finger moves. The browser itself pans only sideways
// there (terminal.css), bringing a phone's far columns into view.
let touchedAt = null;
let rowsSwiped = 0;

function firstRow() {
    return screen.querySelector('.xterm-rows > div');
}

function rowHeight() {
    const aRow = firstRow();
    return aRow ? aRow.getBoundingClientRect().height : 16;
}

screen.addEventListener('touchstart', (event) => {
    const touch = event.touches[0];
    touchedAt = event.touches.length === 1 ? { x: touch.clientX, y: touch.clientY, vertical: null } : null;
    rowsSwiped = 0;
}, { passive: true });

screen.addEventListener('touchmove', (event) => {
    if (!touchedAt || event.touches.length !== 1) {
        return;
    }
    const touch = event.touches[0];
    const across = touch.clientX - touchedAt.x;
    const down = touch.clientY - touchedAt.y;
    if (touchedAt.vertical === null && Math.abs(across) + Math.abs(down) > 4) {
        touchedAt.vertical = Math.abs(down) > Math.abs(across);
    }
    if (!touchedAt.vertical) {
        return;
    }
    const rows = Math.trunc(down / rowHeight());
    if (rows !== rowsSwiped) {
        terminal.scrollLines(rowsSwiped - rows);
        rowsSwiped = rows;
    }
}, { passive: true });

screen.addEventListener('touchend', () => {
    touchedAt = null;
});

// ---- The page ---------------------------------------------------------------

// The terminal fills as much of the window as keeps its 80x24 shape. On a
// window taller than wide, a phone held upright, that would leave its text
// too small to read: there it keeps legible rows, as wide as they come, and
// its own box pans sideways to their far end. The page itself is never
// wider than the window: a phone zooms a wider page to fit, and keeps that
// zoom when it is turned.
function fitToWindow() {
    screen.style.transform = '';
    const width = screen.offsetWidth;
    const height = screen.offsetHeight;
    const windowWidth = document.documentElement.clientWidth;
    const room = window.innerHeight - heading.offsetHeight - ended.offsetHeight - 40;
    let scale = Math.max(0.1, Math.min(windowWidth / width, room / height));
    const aRow = firstRow();
    if (window.innerHeight > windowWidth && aRow) {
        scale = Math.max(scale, LEGIBLE_ROW_PX / aRow.getBoundingClientRect().height);
    }
    screen.style.transform = `scale(${scale})`;
    fit.style.width = `${width * scale}px`;
    fit.style.height = `${height * scale}px`;
}
window.addEventListener('resize', fitToWindow);

// A tap on a phone or tablet brings up its keyboard.
screen.addEventListener('click', () => terminal.focus());
again.addEventListener('click', () => {
    emptyScreenKeepingHistory();
    start();
});

fitToWindow();
start();
