// The terminal's fit to the window. Its font size is chosen so that its
// 80x24 cells fill as much of the window as keeps that shape, and chosen
// again whenever the window changes, as it does when a phone or tablet is
// turned. The size is xterm.js's own, so that it maps the mouse to the cells
// that are drawn under it: a terminal scaled from outside would select other
// text than the mouse is dragged over. The choice is made for any cells
// that can be laid out at a size: the terminal's own (terminal.js), and the
// first screen's, shown before the terminal is there (first-screen.js).
//
// On a small window, a phone held upright or sideways, that would leave its
// text too small to read: there it keeps legible rows, and its own box pans
// sideways to their far end, as the page scrolls to their last. The page
// itself is never wider than the window: a phone zooms a wider page to fit,
// and keeps that zoom when it is turned.
//
// Beside the terminal stand the program's answers (answers.js), in a share
// of the window's width taken from the terminal's, wherever the terminal
// keeps legible rows without it. Elsewhere, and on a phone held upright,
// they stand below. The choice is made with each fit, and the answers' room
// is kept whether or not there are any yet, so that an answer that comes,
// or a line typed, never moves the terminal.
//
// A desktop browser's zoom makes the window smaller in the page's pixels,
// and the fit alone would make the text smaller to match. So the terminal
// is fitted to the window as it is at 100 %, and a zoom enlarges it as it
// does any page; the terminal then pans, sideways in its box and up and
// down with the page.

import { ANSWERS_GAP_PX, FONT_PX, PADDING_PX } from './theme.js';

// The smallest rows the terminal shows: smaller text is not read, however
// far it could be zoomed.
export const LEGIBLE_ROW_PX = 14.5;
// What the heading and the end's message take beyond their own height: the
// end's margins (24 px, terminal.css; the heading's are inside its own),
// and 8 px more, so that rounding never brings a scroll bar.
const MARGINS_PX = 32;
// Cells are rounded to the screen's pixels, so the size worked out from the
// first is then nudged, at most TRIES times, until the rows fit, or are
// legible.
const TRIES = 4;
const NUDGE_PX = 0.01;

// The font size at which cells fit the room, or have legible rows where
// that is larger. `cellsAt(size)` lays them out at that size and gives
// their width and height, the padding left out, and the height of a row, as
// drawn. Each fit starts from the same size, so that a window brought to a
// size fits as one opened at that size does.
export function fitFontSize(cellsAt, room) {
    const fits = ({ width, height }) => width <= room.width && height <= room.height;
    const scaleToFit = ({ width, height }) => Math.min(room.width / width, room.height / height);

    const first = cellsAt(FONT_PX);
    const fittingSize = FONT_PX * scaleToFit(first);
    const legibleSize = FONT_PX * (LEGIBLE_ROW_PX / first.rowHeight);
    const legibleFirst = legibleSize > fittingSize;
    let size = legibleFirst ? legibleSize : fittingSize;
    let tried = FONT_PX;
    for (let tries = 0; tries <= TRIES; tries++) {
        tried = Math.max(1, size);
        const cells = cellsAt(tried);
        if (legibleFirst ? cells.rowHeight >= LEGIBLE_ROW_PX : fits(cells)) {
            return tried;
        }
        size = legibleFirst
            ? size * (LEGIBLE_ROW_PX / cells.rowHeight) + NUDGE_PX
            : size * scaleToFit(cells) - NUDGE_PX;
    }
    return tried;
}

// ---- The answers beside it ---------------------------------------------------

// The answers' share of the window's width, within bounds in CSS px. The
// narrowest is the narrowest their drawing is shown (curve-layout.js).
const ANSWERS_SHARE = 0.3;
const ANSWERS_FEWEST_PX = 280;
const ANSWERS_MOST_PX = 560;
// Beside the gap between the terminal and the answers, a few pixels more,
// so that rounding never puts the answers below.
const ROUNDING_PX = 4;

export function answersWidthFor(windowWidth) {
    return Math.round(Math.min(ANSWERS_MOST_PX, Math.max(ANSWERS_FEWEST_PX, ANSWERS_SHARE * windowWidth)));
}

// The font size that fits the room, and whether the answers, `answersWidth`
// wide, then stand beside the terminal. `upright` is a window taller than
// wide.
export function layOut(cellsAt, room, upright, answersWidth) {
    if (upright) {
        return { size: fitFontSize(cellsAt, room), answersBeside: false };
    }
    // Cells grow with their font size, near enough to choose by from one
    // layout of them, the one that every fit starts from.
    const first = cellsAt(FONT_PX);
    const rowsIn = (space) => first.rowHeight * Math.min(space.width / first.width, space.height / first.height);
    const narrowed = { width: room.width - answersWidth - ANSWERS_GAP_PX - ROUNDING_PX, height: room.height };
    const answersBeside = rowsIn(narrowed) >= LEGIBLE_ROW_PX;
    return { size: fitFontSize(cellsAt, answersBeside ? narrowed : room), answersBeside };
}

