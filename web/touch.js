// Scrolling the terminal's history with a finger. xterm.js scrolls it with
// the wheel and the keys, but not by touch: here a vertical swipe on the
// terminal scrolls it, a row for each row's height the finger moves. The
// browser itself pans only sideways there (terminal.css), bringing a
// phone's far columns into view.

import { rowHeight } from './xterm-insides.js';

// How far a finger moves before its swipe counts as up and down or as
// sideways: a tap's own tremble stays below it.
const SWIPE_DECIDED_PX = 4;

export function createTouch({ terminal }) {
    const screen = terminal.element.parentElement;
    const listening = new AbortController();
    let touchedAt = null;
    let rowsSwiped = 0;

    screen.addEventListener(
        'touchstart',
        (event) => {
            const touch = event.touches[0];
            touchedAt = event.touches.length === 1 ? { x: touch.clientX, y: touch.clientY, vertical: null } : null;
            rowsSwiped = 0;
        },
        { passive: true, signal: listening.signal },
    );

    screen.addEventListener(
        'touchmove',
        (event) => {
            if (!touchedAt || event.touches.length !== 1) {
                return;
            }
            const touch = event.touches[0];
            const across = touch.clientX - touchedAt.x;
            const down = touch.clientY - touchedAt.y;
            if (touchedAt.vertical === null && Math.abs(across) + Math.abs(down) > SWIPE_DECIDED_PX) {
                touchedAt.vertical = Math.abs(down) > Math.abs(across);
            }
            if (!touchedAt.vertical) {
                return;
            }
            const rows = Math.trunc(down / rowHeight(terminal, 1));
            if (rows !== rowsSwiped) {
                terminal.scrollLines(rowsSwiped - rows);
                rowsSwiped = rows;
            }
        },
        { passive: true, signal: listening.signal },
    );

    screen.addEventListener(
        'touchend',
        () => {
            touchedAt = null;
        },
        { signal: listening.signal },
    );

    return { dispose: () => listening.abort() };
}
