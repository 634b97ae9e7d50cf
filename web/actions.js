// What a key, a typed text or a paste asks of the page, whichever event
// brought it: input.js makes every action, and the page (page.js) hands
// them to the line editor, or carries out a copy and Ctrl+A with the
// selection. A key is named here once, by what it does, never by
// the bytes a terminal would send for it, so that nothing typed or pasted
// can stand for a key.
//
// An action is { type } of one of these, and an insert also has its text.

export const ACTION = Object.freeze({
    INSERT: 'insert',
    LEFT: 'left',
    RIGHT: 'right',
    WORD_LEFT: 'word left',
    WORD_RIGHT: 'word right',
    HOME: 'home',
    END: 'end',
    DELETE: 'delete',
    BACKSPACE: 'backspace',
    WORD_ERASE: 'word erase',
    LINE_ERASE: 'line erase',
    // Insert: overwriting the characters at the cursor, or not.
    INSERT_MODE: 'insert mode',
    UP: 'up',
    DOWN: 'down',
    ENTER: 'enter',
    END_OF_INPUT: 'end of input',
    INTERRUPT: 'interrupt',
    // A composition has begun at the cursor: nothing is typed until it
    // ends, but it is drawn there as it goes.
    COMPOSE: 'compose',
    COPY: 'copy',
    SELECT_ALL: 'select all',
});

export const insert = (text) => ({ type: ACTION.INSERT, text });

// The actions a text stands for: its lines inserted, and an Enter for each
// line end. A pasted block's lines then queue up as lines typed ahead do.
export function actionsForText(text) {
    const actions = [];
    text.split(/\r\n|\r|\n/).forEach((line, at) => {
        if (at > 0) {
            actions.push({ type: ACTION.ENTER });
        }
        if (line !== '') {
            actions.push(insert(line));
        }
    });
    return actions;
}
