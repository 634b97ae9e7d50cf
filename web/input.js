// What the student types, as actions (actions.js): every key pressed,
// from the moment the page begins to load, whether the focus is in the
// terminal, on the page itself after a click beside it, or on nothing yet
// because the terminal is not there; and what the terminal's input box is
// given by any keyboard, an on-screen one's or a composition's included,
// and by a paste. What comes before anything takes it is kept, as a
// terminal keeps type-ahead.
//
// A key is the page's only if it stands for an action (keys.js); every
// other key stays the browser's, untouched. xterm.js never sees a key, since
// it would cancel most of the browser's and type their codes; it keeps only
// Shift+PageUp and Shift+PageDown, which scroll its history. (The bell
// listens for the first key too, only to be allowed its sound.)
//
// In the terminal's input box a character is typed from the box's input
// event, which every keyboard sends; elsewhere there is no such event, so
// it is typed from its key. xterm.js's own path types a key from its
// keydown and, for an on-screen keyboard's (keyCode 229, key
// "Unidentified"), reads the box after a zero-delay timer, and loses
// whatever the keyboard puts there later: so the page takes the box's
// events before xterm.js.
//
// The one call from downstream: the page shows the line typed in the box
// (`showTypedLine`), its caret where the cursor is, as an on-screen
// keyboard expects of the field it types into: its Backspace then has a
// character to delete, and so sends one.

import { ACTION, actionsForText } from './actions.js';
import { HISTORY_KEYS, actionOfKey } from './keys.js';

const OTHER_FIELDS = 'textarea, input, select, button, a, [contenteditable]';
const LINE_BREAKS = ['insertLineBreak', 'insertParagraph'];

let take = null;
const kept = [];
let inputBox = null;
let composing = false;
let shown = { text: '', caret: 0 };
// Whether text is selected: the page's own text, until the page, once it
// has a terminal to select in, tells.
let selected = () => {
    const selection = document.getSelection();
    return selection !== null && !selection.isCollapsed;
};

function hand(action) {
    if (take) {
        take(action);
    } else {
        kept.push(action);
    }
}

function keyPressed(event) {
    if (!event.target.closest) {
        return;
    }
    const inTerminal = event.target.closest('#screen') !== null;
    if (!inTerminal && event.target.closest(OTHER_FIELDS)) {
        return;
    }
    const action = actionOfKey(event, { inTerminal, selected: selected() });
    if (action === null) {
        if (inTerminal && !(event.shiftKey && HISTORY_KEYS.includes(event.key))) {
            event.stopPropagation();
        }
        return;
    }
    event.stopPropagation();
    // In the box, a character comes from its input event.
    if (action.type === ACTION.INSERT && inTerminal) {
        return;
    }
    event.preventDefault();
    hand(action);
}

// The keys pressed before this module was there, which the page's first
// script kept (start.js), are taken first, in their order.
window.addEventListener('keydown', keyPressed, true);
for (const event of self.keysPressedEarly?.splice(0) ?? []) {
    keyPressed(event);
}
self.keysPressedEarly = null;

// Hands `taker` every action from now on, those kept first; `isSelected`
// tells whether text is selected.
export function takeActions(taker, isSelected) {
    take = taker;
    selected = isSelected;
    for (const action of kept.splice(0)) {
        taker(action);
    }
}

function showInBox() {
    if (inputBox && !composing) {
        inputBox.value = shown.text;
        inputBox.selectionStart = inputBox.selectionEnd = shown.caret;
    }
}

export function showTypedLine(text, caret) {
    shown = { text, caret };
    showInBox();
}

// The terminal's input box, inside `screen`, its element: listening there
// as the events go down to the box, the page has each of them before
// xterm.js, which never sees those the page takes.
export function readInputBox(box, screen) {
    inputBox = box;
    function takeEvent(type, handle) {
        screen.addEventListener(
            type,
            (event) => {
                if (event.target === box) {
                    event.stopPropagation();
                    handle(event);
                }
            },
            true,
        );
    }

    // xterm.js would type some keys from their keypress.
    takeEvent('keypress', () => {});

    // A composition's text is typed once, when it ends.
    takeEvent('compositionstart', () => {
        composing = true;
        hand({ type: ACTION.COMPOSE });
    });
    takeEvent('compositionupdate', () => {});
    takeEvent('compositionend', (event) => {
        composing = false;
        actionsForText(event.data || '').forEach(hand);
        showInBox();
    });

    // A paste inserts its text, its line ends as Enter: nothing in it is a
    // key.
    takeEvent('paste', (event) => {
        event.preventDefault();
        actionsForText(event.clipboardData?.getData('text/plain') ?? '').forEach(hand);
    });

    // Every input other than a composition's is typed as it comes; what
    // stands for no action leaves the box as the line is.
    takeEvent('input', (event) => {
        if (event.isComposing || event.inputType.includes('Composition')) {
            return;
        }
        if (LINE_BREAKS.includes(event.inputType)) {
            hand({ type: ACTION.ENTER });
        } else if (event.inputType === 'deleteContentBackward') {
            hand({ type: ACTION.BACKSPACE });
        } else if (event.inputType === 'deleteContentForward') {
            hand({ type: ACTION.DELETE });
        } else if (event.inputType.startsWith('insert') && event.data) {
            actionsForText(event.data).forEach(hand);
        }
        showInBox();
    });
}
