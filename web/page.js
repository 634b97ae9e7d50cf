// The page around the terminal: it starts the program in a Web Worker, so
// that its busy pauses never freeze the page, passes on what it writes and
// what is typed for it (the messages are described in worker.js), and when
// the program ends says so and offers to start it again. A new run starts
// at the top left of an empty screen, with the last run's screens in the
// history above it, as a terminal keeps them.
'use strict';

(() => {
    const fit = document.getElementById('fit');
    const ended = document.getElementById('ended');
    const again = document.getElementById('again');
    const encoder = new TextEncoder();
    let program = null;

    // Opened from a single file, the program's script is inside the page;
    // otherwise it stands beside the page.
    function programScript() {
        const inside = document.getElementById('program');
        if (!inside) {
            return 'algebra-practice.js';
        }
        return URL.createObjectURL(new Blob([inside.textContent], { type: 'text/javascript' }));
    }

    // A page's worker cannot start from a disk; only the single file's can.
    function startable() {
        return location.protocol !== 'file:' || document.getElementById('program') !== null;
    }

    // A terminal keeps its history when a program is started in it again:
    // the screen the last run left is moved up into the history, as the
    // program's own clear moves a screen, and the new run begins at the top
    // left. The rows it used are counted once the terminal has taken in all
    // that the last run wrote; until the move is written, what the new run
    // writes and what is typed for it wait.
    function emptyScreenKeepingHistory() {
        screenOutput.hold();
        terminal.write('', () => {
            const rowsUsed = terminal.buffer.active.cursorY + 1;
            terminal.write(`\x1b[${ROWS};1H${'\n'.repeat(rowsUsed)}\x1b[H\x1b[J`);
            screenOutput.release();
        });
    }

    // The program's last writes are drawn at once, before the page says
    // that it has ended: nothing of them is left to a frame that a new run
    // could overtake.
    function programEnded() {
        program.terminate();
        program = null;
        lineDiscipline.typeFor(null);
        screenOutput.drawNow();
        ended.hidden = false;
        spoken.say(ended.firstChild.textContent.trim());
        again.focus();
    }

    function start() {
        if (!startable()) {
            document.getElementById('serve-me').hidden = false;
            fit.hidden = true;
            return;
        }
        ended.hidden = true;
        program = new Worker(programScript());
        program.onmessage = ({ data }) => {
            if (data.output) {
                spoken.hearOutput(data.output);
                screenOutput.show(data.output);
            } else if (data.waiting) {
                spoken.promptShown();
            } else if (data.ended) {
                programEnded();
            }
        };
        const running = program;
        lineDiscipline.typeFor({
            send: (text) => running.postMessage({ typed: encoder.encode(text) }),
            endInput: () => running.postMessage({ inputEnded: true }),
        });
        terminal.focus();
    }

    // Start again is pressed with the view anywhere in the history; the new
    // menu is drawn at the bottom, and the view goes there with it.
    again.addEventListener('click', () => {
        terminal.scrollToBottom();
        emptyScreenKeepingHistory();
        start();
    });

    start();
})();
