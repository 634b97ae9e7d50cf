// The key map: which keys the page takes, as the actions of actions.js,
// and which it leaves to the browser, untouched. It is worked out from a
// key event's own fields and the state it is pressed in, with nothing read
// from the page, so that Node.js tests it whole (tests/web/logic/).
//
// Tab and Shift+Tab move the focus out of the terminal; F5, Ctrl+R,
// Ctrl+F, Ctrl+P, Ctrl+L, F6, Alt+D and the rest do what the browser does
// with them; so does F3, the Windows console's key for the last line, which
// is the browser's find again (Up brings the last line back). Ctrl+W, a
// terminal's word erase, closes the tab in Chromium and Firefox, whatever a
// page does: Ctrl+Backspace is the word erase, as in the browser's own text
// fields.

import { ACTION, insert } from './actions.js';

// xterm.js scrolls its history with these, with Shift.
export const HISTORY_KEYS = ['PageUp', 'PageDown'];
const EDITING_KEYS = {
    ArrowLeft: ACTION.LEFT,
    ArrowRight: ACTION.RIGHT,
    Home: ACTION.HOME,
    End: ACTION.END,
    Delete: ACTION.DELETE,
    ArrowUp: ACTION.UP,
    ArrowDown: ACTION.DOWN,
    Escape: ACTION.LINE_ERASE,
    Insert: ACTION.INSERT_MODE,
};
const CTRL_KEYS = {
    d: ACTION.END_OF_INPUT,
    u: ACTION.LINE_ERASE,
    backspace: ACTION.WORD_ERASE,
    arrowleft: ACTION.WORD_LEFT,
    arrowright: ACTION.WORD_RIGHT,
};

// The action of a key pressed, `event` a keydown's { key, keyCode,
// ctrlKey, shiftKey, altKey, metaKey, isComposing }, or null for a key that
// is the browser's. `inTerminal` is whether the focus is in the terminal,
// `selected` whether text is selected. Some on-screen keyboards name Enter
// and Backspace only by their keyCodes, 13 and 8. Ctrl+C with text selected
// is the browser's copy, and Ctrl+Shift+C, a terminal's copy key, copies
// too, or does nothing: it is never the interrupt. Ctrl+A in the terminal
// selects all of its text, as Ctrl+A selects a page's.
export function actionOfKey(event, { inTerminal, selected }) {
    if (event.isComposing || event.altKey || event.metaKey) {
        return null;
    }
    const name = event.key.toLowerCase();
    if (event.ctrlKey) {
        if (event.shiftKey) {
            return name === 'c' ? { type: ACTION.COPY } : null;
        }
        if (name === 'c') {
            return selected ? null : { type: ACTION.INTERRUPT };
        }
        if (name === 'a') {
            return inTerminal ? { type: ACTION.SELECT_ALL } : null;
        }
        return CTRL_KEYS[name] ? { type: CTRL_KEYS[name] } : null;
    }
    if (event.key === 'Enter' || event.keyCode === 13) {
        return { type: ACTION.ENTER };
    }
    if (event.key === 'Backspace' || event.keyCode === 8) {
        return { type: ACTION.BACKSPACE };
    }
    if (EDITING_KEYS[event.key]) {
        return { type: EDITING_KEYS[event.key] };
    }
    return [...event.key].length === 1 ? insert(event.key) : null;
}
