// The program's output, read once: its bytes, as its worker posts them,
// become the pieces that the screen output, the spoken log and the first
// screen each take in their own way. A piece is one of
//
//   { type: 'text', text }         characters that stand on one row;
//   { type: 'wrap' }               the row is full at COLUMNS and the text
//                                  goes on in the next, as a terminal wraps;
//   { type: 'line end' }
//   { type: 'bell' }
//   { type: 'clear', sequence }    a new screen: the program's clear, with
//                                  what moves the old screen into the
//                                  history before it (console/output.cpp);
//   { type: 'control', sequence }  any other control: passed on to the
//                                  terminal, and no text.
//
// The text of the pieces, joined, is exactly what was read, so the
// terminal is written what the program wrote. A clear, a control sequence
// or a character cut between two posts is read whole once the rest
// arrives: controls that end a post wait for the next.

import { COLUMNS } from './theme.js';

const ESC = '\x1b';
const HOME = `${ESC}[H`;
const ERASES = [`${ESC}[J`, `${ESC}[2J`];
// A control sequence, after its ESC: [, its parameters, and a final
// letter; and one cut short.
const SEQUENCE = /^\[[0-9;?]*[@-~]/u;
const UNFINISHED = /^(\[[0-9;?]*)?$/u;
// What ends a run of characters that stand on rows: a control, any code
// unit but those from the space to the tilde and from U+0080 on. Read as
// code units, the two halves of a character beyond the first plane are
// each among the rest.
const CONTROL = /[^ -~\u0080-\uffff]/g;

export function textOf(piece) {
    switch (piece.type) {
        case 'text':
            return piece.text;
        case 'line end':
            return '\n';
        case 'bell':
            return '\x07';
        case 'wrap':
            return '';
        default:
            return piece.sequence;
    }
}

// The controls from `at` on, the line ends among them, as far as they run
// unbroken: a clear moves the old screen up with line ends between its
// sequences.
function controlsAt(text, at) {
    const controls = [];
    let end = at;
    for (;;) {
        if (text[end] === '\n') {
            controls.push('\n');
            end += 1;
            continue;
        }
        const sequence = text[end] === ESC ? SEQUENCE.exec(text.slice(end + 1, end + 16)) : null;
        if (!sequence) {
            return { controls, end };
        }
        controls.push(ESC + sequence[0]);
        end += 1 + sequence[0].length;
    }
}

// Where a run of controls has its last clear end: everything up to a home
// and an erase, that pair included, is one clear.
function lastClearEnd(controls) {
    for (let at = controls.length - 2; at >= 0; at--) {
        if (controls[at] === HOME && ERASES.includes(controls[at + 1])) {
            return at + 2;
        }
    }
    return 0;
}

// The pieces a run of controls stands for, and the column they leave.
function controlPieces(reader, controls, pieces) {
    let from = 0;
    for (let at = 0; at + 1 < controls.length; at++) {
        if (controls[at] === HOME && ERASES.includes(controls[at + 1])) {
            pieces.push({ type: 'clear', sequence: controls.slice(from, at + 2).join('') });
            from = at + 2;
            reader.column = 0;
        }
    }
    for (const control of controls.slice(from)) {
        if (control === '\n') {
            pieces.push({ type: 'line end' });
            reader.column = 0;
        } else {
            pieces.push({ type: 'control', sequence: control });
            if (/[Hf]$/u.test(control)) {
                reader.column = 0;
            }
        }
    }
}

// A character outside the Basic Multilingual Plane is two of the text's
// code units, and stands in one cell.
const BEYOND_THE_FIRST_PLANE = /[\u{10000}-\u{10ffff}]/u;

// Where a row's room of the characters from `at` ends, before `to`, and
// the column it leaves: a slice's length where each character is one code
// unit, the stars' spaces among them, and otherwise counted.
function rowEnd(reader, text, at, to, oneUnitEach) {
    if (oneUnitEach) {
        const end = Math.min(to, at + COLUMNS - reader.column);
        reader.column += end - at;
        return end;
    }
    let end = at;
    while (end < to && reader.column < COLUMNS) {
        end += text.codePointAt(end) > 0xffff ? 2 : 1;
        reader.column += 1;
    }
    return end;
}

// Characters that stand on rows, a row's room at a time: a run of them,
// the stars' thousands of spaces among them, is taken in slices, never a
// character at a time.
function addText(reader, pieces, text, from, to) {
    const oneUnitEach = !BEYOND_THE_FIRST_PLANE.test(text.slice(from, to));
    let at = from;
    while (at < to) {
        if (reader.column === COLUMNS) {
            pieces.push({ type: 'wrap' });
            reader.column = 0;
        }
        const end = rowEnd(reader, text, at, to, oneUnitEach);
        const last = pieces[pieces.length - 1];
        if (last && last.type === 'text') {
            last.text += text.slice(at, end);
        } else {
            pieces.push({ type: 'text', text: text.slice(at, end) });
        }
        at = end;
    }
}

// The controls at `at`, as pieces, and where reading goes on; or, where
// they end the post after its last clear, or a sequence is cut short
// there, which may be the start of a clear, null, what follows the last
// clear kept for the next post.
function readControls(reader, text, at, pieces) {
    const { controls, end } = controlsAt(text, at);
    const cutShort = text[end] === ESC && UNFINISHED.test(text.slice(end + 1));
    const cleared = lastClearEnd(controls);
    const unclear = controls.slice(cleared);
    if (cutShort || (end === text.length && unclear.some((control) => control !== '\n'))) {
        controlPieces(reader, controls.slice(0, cleared), pieces);
        reader.rest = unclear.join('') + text.slice(end);
        return null;
    }
    if (controls.length === 0) {
        // An escape that begins no sequence known here.
        pieces.push({ type: 'control', sequence: text[at] });
        return at + 1;
    }
    controlPieces(reader, controls, pieces);
    return end;
}

// The pieces of a post's bytes.
function read(reader, bytes) {
    const text = reader.rest + reader.decoder.decode(bytes, { stream: true });
    reader.rest = '';
    const pieces = [];
    let at = 0;
    while (at !== null && at < text.length) {
        const character = text[at];
        if (character === ESC || character === '\n') {
            at = readControls(reader, text, at, pieces);
        } else if (character === '\x07') {
            pieces.push({ type: 'bell' });
            at += 1;
        } else if (character < ' ' || character === '\x7f') {
            pieces.push({ type: 'control', sequence: character });
            at += 1;
        } else {
            CONTROL.lastIndex = at + 1;
            const end = CONTROL.exec(text)?.index ?? text.length;
            addText(reader, pieces, text, at, end);
            at = end;
        }
    }
    return pieces;
}

// What the student typed, as the terminal echoed it between the program's
// writes: a line sent with its line end leaves the cursor at the start of
// the next row, one sent without, by the end of the input, after its last
// character.
function typed(reader, text) {
    for (const character of text) {
        if (character === '\n') {
            reader.column = 0;
        } else {
            reader.column = (reader.column === COLUMNS ? 0 : reader.column) + 1;
        }
    }
}

// A reader keeps the column the cursor stands at after what was read and
// typed, from 0 to COLUMNS (at COLUMNS the row is full, and the next
// character wraps), and what a post left unread at its end, a control
// sequence cut short.
export function createOutputReader() {
    const reader = { decoder: new TextDecoder(), column: 0, rest: '' };
    return {
        read: (bytes) => read(reader, bytes),
        typed: (text) => typed(reader, text),
        column: () => reader.column,
    };
}
