// The page around the terminal: it takes over the program that main.js
// started, draws what it writes and hands on what is typed for it, and
// when the program ends says so and offers to start it again. A new run
// starts at the top left of an empty screen, with the last run's screens in
// the history above it, as a terminal keeps them.
//
// Everything flows one way from here: the actions typed (input.js) go to the
// line editor, what it gives back to the program and to the screen, and the
// program's output to the screen output and the spoken log, which alone draw
// and speak, and each screen the program holds kept beside it, in the
// screen output's turn, with a quadratic's drawing (answers.js, curve.js).
// When the program waits for a line, the line editor is told
// where its prompt ended, and takes what was typed ahead. What is typed
// brings the view back to the bottom first, where the prompt and the cursor
// are, as a terminal does on a keystroke, and ends a selection, so that
// Ctrl+C is then the interrupt. The one call back up is to input.js, which
// shows the line typed in the terminal's input box.

import { ACTION } from './actions.js';
import { readInputBox, showTypedLine, takeActions } from './input.js';
import { createLineEditor } from './line-editor.js';
import { listen, sendToProgram, startProgram, stopProgram } from './program.js';
import { takenOver } from './first-screen.js';
import { makeTerminal } from './terminal.js';
import { createScreenOutput } from './screen-output.js';
import { createSpokenLog } from './spoken.js';
import { createSelection } from './selection.js';
import { createFocus } from './focus.js';
import { createBell } from './bell.js';
import { createTouch } from './touch.js';
import { createPrint } from './print.js';
import { createAnswers } from './answers.js';
import { drawParabola } from './curve.js';

const encoder = new TextEncoder();

// The page's parts, each made with what it needs, and what the page keeps
// of the run: whether the program runs, and a quadratic's drawing, which
// comes just before the program holds its answer, to be kept with it.
function partsOf(screen) {
    const terminal = makeTerminal(screen);
    const screenOutput = createScreenOutput({ terminal });
    const parts = {
        terminal,
        screenOutput,
        selection: createSelection({ terminal }),
        focus: createFocus({ terminal }),
        answers: createAnswers({ terminal, screenOutput }),
        spoken: createSpokenLog({ log: document.getElementById('spoken') }),
        editor: createLineEditor(),
        ended: document.getElementById('ended'),
        again: document.getElementById('again'),
        running: false,
        drawing: null,
    };
    createBell({ terminal });
    createTouch({ terminal });
    createPrint({ terminal, screenOutput });
    readInputBox(terminal.textarea, screen);
    return parts;
}

// What the line editor gives back: its echo drawn, its line sent, and the
// input box and the cursor's shape made to agree with it.
function carryOut(page, { echo, send, endInput, interrupt }) {
    if (echo !== '') {
        page.screenOutput.echo(echo);
    }
    if (send !== null) {
        if (send.endsWith('\n')) {
            page.spoken.finishRow();
        }
        sendToProgram({ typed: encoder.encode(send) });
    }
    if (endInput) {
        sendToProgram({ inputEnded: true });
    }
    showTypedLine(page.editor.typed(), page.editor.caret());
    page.terminal.options.cursorStyle = page.editor.overwriting() ? 'underline' : 'block';
    if (interrupt) {
        programEnded(page);
    }
}

// The program's last writes are drawn at once, before the page says that
// it has ended: nothing of them is left to a frame that a new run could
// overtake.
function programEnded(page) {
    stopProgram();
    page.running = false;
    page.editor.newRun();
    showTypedLine('', 0);
    page.terminal.options.cursorStyle = 'block';
    page.screenOutput.drawNow();
    page.ended.hidden = false;
    page.spoken.say(page.ended.firstChild.textContent.trim());
    page.again.focus();
}

function typed(page, action) {
    if (action.type === ACTION.COPY) {
        page.selection.copy();
        return;
    }
    if (action.type === ACTION.SELECT_ALL) {
        page.selection.selectAll();
        return;
    }
    page.focus.bringFocusBack();
    if (!page.running) {
        return;
    }
    page.terminal.scrollToBottom();
    page.terminal.clearSelection();
    carryOut(page, page.editor.take(action));
}

// A message of the program's (program.js), drawn, said and kept.
function heard(page, message) {
    const { screenOutput, answers, spoken } = page;
    if (message.pieces) {
        spoken.hearOutput(message.pieces);
        screenOutput.show(message.pieces, message.at);
    } else if (message.parabola) {
        const { figure, words } = drawParabola(message.parabola);
        spoken.say(words);
        page.drawing = figure;
    } else if (message.held) {
        const kept = page.drawing;
        page.drawing = null;
        screenOutput.whenDrawn(() => answers.screenHeld(kept, message.reply));
    } else if (message.waiting) {
        screenOutput.programWaits();
        screenOutput.whenDrawn(answers.lineBegins);
        spoken.promptShown();
        carryOut(page, page.editor.reads(message.column));
    } else if (message.ended) {
        programEnded(page);
    }
}

function takeOver(page) {
    page.ended.hidden = true;
    page.drawing = null;
    page.running = true;
    page.editor.newRun();
    showTypedLine('', 0);
    listen((message) => heard(page, message));
    page.focus.bringFocusBack();
}

// Start again is pressed with the view anywhere in the history; the new
// menu is drawn at the bottom, and the view goes there with it.
function startAgain(page) {
    page.terminal.scrollToBottom();
    page.answers.clear();
    page.screenOutput.newRun();
    startProgram();
    takeOver(page);
}

export function openPage(screen) {
    const page = partsOf(screen);
    page.again.addEventListener('click', () => startAgain(page));
    takeOver(page);
    // What the program wrote while the page loaded, its first menu, is
    // drawn at once, with no frame to wait for, over the first screen
    // shown before the terminal was there, if there was one.
    page.screenOutput.drawNow(() => takenOver(screen));
    // What was typed before the terminal was there is typed now.
    takeActions((action) => typed(page, action), page.selection.somethingSelected);
}
