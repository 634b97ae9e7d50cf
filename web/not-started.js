// What the page says when it cannot start the program: a part of it that
// did not load (a script, a style sheet, xterm.js, the program's worker or
// its WebAssembly), over a network that failed or from a server that went
// away. The words stand in index.html, for every way it fails; start.js
// shows them too, for what fails before any module runs.

export function showNotStarted() {
    document.getElementById('not-started').hidden = false;
    document.getElementById('fit').hidden = true;
}
