// The page around the terminal: it takes over the program that program.js
// started, draws what it writes and passes on what is typed for it, and
// when the program ends says so and offers to start it again. A new run
// starts at the top left of an empty screen, with the last run's screens in
// the history above it, as a terminal keeps them.
//
'use strict';

/* global program, firstScreen, terminal, screenOutput, spoken, lineDiscipline, bringFocusBack, takeTypedKeys */

(() => {
    const fit = document.getElementById('fit');
    const ended = document.getElementById('ended');
    const again = document.getElementById('again');
    const encoder = new TextEncoder();

    // The program's last writes are drawn at once, before the page says
    // that it has ended: nothing of them is left to a frame that a new run
    // could overtake.
    function programEnded() {
        program.stop();
        lineDiscipline.typeFor(null);
        screenOutput.drawNow();
        ended.hidden = false;
        spoken.say(ended.firstChild.textContent.trim());
        again.focus();
    }

    function takeOver() {
        ended.hidden = true;
        program.listen((data) => {
            if (data.output) {
                spoken.hearOutput(data.output);
                screenOutput.show(data.output, data.at);
            } else if (data.waiting) {
                screenOutput.programWaits();
                spoken.promptShown();
            } else if (data.ended) {
                programEnded();
            }
        });
        lineDiscipline.typeFor({
            send: (text) => program.send({ typed: encoder.encode(text) }),
            endInput: () => program.send({ inputEnded: true }),
            // A terminal's interrupt ends the program at once, wherever it is.
            interrupt: programEnded,
        });
        bringFocusBack();
    }

    // Start again is pressed with the view anywhere in the history; the new
    // menu is drawn at the bottom, and the view goes there with it.
    again.addEventListener('click', () => {
        terminal.scrollToBottom();
        screenOutput.newRun();
        program.start();
        takeOver();
    });

    if (!program.startable()) {
        document.getElementById('serve-me').hidden = false;
        fit.hidden = true;
        return;
    }
    takeOver();
    // What the program wrote while the page loaded, its first menu, is
    // drawn at once, with no frame to wait for, over the first screen
    // shown before the terminal was there, if there was one.
    screenOutput.drawNow(firstScreen.takenOver);
    // Keys typed before the terminal was there are typed now.
    takeTypedKeys();
})();
