// The page around the program: an 80x24 terminal (xterm.js, drawn as text
// in the page so that it can be selected and read aloud) that does what a
// terminal does for a console program. The program itself runs in a Web
// Worker, so that its busy pauses never freeze the page.
//
//   - Output: each write the program makes arrives at once as a message.
//     Hundreds of thousands of single characters would swamp the terminal
//     one by one, so what arrives is gathered and drawn once a frame, never
//     later. A line end also returns the cursor to the row's start, as a
//     terminal's output processing does.
//   - Input, the terminal's line discipline: typed keys are echoed and
//     Backspace takes one back; Enter sends the line. Ctrl-D on an empty line
//     is the end of the input; after other characters it sends them without
//     a line end. A pasted block is typed key by key, so its lines queue up
//     as typed-ahead lines do.
//   - The bell is a short tone and a flash of the terminal's frame.
//   - When the program ends, the page says so and offers to start again.
//   - A screen reader hears the program through spoken.js; the history
//     scrolls with the mouse wheel, a finger, or Shift+PageUp and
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

function show(bytes) {
    gathered.push(bytes);
    if (!frameAsked) {
        frameAsked = true;
        requestAnimationFrame(drawGathered);
    }
}

function drawGathered() {
    frameAsked = false;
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

function start() {
    if (!startable()) {
        document.getElementById('serve-me').hidden = false;
        fit.hidden = true;
        return;
    }
    line = '';
    ended.hidden = true;
    terminal.reset();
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

function programEnded() {
    program.terminate();
    program = null;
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
        line = '';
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
            line = '';
        }
    } else if (key >= ' ') {
        line += key;
        echo(key);
    }
}

terminal.onData((data) => {
    // Arrow keys and the like are sequences, which a line holds no place for.
    if (!program || data.startsWith('\x1b')) {
        return;
    }
    for (const key of data) {
        typeKey(key);
    }
});

// ---- The page ---------------------------------------------------------------

// The terminal fills as much of the window as keeps its 80x24 shape. On a
// window taller than wide, a phone held upright, that would leave its text
// too small to read: there it keeps legible rows, as wide as they come,
// and the page pans to their far end from its left edge.
function fitToWindow() {
    screen.style.transform = '';
    const width = screen.offsetWidth;
    const height = screen.offsetHeight;
    const room = window.innerHeight - heading.offsetHeight - ended.offsetHeight - 40;
    let scale = Math.max(0.1, Math.min(window.innerWidth / width, room / height));
    const aRow = screen.querySelector('.xterm-rows > div');
    if (window.innerHeight > window.innerWidth && aRow) {
        scale = Math.max(scale, LEGIBLE_ROW_PX / aRow.getBoundingClientRect().height);
    }
    screen.style.transform = `scale(${scale})`;
    fit.style.width = `${width * scale}px`;
    fit.style.height = `${height * scale}px`;
}
window.addEventListener('resize', fitToWindow);

// A tap on a phone or tablet brings up its keyboard.
screen.addEventListener('click', () => terminal.focus());
again.addEventListener('click', start);

fitToWindow();
start();
