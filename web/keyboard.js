// Taking what is typed from the terminal's input box, however a keyboard
// puts it there, and handing it to the line discipline.
//
// It replaces xterm.js's own keyboard path for every key that types. That
// path types a key from its keydown and leaves the input box's input
// events alone once it has seen one; for an on-screen keyboard's keydown
// (keyCode 229, key "Unidentified") it reads the box after a zero-delay
// timer instead, and whatever the keyboard puts there later is lost. So the
// page takes typed text from the input box itself, from its input and
// composition events, whichever way a keyboard sends it, and xterm.js's
// keyboard path is kept for the keys that type nothing: Shift+PageUp and
// Shift+PageDown scroll its history, and the rest it drops or passes on.
//
// The box holds the line being typed, as an on-screen keyboard expects of
// the field it types into: its Backspace then has a character to delete,
// and so sends one.
'use strict';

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
        screen.addEventListener(type, (event) => {
            if (event.target === inputBox) {
                handle(event);
            }
        }, true);
    }

    function keyTypes(event) {
        return event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey;
    }

    takeEvent('keydown', (event) => {
        if (event.isComposing || event.keyCode === 229 || keyTypes(event)) {
            // The character arrives as an input event.
            event.stopPropagation();
            return;
        }
        const key = event.key === 'Enter' || event.keyCode === 13 ? '\r'
            : event.key === 'Backspace' || event.keyCode === 8 ? '\b'
            : event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'd' ? CTRL_D : null;
        if (key !== null) {
            event.stopPropagation();
            event.preventDefault();
            if (key === '\b') {
                inputBox.value = inputBox.value.slice(0, -1);
            }
            lineDiscipline.type(key);
        }
    });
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

    // Every input other than a composition's is typed as it comes.
    const LINE_BREAKS = ['insertLineBreak', 'insertParagraph'];
    takeEvent('input', (event) => {
        event.stopPropagation();
        if (event.isComposing || event.inputType.includes('Composition')) {
            return;
        }
        if (LINE_BREAKS.includes(event.inputType)) {
            lineDiscipline.type('\r');
        } else if (event.inputType === 'deleteContentBackward') {
            lineDiscipline.type('\b');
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

    // A tap on a phone or tablet brings up its keyboard.
    screen.addEventListener('click', () => terminal.focus());
})();
