// The key map: every key and modifier the page takes, as the action it
// stands for, and every key it leaves to the browser, in the terminal and
// beside it, with text selected or not.
import assert from 'node:assert/strict';
import test from 'node:test';
import { ACTION } from '../../../web/actions.js';
import { actionOfKey } from '../../../web/keys.js';

// A keydown as a browser gives it: `keys` as "Ctrl+Shift+C", the key last.
function keydown(keys, keyCode = 0) {
    const parts = keys.split('+');
    const key = parts.pop() || '+';
    const held = new Set(parts);
    return {
        key,
        keyCode,
        ctrlKey: held.has('Ctrl'),
        shiftKey: held.has('Shift'),
        altKey: held.has('Alt'),
        metaKey: held.has('Meta'),
        isComposing: held.has('Composing'),
    };
}

const IN_THE_TERMINAL = { inTerminal: true, selected: false };
const BESIDE_IT = { inTerminal: false, selected: false };
const SELECTED = { inTerminal: true, selected: true };

const TAKEN = [
    // keys, where, the action
    ['a', IN_THE_TERMINAL, { type: ACTION.INSERT, text: 'a' }],
    ['Shift+A', IN_THE_TERMINAL, { type: ACTION.INSERT, text: 'A' }],
    ['7', BESIDE_IT, { type: ACTION.INSERT, text: '7' }],
    [' ', IN_THE_TERMINAL, { type: ACTION.INSERT, text: ' ' }],
    ['-', IN_THE_TERMINAL, { type: ACTION.INSERT, text: '-' }],
    ['é', IN_THE_TERMINAL, { type: ACTION.INSERT, text: 'é' }],
    ['😀', IN_THE_TERMINAL, { type: ACTION.INSERT, text: '😀' }],
    ['Enter', IN_THE_TERMINAL, { type: ACTION.ENTER }],
    ['Shift+Enter', IN_THE_TERMINAL, { type: ACTION.ENTER }],
    ['Backspace', IN_THE_TERMINAL, { type: ACTION.BACKSPACE }],
    ['ArrowLeft', IN_THE_TERMINAL, { type: ACTION.LEFT }],
    ['ArrowRight', IN_THE_TERMINAL, { type: ACTION.RIGHT }],
    ['Home', IN_THE_TERMINAL, { type: ACTION.HOME }],
    ['End', IN_THE_TERMINAL, { type: ACTION.END }],
    ['Delete', IN_THE_TERMINAL, { type: ACTION.DELETE }],
    ['ArrowUp', IN_THE_TERMINAL, { type: ACTION.UP }],
    ['ArrowDown', IN_THE_TERMINAL, { type: ACTION.DOWN }],
    ['Escape', IN_THE_TERMINAL, { type: ACTION.LINE_ERASE }],
    ['Insert', IN_THE_TERMINAL, { type: ACTION.INSERT_MODE }],
    ['Ctrl+d', IN_THE_TERMINAL, { type: ACTION.END_OF_INPUT }],
    ['Ctrl+D', IN_THE_TERMINAL, { type: ACTION.END_OF_INPUT }],
    ['Ctrl+u', IN_THE_TERMINAL, { type: ACTION.LINE_ERASE }],
    ['Ctrl+Backspace', IN_THE_TERMINAL, { type: ACTION.WORD_ERASE }],
    ['Ctrl+ArrowLeft', IN_THE_TERMINAL, { type: ACTION.WORD_LEFT }],
    ['Ctrl+ArrowRight', IN_THE_TERMINAL, { type: ACTION.WORD_RIGHT }],
    ['Ctrl+c', IN_THE_TERMINAL, { type: ACTION.INTERRUPT }],
    ['Ctrl+c', BESIDE_IT, { type: ACTION.INTERRUPT }],
    ['Ctrl+Shift+C', IN_THE_TERMINAL, { type: ACTION.COPY }],
    ['Ctrl+Shift+C', SELECTED, { type: ACTION.COPY }],
    ['Ctrl+a', IN_THE_TERMINAL, { type: ACTION.SELECT_ALL }],
];

test('every key the page takes stands for its action', () => {
    for (const [keys, where, action] of TAKEN) {
        assert.deepEqual(actionOfKey(keydown(keys), where), action, `${keys}, ${JSON.stringify(where)}`);
    }
});

test("on-screen keyboards' Enter and Backspace, known only by their keyCodes", () => {
    assert.deepEqual(actionOfKey(keydown('Unidentified', 13), IN_THE_TERMINAL), { type: ACTION.ENTER });
    assert.deepEqual(actionOfKey(keydown('Unidentified', 8), IN_THE_TERMINAL), { type: ACTION.BACKSPACE });
    assert.equal(actionOfKey(keydown('Unidentified', 229), IN_THE_TERMINAL), null);
});

const THE_BROWSERS = [
    // keys, where: left to the browser, its own shortcuts among them
    ['Tab', IN_THE_TERMINAL],
    ['Shift+Tab', IN_THE_TERMINAL],
    ['F3', IN_THE_TERMINAL],
    ['F5', IN_THE_TERMINAL],
    ['F6', IN_THE_TERMINAL],
    ['F12', IN_THE_TERMINAL],
    ['Ctrl+r', IN_THE_TERMINAL],
    ['Ctrl+f', IN_THE_TERMINAL],
    ['Ctrl+p', IN_THE_TERMINAL],
    ['Ctrl+l', IN_THE_TERMINAL],
    ['Ctrl+t', IN_THE_TERMINAL],
    ['Ctrl+w', IN_THE_TERMINAL],
    ['Ctrl+v', IN_THE_TERMINAL],
    ['Ctrl++', IN_THE_TERMINAL],
    ['Ctrl+-', IN_THE_TERMINAL],
    ['Ctrl+0', IN_THE_TERMINAL],
    ['Ctrl+Tab', IN_THE_TERMINAL],
    ['Ctrl+PageDown', IN_THE_TERMINAL],
    ['Ctrl+Shift+T', IN_THE_TERMINAL],
    ['Ctrl+Shift+V', IN_THE_TERMINAL],
    ['Alt+d', IN_THE_TERMINAL],
    ['Alt+ArrowLeft', IN_THE_TERMINAL],
    ['Alt+F4', IN_THE_TERMINAL],
    ['Meta+c', IN_THE_TERMINAL],
    ['Shift+PageUp', IN_THE_TERMINAL],
    ['Shift+PageDown', IN_THE_TERMINAL],
    ['PageUp', IN_THE_TERMINAL],
    ['Shift', IN_THE_TERMINAL],
    ['Control', IN_THE_TERMINAL],
    ['CapsLock', IN_THE_TERMINAL],
    ['ContextMenu', IN_THE_TERMINAL],
    // Ctrl+C with text selected is the browser's copy; Ctrl+A beside the
    // terminal selects the page's text.
    ['Ctrl+c', SELECTED],
    ['Ctrl+a', BESIDE_IT],
    // Whatever is pressed while a composition is under way is the
    // composition's.
    ['Composing+a', IN_THE_TERMINAL],
    ['Composing+Enter', IN_THE_TERMINAL],
    ['Composing+Backspace', IN_THE_TERMINAL],
];

test('every other key is left to the browser', () => {
    for (const [keys, where] of THE_BROWSERS) {
        assert.equal(actionOfKey(keydown(keys), where), null, `${keys}, ${JSON.stringify(where)}`);
    }
});
