// The bell: a short tone and a flash of the terminal's frame, seen as well
// as heard. xterm.js calls for it when the program writes the bell
// character, and leaves the sound to the page. It also tells the page's
// tests, through the event `algebra-practice-bell`, the moment it rang.

const FLASH_MS = 150;
// A beep, not a note: the A an octave above concert pitch for a tenth of a
// second, at a tenth of full volume, soft beside a screen reader's voice.
const PITCH_HZ = 880;
const LENGTH_S = 0.1;
const VOLUME = 0.1;

export function createBell({ terminal }) {
    const screen = terminal.element.parentElement;
    const listening = new AbortController();
    let audio = null;

    function ring() {
        screen.classList.add('bell');
        setTimeout(() => screen.classList.remove('bell'), FLASH_MS);
        if (audio) {
            const tone = audio.createOscillator();
            const volume = audio.createGain();
            volume.gain.value = VOLUME;
            tone.frequency.value = PITCH_HZ;
            tone.connect(volume).connect(audio.destination);
            tone.start();
            tone.stop(audio.currentTime + LENGTH_S);
        }
        document.dispatchEvent(new CustomEvent('algebra-practice-bell'));
    }
    const ringing = terminal.onBell(ring);

    // Browsers let a page make sound only after the user has pressed a key
    // or touched the page.
    function allowSound() {
        if (!audio && window.AudioContext) {
            audio = new AudioContext();
        }
    }
    window.addEventListener('keydown', allowSound, { capture: true, signal: listening.signal });
    window.addEventListener('pointerdown', allowSound, { capture: true, signal: listening.signal });

    return {
        dispose() {
            listening.abort();
            ringing.dispose();
            audio?.close();
        },
    };
}
