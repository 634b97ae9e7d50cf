// The page printed: the whole session, every screen of the terminal's
// history and the rows on the screen, dark text on white. xterm.js draws
// only the rows in view, so as the page is printed their text is put in a
// plain block of its own, a row a line, which only the print shows
// (terminal.css).

export function activate(terminal) {
    let printed = null;

    function sessionText() {
        const buffer = terminal.buffer.active;
        const rows = [];
        for (let row = 0; row < buffer.length; row++) {
            rows.push(buffer.getLine(row).translateToString().replace(/\s+$/u, ''));
        }
        while (rows.length > 0 && rows[rows.length - 1] === '') {
            rows.pop();
        }
        return rows.join('\n');
    }

    window.addEventListener('beforeprint', () => {
        printed = document.createElement('pre');
        printed.id = 'printed';
        printed.textContent = sessionText();
        document.querySelector('main').append(printed);
    });
    window.addEventListener('afterprint', () => {
        printed?.remove();
        printed = null;
    });
}
