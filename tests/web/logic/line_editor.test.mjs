// The line editor's edits, as a table: each row a line typed with actions
// between its characters, and what it leaves: the line and the cursor, what
// the program is sent, and the row the echo draws, read by a row of cells
// that a backspace moves back along and a character writes over.
import assert from 'node:assert/strict';
import test from 'node:test';
import { ACTION, actionsForText, insert } from '../../../web/actions.js';
import { createLineEditor } from '../../../web/line-editor.js';

const A = Object.fromEntries(Object.entries(ACTION).map(([name, type]) => [name, { type }]));
const typed = (text) => [...text].map((character) => insert(character));
const LONG = '1234567890'.repeat(9);

// The row the echoes draw, with its trailing blanks trimmed, and where its
// cursor stands.
function drawn(echoes) {
    const cells = [];
    let at = 0;
    for (const character of echoes) {
        if (character === '\b') {
            at = Math.max(0, at - 1);
        } else if (character === '\n') {
            at = 0;
            cells.length = 0;
        } else {
            cells[at] = character;
            at += 1;
        }
    }
    return {
        row: Array.from(cells, (cell) => cell ?? ' ')
            .join('')
            .trimEnd(),
        at,
    };
}

function run(actions) {
    const editor = createLineEditor();
    let echoes = '';
    const sent = [];
    const asked = [];
    for (const action of actions) {
        const { echo, send, endInput, interrupt } = editor.take(action);
        echoes += echo;
        if (send !== null) {
            sent.push(send);
        }
        if (endInput) {
            asked.push('end of input');
        }
        if (interrupt) {
            asked.push('interrupt');
        }
    }
    return { editor, echoes, sent, asked };
}

// name, actions, the line left, and the cursor's place in it as a text
// field counts it.
const EDITS = [
    ['characters typed', typed('12'), '12', 2],
    ['Left, then a character', [...typed('5'), A.LEFT, ...typed('1')], '15', 1],
    ['Left at the start moves nothing', [A.LEFT, ...typed('6')], '6', 1],
    ['Right at the end moves nothing', [...typed('6'), A.RIGHT, ...typed('7')], '67', 2],
    ['Right in the line', [...typed('12'), A.HOME, A.RIGHT, ...typed('x')], '1x2', 2],
    ['Home, then a character', [...typed('45'), A.HOME, ...typed('3')], '345', 1],
    ['End after Home', [...typed('45'), A.HOME, A.END, ...typed('6')], '456', 3],
    ['Delete at the start', [...typed('45'), A.HOME, A.DELETE], '5', 0],
    ['Delete at the end deletes nothing', [...typed('45'), A.DELETE], '45', 2],
    ['Backspace at the end', [...typed('45'), A.BACKSPACE], '4', 1],
    ['Backspace at the start takes nothing', [...typed('45'), A.HOME, A.BACKSPACE], '45', 0],
    ['Backspace in the line', [...typed('123'), A.LEFT, A.BACKSPACE], '13', 1],
    ['the word erase takes the last word and the blanks after it', [...typed('5 12 '), A.WORD_ERASE], '5 ', 2],
    ['the word erase at the start takes nothing', [...typed('5 12'), A.HOME, A.WORD_ERASE], '5 12', 0],
    ['the word erase in the line', [...typed('12 34'), A.LEFT, A.LEFT, A.WORD_ERASE], '34', 0],
    ['the line erase, from the start', [...typed('12'), A.HOME, A.LINE_ERASE], '', 0],
    ['the line erase, from the end', [...typed('12'), A.LINE_ERASE, ...typed('4')], '4', 1],
    ['controls inserted are dropped', [insert('1\x1b[D2\x07')], '1[D2', 4],
    [
        'a character outside the first plane is one place',
        [...typed('1\u{1d7d9}'), A.LEFT, ...typed('0')],
        '10\u{1d7d9}',
        2,
    ],
    ['a line longer than a row: Home and a character', [insert(LONG), A.HOME, ...typed('X')], `X${LONG}`, 1],
    ['a line longer than a row: Backspace at its end', [insert(LONG), A.BACKSPACE], LONG.slice(0, -1), 89],
    ['a line longer than a row: Delete at its start', [insert(LONG), A.HOME, A.DELETE], LONG.slice(1), 0],
    ['a line longer than a row: the line erase', [insert(LONG), A.LEFT, A.LINE_ERASE], '', 0],
];

test('each edit leaves the line, the cursor and the row drawn as they should be', () => {
    for (const [name, actions, line, caret] of EDITS) {
        const { editor, echoes, sent } = run(actions);
        assert.equal(editor.typed(), line, name);
        assert.equal(editor.caret(), caret, `${name}: the cursor, counted as a text field counts`);
        assert.deepEqual(sent, [], name);
        const { row, at } = drawn(echoes);
        assert.equal(row, line.trimEnd(), `${name}: the row drawn`);
        assert.equal(at, [...line.slice(0, caret)].length, `${name}: the cursor drawn`);
    }
});

// name, actions, what the program is sent and what else it is asked.
const SENDS = [
    ['Enter sends the line, its line end with it', [...typed('12'), A.HOME, A.ENTER], ['12\n'], []],
    ['Enter on an empty line sends a line end', [A.ENTER], ['\n'], []],
    ['the end of input on an empty line', [A.END_OF_INPUT], [], ['end of input']],
    ['the end of input after characters sends them alone', [...typed('7'), A.END_OF_INPUT], ['7'], []],
    ['the interrupt', [...typed('12'), A.INTERRUPT], [], ['interrupt']],
    ['a paste: its lines, each sent', actionsForText('2\r\n5\n'), ['2\n', '5\n'], []],
    ['a paste with an escape: no key in it', [...typed('12'), ...actionsForText('\x1b[D3'), A.ENTER], ['12[D3\n'], []],
];

test('what the program is sent and asked, and the line left empty after it', () => {
    for (const [name, actions, sent, asked] of SENDS) {
        const result = run(actions);
        assert.deepEqual(result.sent, sent, name);
        assert.deepEqual(result.asked, asked, name);
        assert.equal(result.editor.typed(), '', `${name}: the line left`);
    }
});

test('the interrupt echoes ^C after the whole line, and ends its row', () => {
    const { echoes } = run([...typed('123'), A.HOME, A.INTERRUPT]);
    assert.ok(echoes.endsWith('123^C\n'), JSON.stringify(echoes));
});

test('Up brings back the lines sent, newest first, and Down the later ones and the new line', () => {
    const { editor } = run([...typed('2'), A.ENTER, ...typed('3'), A.ENTER, ...typed('3'), A.ENTER]);
    const steps = [
        [A.UP, '3'],
        [A.UP, '2'],
        [A.UP, '2'],
        [A.DOWN, '3'],
        [A.DOWN, ''],
        [A.DOWN, ''],
    ];
    let echoes = '';
    for (const [action, line] of steps) {
        echoes += editor.take(action).echo;
        assert.equal(editor.typed(), line);
        assert.equal(drawn(echoes).row, line, 'the row drawn');
    }
    editor.take(A.UP);
    assert.deepEqual(editor.take(A.ENTER).send, '3\n');
});
