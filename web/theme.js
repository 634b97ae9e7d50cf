// The terminal's shape and look, stated once: the terminal takes them as
// its options (terminal.js), and the style sheet as custom properties, set
// here as the page starts, so that the first screen, the terminal's frame,
// the answers and the drawing's numbers agree with them (terminal.css). The
// print has a look of its own, dark on white.

// The program is told it has these rows (console/descriptors_web.cpp).
export const COLUMNS = 80;
export const ROWS = 24;
export const FONT_FAMILY = 'monospace';
// The size every fit starts from (fit.js).
export const FONT_PX = 16;
// The black edge around the cells, on each side.
export const PADDING_PX = 8;
// Between the terminal and the answers beside it (fit.js).
export const ANSWERS_GAP_PX = 24;
export const FOREGROUND = '#ffffff';
export const BACKGROUND = '#000000';

export function styleThePage(root) {
    root.style.setProperty('--screen-padding', `${PADDING_PX}px`);
    root.style.setProperty('--answers-gap', `${ANSWERS_GAP_PX}px`);
    root.style.setProperty('--screen-foreground', FOREGROUND);
    root.style.setProperty('--screen-background', BACKGROUND);
    root.style.setProperty('--screen-font', FONT_FAMILY);
}
