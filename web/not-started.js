// What the page says when it cannot start the program: a part of it that
// did not load (a script, a style sheet, xterm.js, the program's worker or
// its WebAssembly), over a network that failed or from a server that went
// away. The words stand in index.html, for every way it fails, in place of
// the terminal and the answers, which are not there; start.js shows them
// too, for what fails before any module runs, and index.html alone, for a
// page whose first script never ran.

export function showNotStarted() {
    document.getElementById('not-started').hidden = false;
    document.documentElement.classList.add('not-started');
}
