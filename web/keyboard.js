// Taking what is typed from the terminal's input box, however a keyboard
// puts it there, and the keys that keys.js reads, and handing both to the
// line discipline; and bringing the focus back to the terminal.
//
// It replaces xterm.js's own keyboard path for every key that types. That
// path types a key from its keydown and leaves the input box's input
// events alone once it has seen one; for an on-screen keyboard's keydown
// (keyCode 229, key "Unidentified") it reads the box after a zero-delay
// timer instead, and whatever the keyboard puts there later is lost. So the
// page takes typed text from the input box itself, from its input and
// composition events, whichever way a keyboard sends it; xterm.js's
// keyboard path is kept only for Shift+PageUp and Shift+PageDown, which
// scroll its history.
//
'use strict';

/* exported bringFocusBack, takeTypedKeys */
/* global keys, EDITING, terminal, lineDiscipline */

// The focus goes back to the terminal, so that what is typed next is not
// lost.
function bringFocusBack() {
    terminal.focus();
}

// The keys that keys.js reads, from now on and those kept before, typed
// wherever the focus was: a key typed on the page beside the terminal
// brings the focus back to it. Called once the program is there to take
// them (page.js).
function takeTypedKeys() {
    keys.takeKeys(
        (key) => {
            bringFocusBack();
            lineDiscipline.type(key);
            showTheLineInTheBox();
        },
        () => terminal.hasSelection(),
        () => terminal.selectAll(),
    );
}

// The input box holds the line being typed, its caret where the cursor is,
// as an on-screen keyboard expects of the field it types into: its
// Backspace then has a character to delete, and so sends one.
function showTheLineInTheBox() {
    const inputBox = terminal.textarea;
    inputBox.value = lineDiscipline.typed();
    inputBox.selectionStart = inputBox.selectionEnd = lineDiscipline.cursorAt();
}

(() => {
    const screen = document.getElementById('screen');
    const inputBox = terminal.textarea;
    let composing = false;

    lineDiscipline.onLineSent(() => {
        if (!composing) {
            inputBox.value = '';
        }
    });

    // Listening on the terminal's own element as the events go down to the
    // input box, the page has each of them before xterm.js, which never
    // sees those the page takes.
    function takeEvent(type, handle) {
        screen.addEventListener(
            type,
            (event) => {
                if (event.target === inputBox) {
                    handle(event);
                }
            },
            true,
        );
    }

    // xterm.js would type some keys from their keypress.
    takeEvent('keypress', (event) => event.stopPropagation());

    // A composition is drawn at the cursor as it goes, so it too brings the
    // view back to the bottom; its text is typed once, when it ends.
    takeEvent('compositionstart', (event) => {
        event.stopPropagation();
        composing = true;
        terminal.scrollToBottom();
    });
    takeEvent('compositionupdate', (event) => event.stopPropagation());
    takeEvent('compositionend', (event) => {
        event.stopPropagation();
        composing = false;
        lineDiscipline.type(event.data || '');
    });

    // Every input other than a composition's or a paste's is typed as it
    // comes. xterm.js types a paste from its paste event, and leaves the
    // browser to put it in the box as well.
    const LINE_BREAKS = ['insertLineBreak', 'insertParagraph'];
    takeEvent('input', (event) => {
        event.stopPropagation();
        if (event.isComposing || event.inputType.includes('Composition') || event.inputType.startsWith('insertFrom')) {
            showTheLineInTheBox();
            return;
        }
        if (LINE_BREAKS.includes(event.inputType)) {
            lineDiscipline.type('\r');
        } else if (event.inputType === 'deleteContentBackward') {
            lineDiscipline.type('\b');
        } else if (event.inputType === 'deleteContentForward') {
            lineDiscipline.type(EDITING.delete);
        } else if (event.data) {
            lineDiscipline.type(event.data);
        }
    });

    // What still reaches xterm.js's own input: a paste, typed as keys, and
    // the sequences of keys that type nothing, which a line holds no place
    // for.
    terminal.onData((data) => {
        if (!data.startsWith('\x1b')) {
            lineDiscipline.type(data);
        }
    });

    // A tap on a phone or tablet brings up its keyboard. A click anywhere
    // else on the page, but on its button or a link, or in the middle of
    // selecting its text, brings the focus back to the terminal too, so
    // that what is typed next is not lost.
    document.addEventListener('click', (event) => {
        if (
            event.target.closest('#screen') ||
            (!event.target.closest('button, a') && document.getSelection().isCollapsed)
        ) {
            bringFocusBack();
        }
    });
})();
