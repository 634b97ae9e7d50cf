// The worker's side of the page, run before the program: it keeps the lines
// the page sends until the program reads them, posts each write to the page
// the moment it is made, and tells the page when the program waits for a
// line and when it has ended.
'use strict';

var typedText = [];
var inputEnded = false;
var waitingRead = null;

function handOverTypedText() {
    if (!waitingRead || (typedText.length === 0 && !inputEnded)) {
        return;
    }
    const read = waitingRead;
    waitingRead = null;
    if (typedText.length === 0) {
        read.resolve(new Uint8Array(0));
        return;
    }
    const line = typedText[0];
    if (line.length <= read.room) {
        typedText.shift();
        read.resolve(line);
    } else {
        typedText[0] = line.subarray(read.room);
        read.resolve(line.subarray(0, read.room));
    }
}

// With nothing typed yet, the page is told that the program waits: its
// prompt is complete.
Module.takeTypedText = function (room) {
    return new Promise(function (resolve) {
        waitingRead = { resolve: resolve, room: room };
        if (typedText.length === 0 && !inputEnded) {
            postMessage({ waiting: true });
        }
        handOverTypedText();
    });
};

Module.showOnPage = function (bytes) {
    postMessage({ output: bytes }, [bytes.buffer]);
};

self.onmessage = function (message) {
    if (message.data.typed) {
        typedText.push(message.data.typed);
    } else if (message.data.inputEnded) {
        inputEnded = true;
    }
    handOverTypedText();
};

// The program ends by calling exit, which Emscripten reports by throwing
// ExitStatus: that is the end the page is told of, not an error.
Module.onExit = function (status) {
    postMessage({ exited: status });
};
function isExit(error) {
    return error && error.name === 'ExitStatus';
}
self.addEventListener('error', function (event) {
    if (isExit(event.error)) {
        event.preventDefault();
    }
});
self.addEventListener('unhandledrejection', function (event) {
    if (isExit(event.reason)) {
        event.preventDefault();
    }
});
