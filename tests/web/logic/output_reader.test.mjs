// The output reader: the program's bytes as pieces, in one post or cut
// anywhere between posts, and nothing of them lost.
import assert from 'node:assert/strict';
import test from 'node:test';
import { createOutputReader, textOf } from '../../../web/output-reader.js';

const bytes = (text) => new TextEncoder().encode(text);
const MOVE_AND_CLEAR = '\x1b[24;1H\n\n\n\x1b[H\x1b[J';
const BAR = '_'.repeat(80);

// The pieces of `text` posted as one post, or as `cuts` posts.
function read(text, cuts = []) {
    const reader = createOutputReader();
    const all = bytes(text);
    const pieces = [];
    let from = 0;
    for (const at of [...cuts, all.length]) {
        pieces.push(...reader.read(all.subarray(from, at)));
        from = at;
    }
    return pieces;
}

// Pieces as short strings, for the table.
const shown = (pieces) =>
    pieces.map((piece) =>
        piece.type === 'text'
            ? piece.text
            : piece.sequence
              ? `${piece.type} ${JSON.stringify(piece.sequence)}`
              : piece.type,
    );

const READS = [
    ['text and line ends', 'ab\ncd\n', ['ab', 'line end', 'cd', 'line end']],
    ['the bell', '5! equals 120\x07', ['5! equals 120', 'bell']],
    [
        'the clear that moves the screen up',
        `menu${MOVE_AND_CLEAR}Enter`,
        ['menu', `clear ${JSON.stringify(MOVE_AND_CLEAR)}`, 'Enter'],
    ],
    ['the plain clear', 'a\x1b[H\x1b[2Jb', ['a', 'clear "\\u001b[H\\u001b[2J"', 'b']],
    [
        'two clears in one post',
        `a${MOVE_AND_CLEAR}b\x1b[H\x1b[Jc`,
        ['a', `clear ${JSON.stringify(MOVE_AND_CLEAR)}`, 'b', 'clear "\\u001b[H\\u001b[J"', 'c'],
    ],
    ['a full row wraps when the next character comes', `${BAR}x`, [BAR, 'wrap', 'x']],
    ['a line end just after a full row ends that row, no more', `${BAR}\nx`, [BAR, 'line end', 'x']],
    [
        'a star and its spaces, row after row',
        `*${' '.repeat(199)}*`,
        [`*${' '.repeat(79)}`, 'wrap', ' '.repeat(80), 'wrap', `${' '.repeat(40)}*`],
    ],
    [
        'a character beyond the first plane stands in one cell',
        `${'x'.repeat(78)}\u{1f600}yz`,
        [`${'x'.repeat(78)}\u{1f600}y`, 'wrap', 'z'],
    ],
    ['a bell within a row leaves its column', `${'x'.repeat(79)}\x07yz`, ['x'.repeat(79), 'bell', 'y', 'wrap', 'z']],
    ['a tab and a delete are controls within a row', 'ab\tc\x7fd', ['ab', 'control "\\t"', 'c', 'control "\x7f"', 'd']],
    ['accented letters stand on the row, one a cell', `${'\u00e9'.repeat(80)}x`, ['\u00e9'.repeat(80), 'wrap', 'x']],
];

test('the program output read as pieces', () => {
    for (const [name, text, expected] of READS) {
        assert.deepEqual(shown(read(text)), expected, name);
    }
});

test("a clear that ends the program's last post is read at once", () => {
    assert.deepEqual(shown(read(`Select:> ${MOVE_AND_CLEAR}`)), [
        'Select:> ',
        `clear ${JSON.stringify(MOVE_AND_CLEAR)}`,
    ]);
});

test('a colour escape is a control: the row goes on, its text whole', () => {
    assert.deepEqual(shown(read('ab\x1b[1mcd\x1b[0m!')), [
        'ab',
        'control "\\u001b[1m"',
        'cd',
        'control "\\u001b[0m"',
        '!',
    ]);
    const wrapped = read(`${'x'.repeat(79)}\x1b[1myz`);
    assert.deepEqual(shown(wrapped).slice(-4), ['control "\\u001b[1m"', 'y', 'wrap', 'z']);
});

test('cut anywhere between posts, the output reads as the same text, its clears and characters whole', () => {
    const text = `Enter a base: 2\n\u00e9${MOVE_AND_CLEAR}${BAR}x\x07`;
    const whole = read(text);
    const length = bytes(text).length;
    for (let cut = 1; cut < length; cut++) {
        const pieces = read(text, [cut]);
        assert.equal(pieces.map(textOf).join(''), text, `cut at ${cut}`);
        assert.ok(
            pieces.some((piece) => piece.type === 'clear' && piece.sequence.endsWith('\x1b[H\x1b[J')),
            `cut at ${cut}: no clear`,
        );
        assert.ok(!pieces.some((piece) => piece.type === 'text' && piece.text.includes('\ufffd')), `cut at ${cut}`);
        assert.equal(pieces.filter((piece) => piece.type === 'wrap').length, 1, `cut at ${cut}: the wrap`);
    }
    assert.equal(whole.map(textOf).join(''), text);
});

test("the column goes on from the student's line as the terminal echoed it", () => {
    const cases = [
        // the prompt, what was typed, what the program writes next, the
        // column after it, and whether it wraps
        ['Select an option:> ', '9\n', 'Invalid input!', 14, false],
        ['Enter a positive integer: ', '5\n', '', 0, false],
        [`${'x'.repeat(70)}> `, '5\n', 'y'.repeat(20), 20, false],
        // Ctrl-D after text: the line sent without a line end.
        ['Enter a positive integer: ', '12', '', 28, false],
        // A line past column 80 wraps.
        ['>', `${'1'.repeat(85)}\n`, 'ab', 2, false],
        ['>', '1'.repeat(79), 'ab', 2, true],
    ];
    for (const [prompt, typed, next, column, wraps] of cases) {
        const reader = createOutputReader();
        reader.read(bytes(prompt));
        reader.typed(typed);
        const pieces = reader.read(bytes(next));
        const name = JSON.stringify([prompt, typed, next]);
        assert.equal(reader.column(), column, name);
        assert.equal(
            pieces.some((piece) => piece.type === 'wrap'),
            wraps,
            name,
        );
    }
});
