// The line editor, as tables: each row a prompt, the actions typed, and
// what they leave: the line and the cursor, what the program is sent, and
// the rows of an 80-column terminal that the prompt and the echo draw, read
// by a small terminal of the test's own (below), with the cursor where its
// character is.
import assert from 'node:assert/strict';
import test from 'node:test';
import { ACTION, actionsForText, insert } from '../../../web/actions.js';
import { createLineEditor } from '../../../web/line-editor.js';

const COLUMNS = 80;
const A = Object.fromEntries(Object.entries(ACTION).map(([name, type]) => [name, { type }]));
const typed = (text) => [...text].map((character) => insert(character));
const times = (count, action) => Array(count).fill(action);
const digits = (count) => Array.from({ length: count }, (_, at) => String((at + 1) % 10)).join('');

// A terminal 80 columns wide, as xterm.js writes to one: a full row's
// cursor waits at its end until the next character wraps it; a line end
// also returns to the row's start; a backspace moves back along the row,
// never up; ESC[nA moves up and ESC[nG to a column.
function terminal() {
    const rows = [[]];
    let x = 0;
    let y = 0;
    let waiting = false;
    const row = () => (rows[y] ??= []);
    function write(text) {
        for (let at = 0; at < text.length; at++) {
            const move = text[at] === '\x1b' ? /^\[(\d+)([AG])/u.exec(text.slice(at + 1)) : null;
            if (move) {
                const count = Number(move[1]);
                if (move[2] === 'A') {
                    y = Math.max(0, y - count);
                } else {
                    x = count - 1;
                }
                waiting = false;
                at += move[0].length;
            } else if (text[at] === '\b') {
                x = Math.max(0, x - (waiting ? 0 : 1));
                waiting = false;
            } else if (text[at] === '\n') {
                y += 1;
                x = 0;
                waiting = false;
            } else {
                assert.ok(text[at] >= ' ', `a control written: ${JSON.stringify(text)}`);
                if (waiting) {
                    y += 1;
                    x = 0;
                    waiting = false;
                }
                row()[x] = text[at];
                if (x === COLUMNS - 1) {
                    waiting = true;
                } else {
                    x += 1;
                }
            }
        }
    }
    return {
        write,
        rows: () =>
            Array.from({ length: Math.max(rows.length, y + 1) }, (_, at) =>
                Array.from(rows[at] ?? [], (cell) => cell ?? ' ')
                    .join('')
                    .trimEnd(),
            ),
        cursor: () => ({ row: y, column: x, waiting }),
    };
}

// The prompt drawn and read, then the actions taken, as the page takes
// them: those before `reads` are typed ahead.
function run(prompt, actions, { ahead = [] } = {}) {
    const editor = createLineEditor();
    const screen = terminal();
    const sent = [];
    const asked = [];
    const carryOut = ({ echo, send, endInput, interrupt }) => {
        screen.write(echo);
        if (send !== null) {
            sent.push(send);
        }
        if (endInput) {
            asked.push('end of input');
        }
        if (interrupt) {
            asked.push('interrupt');
        }
    };
    for (const action of ahead) {
        carryOut(editor.take(action));
    }
    assert.deepEqual(screen.rows(), [''], 'keys typed ahead were drawn before the program read');
    screen.write(prompt);
    const column = prompt.length === 0 ? 0 : ((prompt.length - 1) % COLUMNS) + 1;
    carryOut(editor.reads(column));
    for (const action of actions) {
        carryOut(editor.take(action));
    }
    return { editor, screen, sent, asked };
}

// The rows a prompt and a line fill, wrapped at 80 columns.
function rowsOf(text) {
    const rows = [];
    for (let at = 0; at < text.length || rows.length === 0; at += COLUMNS) {
        rows.push(text.slice(at, at + COLUMNS).trimEnd());
    }
    return rows;
}

// The rows up to the last that holds anything: a row blanked is blank.
function withoutBlankEnd(rows) {
    const kept = [...rows];
    while (kept.length > 1 && kept[kept.length - 1] === '') {
        kept.pop();
    }
    return kept;
}

const QUESTION = 'Enter a positive integer: ';
const BASE = 'Enter an integer for the base: ';
// A prompt that leaves 50 columns of its row, so that a line of 50 ends
// exactly at column 80.
const THIRTY = 'A prompt of thirty characters:';

// prompt, name, actions, the line left, and the cursor's place in it.
const EDITS = [
    [QUESTION, 'characters typed', typed('12'), '12', 2],
    [QUESTION, 'Left, then a character', [...typed('5'), A.LEFT, ...typed('1')], '15', 1],
    [QUESTION, 'Left at the start moves nothing', [A.LEFT, ...typed('6')], '6', 1],
    [QUESTION, 'Right at the end moves nothing', [...typed('6'), A.RIGHT, ...typed('7')], '67', 2],
    [QUESTION, 'Right in the line', [...typed('12'), A.HOME, A.RIGHT, ...typed('x')], '1x2', 2],
    [QUESTION, 'Home, then a character', [...typed('45'), A.HOME, ...typed('3')], '345', 1],
    [QUESTION, 'End after Home', [...typed('45'), A.HOME, A.END, ...typed('6')], '456', 3],
    [QUESTION, 'Delete at the start', [...typed('45'), A.HOME, A.DELETE], '5', 0],
    [QUESTION, 'Delete at the end deletes nothing', [...typed('45'), A.DELETE], '45', 2],
    [QUESTION, 'Backspace at the end', [...typed('45'), A.BACKSPACE], '4', 1],
    [QUESTION, 'Backspace at the start takes nothing', [...typed('45'), A.HOME, A.BACKSPACE], '45', 0],
    [QUESTION, 'Backspace in the line', [...typed('123'), A.LEFT, A.BACKSPACE], '13', 1],
    [QUESTION, 'Backspaces past the start never reach the prompt', [...typed('1'), ...times(3, A.BACKSPACE)], '', 0],
    [QUESTION, 'the word erase: the last word and the blanks after it', [...typed('5 12 '), A.WORD_ERASE], '5 ', 2],
    [QUESTION, 'the word erase at the start takes nothing', [...typed('5 12'), A.HOME, A.WORD_ERASE], '5 12', 0],
    [QUESTION, 'the word erase in the line', [...typed('12 34'), A.LEFT, A.LEFT, A.WORD_ERASE], '34', 0],
    [QUESTION, 'the line erase, from the start', [...typed('12'), A.HOME, A.LINE_ERASE], '', 0],
    [QUESTION, 'the line erase, then a character', [...typed('12'), A.LINE_ERASE, ...typed('4')], '4', 1],
    [
        QUESTION,
        'Ctrl+Left to the start of each word',
        [...typed('12 34 56'), A.WORD_LEFT, ...typed('X')],
        '12 34 X56',
        7,
    ],
    [QUESTION, 'Ctrl+Left twice, and at the start', [...typed('12 34'), ...times(3, A.WORD_LEFT)], '12 34', 0],
    [
        QUESTION,
        'Ctrl+Right to the next word',
        [...typed('12 34 56'), A.HOME, A.WORD_RIGHT, ...typed('X')],
        '12 X34 56',
        4,
    ],
    [
        QUESTION,
        'Ctrl+Right at the last word goes to the end',
        [...typed('12 34'), A.HOME, A.WORD_RIGHT, A.WORD_RIGHT],
        '12 34',
        5,
    ],
    [QUESTION, 'Insert: overwriting', [...typed('123'), A.HOME, A.INSERT_MODE, ...typed('98')], '983', 2],
    [QUESTION, 'Insert: overwriting past the end', [...typed('12'), A.LEFT, A.INSERT_MODE, ...typed('345')], '1345', 4],
    [
        QUESTION,
        'Insert twice: inserting again',
        [...typed('12'), A.HOME, A.INSERT_MODE, A.INSERT_MODE, ...typed('0')],
        '012',
        1,
    ],
    [QUESTION, 'controls inserted are dropped', [insert('1\x1b[D2\x07')], '1[D2', 4],
    [
        QUESTION,
        'a character outside the first plane is one cell',
        [...typed('1\u{1d7d9}'), A.LEFT, ...typed('0')],
        '10\u{1d7d9}',
        2,
    ],
    [BASE, '60 ones taken back, and a 2', [...typed('1'.repeat(60)), ...times(60, A.BACKSPACE), ...typed('2')], '2', 1],
    [BASE, '70 digits, Home and an X', [...typed(digits(70)), A.HOME, ...typed('X')], `X${digits(70)}`, 1],
    [BASE, 'a wrapped line erased', [...typed(digits(70)), A.LINE_ERASE], '', 0],
    [
        BASE,
        'Backspace across the wrap',
        [...typed(digits(51)), A.LEFT, A.BACKSPACE],
        digits(49) + digits(51).slice(-1),
        49,
    ],
    [
        BASE,
        'Ctrl+Left across the wrap',
        [...typed(`${digits(45)} ${digits(20)}`), A.WORD_LEFT, A.WORD_LEFT, ...typed('X')],
        `X${digits(45)} ${digits(20)}`,
        1,
    ],
    [
        QUESTION,
        'a line wrapped three times, edited at its start',
        [insert(digits(250)), A.HOME, A.DELETE],
        digits(250).slice(1),
        0,
    ],
    [THIRTY, 'a line ending at column 80', typed(digits(50)), digits(50), 50],
    [THIRTY, 'Backspace on a line ending at column 80', [...typed(digits(50)), A.BACKSPACE], digits(49), 49],
    [
        THIRTY,
        'Left on a line ending at column 80',
        [...typed(digits(50)), A.LEFT, ...typed('X')],
        `${digits(49)}X${digits(50).slice(-1)}`,
        50,
    ],
    [
        THIRTY,
        'the line erase on a line ending at column 80, and a character',
        [...typed(digits(50)), A.LINE_ERASE, ...typed('5')],
        '5',
        1,
    ],
    ['_'.repeat(80), 'a prompt that fills its row', typed('12'), '12', 2],
];

test('each edit leaves the line, and the rows drawn with the cursor where its character is', () => {
    for (const [prompt, name, actions, line, caret] of EDITS) {
        const { editor, screen, sent } = run(prompt, actions);
        assert.equal(editor.typed(), line, name);
        assert.equal(editor.caret(), caret, `${name}: the cursor, counted as a text field counts`);
        assert.deepEqual(sent, [], name);
        assert.deepEqual(withoutBlankEnd(screen.rows()), rowsOf(prompt + line), `${name}: the rows drawn`);
        const place = [...prompt].length + [...line.slice(0, caret)].length;
        assert.deepEqual(
            screen.cursor(),
            { row: Math.floor(place / COLUMNS), column: place % COLUMNS, waiting: false },
            `${name}: the cursor drawn`,
        );
    }
});

test('the cursor shows whether Insert overwrites', () => {
    const { editor } = run(QUESTION, [A.INSERT_MODE]);
    assert.equal(editor.overwriting(), true);
    editor.take(A.INSERT_MODE);
    assert.equal(editor.overwriting(), false);
    editor.take(A.INSERT_MODE);
    editor.take(A.ENTER);
    editor.reads(QUESTION.length);
    assert.equal(editor.overwriting(), false, 'a new line starts inserting');
});

// prompt, name, actions, what the program is sent and what else it is
// asked.
const SENDS = [
    [QUESTION, 'Enter sends the line, its line end with it', [...typed('12'), A.HOME, A.ENTER], ['12\n'], []],
    [QUESTION, 'Enter on an empty line sends a line end', [A.ENTER], ['\n'], []],
    [QUESTION, 'the end of input on an empty line', [A.END_OF_INPUT], [], ['end of input']],
    [QUESTION, 'the end of input after characters sends them alone', [...typed('7'), A.END_OF_INPUT], ['7'], []],
    [QUESTION, 'the interrupt', [...typed('12'), A.INTERRUPT], [], ['interrupt']],
    [QUESTION, 'a paste: its first line sent, the next typed ahead', actionsForText('2\r\n5\n'), ['2\n'], []],
    [
        QUESTION,
        'a paste with an escape: no key in it',
        [...typed('12'), ...actionsForText('\x1b[D3'), A.ENTER],
        ['12[D3\n'],
        [],
    ],
    [THIRTY, 'a line ending at column 80, sent', [...typed(digits(50)), A.ENTER], [`${digits(50)}\n`], []],
];

test('what the program is sent and asked', () => {
    for (const [prompt, name, actions, sent, asked] of SENDS) {
        const result = run(prompt, actions);
        assert.deepEqual(result.sent, sent, name);
        assert.deepEqual(result.asked, asked, name);
        assert.equal(result.editor.typed(), '', `${name}: the line left`);
    }
});

test('Enter leaves the cursor at the start of the row after the line, however it ended', () => {
    for (const [prompt, line] of [
        [QUESTION, '12'],
        [THIRTY, digits(50)],
        [BASE, digits(70)],
    ]) {
        const { screen } = run(prompt, [...typed(line), A.ENTER]);
        const rows = rowsOf(prompt + line).length;
        assert.deepEqual(screen.cursor(), { row: rows, column: 0, waiting: false }, `${prompt}${line}`);
    }
});

test('the interrupt echoes ^C after the whole line, and ends its row', () => {
    const { screen } = run(QUESTION, [...typed('123'), A.HOME, A.INTERRUPT]);
    assert.deepEqual(screen.rows(), [`${QUESTION}123^C`, '']);
});

test('keys typed ahead wait unechoed, and are taken after the next prompt, a line at a time', () => {
    const { editor, screen, sent } = run(QUESTION, [], {
        ahead: [...typed('34'), A.BACKSPACE, A.BACKSPACE, A.BACKSPACE, ...typed('5'), A.ENTER, ...typed('2')],
    });
    assert.deepEqual(sent, ['5\n'], 'the first line typed ahead');
    assert.deepEqual(screen.rows(), [`${QUESTION}5`, ''], 'the Backspaces took nothing of the prompt');
    assert.equal(editor.typed(), '', 'the next line waits for the next read');
    screen.write('Select an option:> ');
    const { echo, send } = editor.reads('Select an option:> '.length);
    screen.write(echo);
    assert.equal(send, null);
    assert.deepEqual(screen.rows(), [`${QUESTION}5`, 'Select an option:> 2']);
    assert.equal(editor.typed(), '2');
});

test('the interrupt is taken at once, even while the program does not read', () => {
    const editor = createLineEditor();
    editor.take(insert('7'));
    const { echo, interrupt } = editor.take(A.INTERRUPT);
    assert.equal(echo, '^C\n');
    assert.equal(interrupt, true);
    assert.deepEqual(editor.reads(0), { echo: '', send: null, endInput: false, interrupt: false });
});

test('Up brings back the lines sent, newest first, and Down the later ones and the new line', () => {
    const editor = createLineEditor();
    const screen = terminal();
    for (const line of ['2', '3', '3']) {
        screen.write(QUESTION);
        editor.reads(QUESTION.length);
        for (const action of [...typed(line), A.ENTER]) {
            screen.write(editor.take(action).echo);
        }
    }
    screen.write(QUESTION);
    editor.reads(QUESTION.length);
    for (const [action, line] of [
        [A.UP, '3'],
        [A.UP, '2'],
        [A.UP, '2'],
        [A.DOWN, '3'],
        [A.DOWN, ''],
        [A.DOWN, ''],
        [A.UP, '3'],
    ]) {
        screen.write(editor.take(action).echo);
        assert.equal(editor.typed(), line);
        assert.equal(screen.rows().at(-1), `${QUESTION}${line}`.trimEnd(), 'the row drawn');
    }
    assert.deepEqual(editor.take(A.ENTER).send, '3\n');
});