// ---- The browser's zoom ------------------------------------------------------

// The browser's zoom, as a desktop browser shows it, from what the window
// tells of its sizes: { devicePixelRatio, screenWidth, outerWidth,
// outerHeight, innerWidth, innerHeight, fineMouse }. Chromium counts its
// window's outer size in pixels of its own, so that the zoom is that
// against the page's size. A panel beside the page (docked developer tools,
// a side panel, vertical tabs) narrows the page as well, but leaves its
// height: a zoom is taken only where the page's height, zoomed as its
// width, leaves room above it for the browser's own bars, and no more than
// they take. Firefox counts both, and the screen, in the page's pixels:
// there a zoom shows only as a change of the pixel ratio with the screen's
// width in its own pixels the same; a change of both is the window moved
// to another screen. A phone or tablet, or a window at 100 %, gives 1.
const MOST_BARS_PX = 200;
// The window's own borders put its outer width a percent or two above the
// page's at 100 %; the smallest zoom step of a browser is 10 %.
const NO_ZOOM_WITHIN = 0.05;
// The screen's width in its own pixels, worked out from the page's, is off
// by a pixel or so of rounding; a new screen differs by far more.
const SAME_SCREEN_WITHIN_PX = 2;

// Follows the zoom from the window as it first was, taken as 100 %.
export function followZoom(first) {
    let pixelRatioAt100 = first.devicePixelRatio;
    let lastPixelRatio = first.devicePixelRatio;
    let screenPixels = first.screenWidth * first.devicePixelRatio;
    function pixelRatioZoom(ratio, screenWidth) {
        const pixels = screenWidth * ratio;
        if (ratio !== lastPixelRatio && Math.abs(pixels - screenPixels) > SAME_SCREEN_WITHIN_PX * ratio) {
            pixelRatioAt100 *= ratio / lastPixelRatio;
        }
        lastPixelRatio = ratio;
        screenPixels = pixels;
        return ratio / pixelRatioAt100;
    }
    return (view) => {
        const byRatio = pixelRatioZoom(view.devicePixelRatio, view.screenWidth);
        const byWidth = view.outerWidth / view.innerWidth;
        const bars = view.outerHeight - view.innerHeight * byWidth;
        const bySize = bars >= 0 && bars <= MOST_BARS_PX ? byWidth : 1;
        const zoom = Math.abs(bySize - 1) > NO_ZOOM_WITHIN ? bySize : byRatio;
        return view.fineMouse && view.outerWidth > 0 && Math.abs(zoom - 1) > NO_ZOOM_WITHIN ? zoom : 1;
    };
}

// ---- The window -------------------------------------------------------------

function viewNow() {
    return {
        devicePixelRatio: window.devicePixelRatio,
        screenWidth: window.screen.width,
        outerWidth: window.outerWidth,
        outerHeight: window.outerHeight,
        innerWidth: window.innerWidth,
        innerHeight: window.innerHeight,
        fineMouse: window.matchMedia('(pointer: fine)').matches,
    };
}

let zoomNow = null;

// The font size at which cells fit the window as it is now, beside the
// heading and the end's message, and beside the answers where they
// stand there. The style sheet is told the answers' width and place, in the
// custom property --answers-width and the attribute data-answers, and the
// terminal's font size, in --screen-font-size.
export function fitToWindow(cellsAt) {
    zoomNow ??= followZoom(viewNow());
    const zoom = zoomNow(viewNow());
    const windowWidth = document.documentElement.clientWidth;
    const heading = document.querySelector('header');
    const ended = document.getElementById('ended');
    const room = {
        width: windowWidth * zoom - 2 * PADDING_PX,
        height: window.innerHeight * zoom - heading.offsetHeight - ended.offsetHeight - MARGINS_PX - 2 * PADDING_PX,
    };
    const answersWidth = answersWidthFor(windowWidth * zoom);
    const { size, answersBeside } = layOut(cellsAt, room, window.innerHeight > windowWidth, answersWidth);
    const root = document.documentElement;
    root.style.setProperty('--answers-width', `${answersBeside ? answersWidth : ANSWERS_MOST_PX}px`);
    root.style.setProperty('--screen-font-size', `${size}px`);
    root.dataset.answers = answersBeside ? 'beside' : 'below';
    return size;
}

// The zoom is followed from the page's start.
export function startFollowingTheZoom() {
    zoomNow ??= followZoom(viewNow());
}
