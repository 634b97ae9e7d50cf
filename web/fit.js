// The terminal's fit to the window. xterm.js draws 80x24 cells of a fixed
// font size; here the whole terminal is scaled to fill as much of the
// window as keeps its 80x24 shape, and again whenever the window changes,
// as it does when a phone or tablet is turned.
//
// On a window taller than wide, a phone held upright, that would leave its
// text too small to read: there it keeps legible rows, as wide as they
// come, and its own box pans sideways to their far end. The page itself is
// never wider than the window: a phone zooms a wider page to fit, and keeps
// that zoom when it is turned.
'use strict';

(() => {
    // The smallest rows a phone held upright may show: smaller text is not
    // read, however far it could be zoomed.
    const LEGIBLE_ROW_PX = 14.5;
    // What the heading and the end's message take beyond their own height:
    // their margins (8 px and 24 px, terminal.css), and 8 px more, so that
    // rounding never brings a scroll bar.
    const MARGINS_PX = 40;

    const heading = document.querySelector('h1');
    const fit = document.getElementById('fit');
    const screen = document.getElementById('screen');
    const ended = document.getElementById('ended');

    function fitToWindow() {
        screen.style.transform = '';
        const width = screen.offsetWidth;
        const height = screen.offsetHeight;
        const windowWidth = document.documentElement.clientWidth;
        const room = window.innerHeight - heading.offsetHeight - ended.offsetHeight - MARGINS_PX;
        let scale = Math.max(0.1, Math.min(windowWidth / width, room / height));
        if (window.innerHeight > windowWidth) {
            scale = Math.max(scale, LEGIBLE_ROW_PX / rowHeight());
        }
        screen.style.transform = `scale(${scale})`;
        fit.style.width = `${width * scale}px`;
        fit.style.height = `${height * scale}px`;
    }
    window.addEventListener('resize', fitToWindow);
    fitToWindow();
})();
