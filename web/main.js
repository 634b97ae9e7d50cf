// The page's entry, started as the page begins to load (start.js): what
// must start before xterm.js is there. The keys are read from now on
// (input.js), the program's worker, which the page's first script started,
// is taken over (program.js), and its first menu is shown as soon as it is
// written (first-screen.js); meanwhile the page itself, the terminal with
// it, loads (page.js) and then takes all of them over. Those three are one
// each for the page's whole life, from its first bytes, before there is a
// terminal to make anything with; every part that page.js makes is made
// with what it needs, and can be disposed.

import { styleThePage } from './theme.js';
import { startFollowingTheZoom } from './fit.js';
import { startable, startProgram, whenProgramHeard } from './program.js';
import { showFirstScreen } from './first-screen.js';
import { showNotStarted } from './not-started.js';
import './input.js';
import { keepTheReleaseOffline } from './install.js';

styleThePage(document.documentElement);
startFollowingTheZoom();

// The page, xterm.js with it, is run only once the program's first screen,
// its menu, is written: until then the engine's one thread is left to the
// program's worker, which needs it to start, and then to the first screen,
// drawn at once. The release is kept for offline use after that.
function documentRead(page) {
    const screen = document.getElementById('screen');
    showFirstScreen(screen);
    whenProgramHeard(() =>
        page().then(({ openPage }) => {
            openPage(screen);
            keepTheReleaseOffline();
        }, showNotStarted),
    );
}

// Opened from a disk, only the single file can start the program.
if (startable()) {
    startProgram();
    const page = () => import('./page.js');
    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', () => documentRead(page));
    } else {
        documentRead(page);
    }
}
