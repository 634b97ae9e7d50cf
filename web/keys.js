// The keys typed for the program: the one place where a key pressed is
// read, from the moment the page begins to load (this is its first
// script), whether the focus is in the terminal, on the page itself after a
// click beside it, or on nothing yet because the terminal is not there. What is typed before anything
// takes it is kept, as a terminal keeps type-ahead.
//
// A key is the page's only if the line discipline has a use for it; every
// other key stays the browser's, untouched: Tab and Shift+Tab move the
// focus out of the terminal, and F5, Ctrl+R, Ctrl+F, Ctrl+P, Ctrl+L, F6,
// Alt+D and the rest do what the browser does with them. xterm.js never
// sees a key of the browser's, since it would cancel most of them and type
// their codes; it keeps only the keys that scroll its history.
//
// In the terminal's input box a character is typed from the box's input
// event, which every keyboard sends, an on-screen one's included
// (keyboard.js); elsewhere there is no such event, so it is typed here.
'use strict';

/* exported keys, CTRL_C, CTRL_D, CTRL_U, WORD_ERASE, EDITING */

// What the keys type, as a terminal's keys would send them.
const CTRL_C = '\x03';
const CTRL_D = '\x04';
const CTRL_U = '\x15';
// Ctrl+Backspace, the word erase of the browser's own text fields: Ctrl+W,
// a terminal's, closes the tab in Chromium and Firefox, whatever a page
// does.
const WORD_ERASE = '\x17';
// The keys that move the cursor in the line, delete under it and bring back
// earlier lines, by their names in a KeyboardEvent.
const EDITING = Object.freeze({
    left: '\x1b[D',
    right: '\x1b[C',
    home: '\x1b[H',
    end: '\x1b[F',
    delete: '\x1b[3~',
    up: '\x1b[A',
    down: '\x1b[B',
});

const keys = (() => {
    // xterm.js scrolls its history with these.
    const HISTORY_KEYS = ['PageUp', 'PageDown'];
    const EDITING_KEYS = {
        ArrowLeft: EDITING.left,
        ArrowRight: EDITING.right,
        Home: EDITING.home,
        End: EDITING.end,
        Delete: EDITING.delete,
        ArrowUp: EDITING.up,
        ArrowDown: EDITING.down,
    };
    const OTHER_FIELDS = 'textarea, input, select, button, a, [contenteditable]';
    const COPY = 'copy';
    const SELECT_ALL = 'select all';

    let take = null;
    let terminalHasSelection = () => false;
    let selectAllInTerminal = () => {};
    const kept = [];

    // The page's text, or the terminal's, which xterm.js selects in its own
    // way.
    function somethingSelected() {
        const selection = document.getSelection();
        return (selection !== null && !selection.isCollapsed) || terminalHasSelection();
    }

    // What the key pressed types: a character, Enter ('\r'), Backspace
    // ('\b'), one of the Ctrl keys or editing keys above, COPY, or
    // SELECT_ALL for Ctrl+A in the terminal, which selects all of its text
    // as Ctrl+A selects a page's; null for a key that is the browser's. Some on-screen keyboards name Enter and
    // Backspace only by their keyCodes, 13 and 8. Ctrl+C with text selected
    // is the browser's copy, and Ctrl+Shift+C, a terminal's copy key, copies
    // too, or does nothing: it is never the interrupt.
    function keyTyped(event) {
        if (event.isComposing || event.altKey || event.metaKey) {
            return null;
        }
        if (event.ctrlKey) {
            if (event.shiftKey) {
                return event.key.toLowerCase() === 'c' ? COPY : null;
            }
            if (event.key === 'Backspace') {
                return WORD_ERASE;
            }
            const letter = event.key.toLowerCase();
            if (letter === 'c') {
                return somethingSelected() ? null : CTRL_C;
            }
            if (letter === 'a' && event.target.closest('#screen')) {
                return SELECT_ALL;
            }
            return { d: CTRL_D, u: CTRL_U }[letter] || null;
        }
        if (event.key === 'Enter' || event.keyCode === 13) {
            return '\r';
        }
        if (event.key === 'Backspace' || event.keyCode === 8) {
            return '\b';
        }
        if (EDITING_KEYS[event.key]) {
            return EDITING_KEYS[event.key];
        }
        return [...event.key].length === 1 ? event.key : null;
    }

    window.addEventListener(
        'keydown',
        (event) => {
            if (!event.target.closest) {
                return;
            }
            const inTerminal = event.target.closest('#screen') !== null;
            if (!inTerminal && event.target.closest(OTHER_FIELDS)) {
                return;
            }
            const key = keyTyped(event);
            if (key === null) {
                if (inTerminal && !(event.shiftKey && HISTORY_KEYS.includes(event.key))) {
                    event.stopPropagation();
                }
                return;
            }
            event.stopPropagation();
            if (key === COPY) {
                // Ctrl+Shift+C is the browser's developer tools otherwise.
                event.preventDefault();
                if (somethingSelected()) {
                    document.execCommand('copy');
                }
                return;
            }
            if (key === SELECT_ALL) {
                event.preventDefault();
                selectAllInTerminal();
                return;
            }
            if (inTerminal && [...key].length === 1 && key >= ' ') {
                return;
            }
            event.preventDefault();
            if (take) {
                take(key);
            } else {
                kept.push(key);
            }
        },
        true,
    );

    // Hands `type` every key typed, those kept first; `hasSelection` tells
    // whether the terminal has text selected, and `selectAll` selects it all.
    function takeKeys(type, hasSelection, selectAll) {
        take = type;
        terminalHasSelection = hasSelection;
        selectAllInTerminal = selectAll;
        for (const key of kept.splice(0)) {
            type(key);
        }
    }

    return { takeKeys };
})();
