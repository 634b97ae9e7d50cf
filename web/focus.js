// The focus kept on the terminal, so that what is typed next is not lost.
// A tap on a phone or tablet brings up its keyboard. A click anywhere else
// on the page, but on its button or a link, or in the middle of selecting
// its text, brings the focus back to the terminal too; so does a key typed
// on the page beside it (page.js).

export function createFocus({ terminal }) {
    const listening = new AbortController();
    const bringFocusBack = () => terminal.focus();
    document.addEventListener(
        'click',
        (event) => {
            if (
                event.target.closest('#screen') ||
                (!event.target.closest('button, a') && document.getSelection().isCollapsed)
            ) {
                bringFocusBack();
            }
        },
        { signal: listening.signal },
    );
    return { bringFocusBack, dispose: () => listening.abort() };
}
